/*
 * Registers the host's callbacks and forwards fills to them. Each setter fills two slots: the
 * host's own, which is kept, and the working one, which a recording pass replaces and later
 * restores from the first. A setter called during such a pass would therefore displace the
 * recorder's callback.
 */
#include "engine/drawing_state.h"

namespace vexal {

void forwardPolygon(IndexRange range, const DevicePoint* points, void* user) {
    drawingState().hostFillPolygon(range, points, user);
    // `points` is the whole array, so the range's first index finds the polygon's start, which
    // must exist.
    drawingState().lastDevicePoint = points[range.first];
}

void forwardPolygonSet(std::span<const DevicePoint> points, std::span<const std::int32_t> counts,
                       void* user) {
    drawingState().hostFillMultiPolygon(points, counts, user);
    drawingState().lastDevicePoint = points.front();
}

void setMoveToCallback(MoveToCallback callback) {
    drawingState().moveTo = drawingState().hostMoveTo = callback;
}

void setLineToCallback(LineToCallback callback) {
    drawingState().lineTo = drawingState().hostLineTo = callback;
}

void setPolygonCallback(PolygonCallback callback) {
    drawingState().hostFillPolygon = callback;
    drawingState().fillPolygon = forwardPolygon;
}

void setPolygonSetCallback(PolygonSetCallback callback) {
    drawingState().hostFillMultiPolygon = callback;
    drawingState().fillMultiPolygon = forwardPolygonSet;
}

void setColorCallback(ColorCallback callback) {
    // A null callback is replaced here, so callers can use the colour callback untested.
    drawingState().setColor = drawingState().hostSetColor =
        callback ? callback : identityColorCallback;
}

void setLineweightCallback(LineweightCallback callback) {
    // Null stays null and means that the host takes no lineweights; recording and replay test for
    // it.
    drawingState().setLineweight = drawingState().hostSetLineweight = callback;
}

void setStreamRecordCallback(StreamRecordCallback callback) {
    drawingState().streamRecord = drawingState().hostStreamRecord = callback;
}

void setImageCallback(ImageCallback callback) {
    drawingState().imageRecord = drawingState().hostImageRecord = callback;
}

void setQuadRecordCallback(QuadRecordCallback callback) {
    drawingState().quadRecord = drawingState().hostQuadRecord = callback;
}

}  // namespace vexal
