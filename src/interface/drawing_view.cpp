/*
 * Loads a drawing by measuring it in a pass of its own, fits it to an output, and draws it in
 * further passes. Load has to succeed before Draw does anything. Measuring and fitting leave the
 * area that must show in viewSize_; RunPass widens that to the target's proportions, applies it,
 * and makes this object the user data through which primitives come back.
 */
#include "interface/drawing_view.h"

#include "engine/drawing_state.h"
#include "engine/scoped_value.h"
#include "engine/views.h"
#include "interface/writers/kvt_file.h"
#include "traversal/draw_drawing.h"

namespace vexal {

namespace {

constexpr double CURVE_RESOLUTION_FACTOR = 10;

// NaN fails both comparisons, so it is refused as well.
bool isUsableExtent(double length) {
    return length >= 0.0001 && length <= 1e10;
}

}  // namespace

bool CDrawingView::Load(DrawingRecord& drawing) {
    // Forgetting the fitted size as well makes the next FitToSize work out the fit for the new
    // drawing, even at the same size.
    Close();
    extents_.reset();
    fittedSize_.reset();
    view_ = {};
    drawingState().curveResolutionFactor = CURVE_RESOLUTION_FACTOR;
    setDisplayListEnabled(displayList_);
    if (!beginDrawing(drawing, view_, DEFAULT_DEVICE_RECT, engineRect_))
        return false;

    drawing_ = &drawing;
    view_ = getView(drawing);
    // A view without area would put a zero into the proportions that MatchAspect divides by.
    const bool hasArea = view_.width > 0 && view_.height > 0;
    viewSize_.width = hasArea ? view_.width : DEFAULT_DEVICE_RECT.width();
    viewSize_.height = hasArea ? view_.height : DEFAULT_DEVICE_RECT.height();
    if (!MeasureExtents())
        Close();
    return drawing_ != nullptr;
}

bool CDrawingView::MeasureExtents() {
    const auto nowhere = platform::createMemoryContext();
    const ScopedValue measuring(drawing_->drawContext->measuringOnly, true);
    if (!nowhere || !RunPass(*nowhere, DEFAULT_DEVICE_RECT))
        return false;
    // Having measured nothing, the engine offers the header's extents or those of a default sheet.
    const ExtentsSize size = getExtentsSize(*drawing_);
    if (!getExtentsValid(*drawing_) || !isUsableExtent(size.width) || !isUsableExtent(size.height))
        return false;
    ZoomToExtents();
    extents_ = size;
    return true;
}

void CDrawingView::ZoomToExtents() {
    view_ = getView(*drawing_);
    // A zoom factor of 2 shows half the width and height, so the drawing appears twice as large.
    viewSize_ = {view_.width / zoomFactor_, view_.height / zoomFactor_};
    invalidateView(*drawing_);
}

std::optional<Box2d> CDrawingView::GetExtentsBox() const {
    if (!extents_)
        return std::nullopt;
    return Box2d{{0, 0}, {extents_->width, extents_->height}};
}

// An unchanged size skips the fit, which leaves a rectangle from SetOutputRect in place.
void CDrawingView::FitToSize(std::int32_t width, std::int32_t height) {
    if (drawing_)
        invalidateView(*drawing_);
    if (fittedSize_ && fittedSize_->width == width && fittedSize_->height == height)
        return;
    fittedSize_ = {width, height};
    SetOutputRect({0, 0, width, height});
}

void CDrawingView::SetOutputRect(const DeviceRect& rect) {
    outputRect_ = rect;
    UpdateFit();
}

void CDrawingView::UpdateFit() {
    const double width = outputRect_.width(), height = outputRect_.height();
    const double scale = std::min(width / view_.width, height / view_.height);
    // A 200 by 100 view in a 400 by 400 output has scale 2 and shows 200 by 200; extents of 200 by
    // 100 cut that back to 200 by 100.
    ExtentsSize shown{width / scale, height / scale};
    if (extents_)
        shown = {std::min(shown.width, extents_->width), std::min(shown.height, extents_->height)};
    viewSize_ = {shown.width / zoomFactor_, shown.height / zoomFactor_};
    if (drawing_)
        invalidateView(*drawing_);
}

bool CDrawingView::Draw(platform::DeviceContext& context) {
    // A target means that a pass is running, and a second one would overwrite its state.
    if (!drawing_ || target_)
        return false;
    const auto [width, height] = fittedSize_.value_or(platform::Size());
    context.fillRect({0, 0, width, height}, colorMode_ ? backColor_ : platform::WHITE);
    return RunPass(context, outputRect_);
}

bool CDrawingView::RunPass(platform::DeviceContext& context, const DeviceRect& rect) {
    MatchAspect(rect);
    // An output rectangle without width or height ends here, as its proportions give a zero,
    // infinite or NaN side.
    if (!std::isnormal(view_.width) || !std::isnormal(view_.height))
        return false;

    // Set up before the pass touches any state, so that an exception also leaves no pointer to
    // this view or its context behind.
    const ScopeExit endPass([&] {
        setUserData(*drawing_, nullptr);
        context.deselectObjects();
        slot_ = nullptr;
        target_ = nullptr;
    });
    target_ = &context;
    lastPenPoint_ = {};
    SelectSlot(0);
    context.setFillMode(platform::FillMode::Winding);
    applyView(*drawing_, view_, rect, engineRect_);
    if (KvtFile* file = PlotterFile())
        file->WriteScale(DrawingUnitsPerDeviceUnit());
    setUserData(*drawing_, this);
    return drawDrawing(*drawing_);
}

// Enlarges one side and keeps the other: 200 by 100 in a square rectangle becomes 200 by 200, so
// nothing that must show is cut off.
void CDrawingView::MatchAspect(const DeviceRect& rect) {
    const double aspect = static_cast<double>(rect.height()) / rect.width();
    const bool widthDecides = aspect > viewSize_.height / viewSize_.width;
    view_.width = widthDecides ? viewSize_.width : viewSize_.height / aspect;
    view_.height = widthDecides ? aspect * viewSize_.width : viewSize_.height;
}

// Measuring x alone is enough, because MatchAspect gives both axes the same scale. If 10000 device
// units span 2500 drawing units, the result is 0.25.
double CDrawingView::DrawingUnitsPerDeviceUnit() const {
    constexpr double SPAN = 10000;
    return (deviceToWorld(*drawing_, {SPAN, SPAN}).x - deviceToWorld(*drawing_, {0, 0}).x) / SPAN;
}

void CDrawingView::Close() {
    // The pointer is cleared before the call, so closing again, as the destructor does, has no
    // effect.
    if (drawing_)
        endDrawing(*std::exchange(drawing_, nullptr));
}

}  // namespace vexal
