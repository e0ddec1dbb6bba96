#include "platform/portable/metafiles/recorder.h"

#include <array>

namespace vexal::platform {

void MetafileRecorder::lineTo(Point point) {
    usePen(tools().pen);
    if (position_ != tools().position)
        recordMove(tools().position);
    recordLine(point);
    position_ = point;
    moveTo(point);
}

void MetafileRecorder::polygon(std::span<const Point> vertices) {
    if (vertices.size() < 2)
        return;
    usePen(tools().pen);
    useBrush(tools().brush);
    if (fillMode_ != tools().fillMode)
        recordFillMode(tools().fillMode);
    fillMode_ = tools().fillMode;
    recordPolygon(vertices);
    // Some players drop a thin outline in the colour of its fill, and the pen along with it.
    recordSelect(*penSlot_);
}

// Players disagree about the edges of a rectangle, but not about those of a polygon.
void MetafileRecorder::fillRect(const Rect& rect, Color color) {
    usePen(std::nullopt);
    useBrush(color);
    recordPolygon(std::array<Point, 4>{{{rect.left, rect.top},
                                        {rect.right, rect.top},
                                        {rect.right, rect.bottom},
                                        {rect.left, rect.bottom}}});
}

void MetafileRecorder::deleteObjects() {
    for (std::optional<int>* slot : {&penSlot_, &brushSlot_}) {
        if (*slot)
            recordDelete(**slot);
        slot->reset();
    }
}

void MetafileRecorder::usePen(const std::optional<Stroke>& stroke) {
    if (penSlot_ && pen_ == stroke)
        return;
    pen_ = stroke;
    recordCreatePen(freeSlot(), stroke);
    replace(penSlot_, freeSlot());
}

void MetafileRecorder::useBrush(Color color) {
    if (brushSlot_ && brush_ == color)
        return;
    brush_ = color;
    recordCreateBrush(freeSlot(), color);
    replace(brushSlot_, freeSlot());
}

// The lowest, which is where a Windows metafile puts a new object without saying so.
int MetafileRecorder::freeSlot() const {
    int slot = 0;
    while (slot == penSlot_ || slot == brushSlot_)
        ++slot;
    return slot;
}

void MetafileRecorder::replace(std::optional<int>& selected, int slot) {
    recordSelect(slot);
    if (selected)
        recordDelete(*selected);
    selected = slot;
}

}  // namespace vexal::platform
