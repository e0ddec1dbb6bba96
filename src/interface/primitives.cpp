// What the drawing view does with the engine's moves, lines, polygons and colours.
#include "engine/work_budget.h"
#include "interface/callbacks.h"
#include "interface/drawing_view.h"
#include "interface/writers/kvt_file.h"
#include "math/palette.h"

#include <algorithm>

namespace vexal {

namespace {

constexpr Color BLACK = 0, WHITE = 7;

struct Step {
    int x = 0, y = 0;
};

/// To the pixel that would come next on a line that has come this way.
Step stepBeyond(std::int64_t dx, std::int64_t dy) {
    const Step diagonal{dx < 0 ? -1 : 1, dy < 0 ? -1 : 1};
    // Slopes from 3/8 up to 20/8 are nearer to the diagonal than to an axis.
    const std::int64_t run = std::abs(dx), eighthsOfRise = 8 * std::abs(dy);
    if (eighthsOfRise < 3 * run)
        return {diagonal.x, 0};
    return eighthsOfRise < 20 * run ? diagonal : Step{0, diagonal.y};
}

/// A wide pen's line can fill the whole picture, which the engine, counting lines, does not see: so
/// the call pays for the pixels too, at a rate that leaves ordinary drawings far from its budget.
void payForPen(platform::DeviceContext& context) {
    constexpr std::uint64_t PIXELS_PER_STEP = 64;
    spendWork(context.takePenWork() / PIXELS_PER_STEP);
}

std::int32_t toCoordinate(std::int64_t value) {
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

}  // namespace

platform::Point CDrawingView::ToContext(std::int64_t x, std::int64_t y) const {
    return {toCoordinate(outputRect_.left + x), toCoordinate(outputRect_.bottom - y)};
}

// White stands for "the opposite of the background", and only black is dark enough for it.
Color CDrawingView::VisibleColor(Color color) const {
    if (color < 0 || color >= std::ssize(ACI_PALETTE))
        color = WHITE;
    return !colorMode_ || (color == WHITE && backColor_ != platform::BLACK) ? BLACK : color;
}

void CDrawingView::SelectSlot(Color color) {
    slot_ = &colorSlots().slotFor(color);
    target_->selectPen(slot_->pen);
    target_->selectBrush(slot_->brush);
}

void CDrawingView::OnSetColor(Color color) {
    SelectSlot(VisibleColor(color));
}

void CDrawingView::OnMoveTo(DevicePoint point) {
    target_->moveTo(ToContext(point.x, point.y));
    lastPenPoint_ = point;
}

// A device context leaves out a line's last pixel, so each line is drawn one pixel too far.
void CDrawingView::OnLineTo(DevicePoint point) {
    const std::int64_t x = point.x, y = point.y;
    if (slot_->pen.width() > 1) {
        target_->lineTo(ToContext(x, y));  // its round end covers the point
        payForPen(*target_);
    } else if (point == lastPenPoint_) {
        target_->setPixel(ToContext(x, y), slot_->pen.color());
    } else {
        const Step step = stepBeyond(x - lastPenPoint_.x, y - lastPenPoint_.y);
        target_->lineTo(ToContext(x + step.x, y + step.y));
    }
    OnMoveTo(point);
}

void CDrawingView::OnPolygon(std::span<const DevicePoint> vertices) {
    polygon_.resize(vertices.size());
    std::ranges::transform(vertices, polygon_.begin(),
                           [&](DevicePoint vertex) { return ToContext(vertex.x, vertex.y); });
    target_->polygon(polygon_);
    if (slot_->pen.width() > 1)
        payForPen(*target_);
    // The engine takes the pen to be there now, and sends no move for a line that starts there.
    target_->moveTo(polygon_.front());
    lastPenPoint_ = vertices.front();
}

KvtFile* CDrawingView::PlotterFile() const {
    return extents_ ? getKvtOutputFile() : nullptr;
}

void CDrawingView::OnKvtMoveTo(DevicePoint point) {
    if (KvtFile* file = PlotterFile())
        file->WriteMove(point);
}

void CDrawingView::OnKvtLineTo(DevicePoint point) {
    if (KvtFile* file = PlotterFile())
        file->WriteLine(point);
}

void CDrawingView::OnKvtPolygon(std::span<const DevicePoint> vertices) {
    if (KvtFile* file = PlotterFile())
        file->WritePolygon(vertices);
}

void CDrawingView::OnKvtSetColor(Color color) {
    if (KvtFile* file = PlotterFile())
        file->WriteColor(VisibleColor(color));
}

}  // namespace vexal
