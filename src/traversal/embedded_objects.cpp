/*
 * Passes data that the engine cannot read itself to callbacks, and draws nothing where the
 * callback is missing.
 */
#include "traversal/embedded_objects.h"

namespace vexal {

void drawOleFrame(const LineContext& line, const Ole2FrameBody& frame) {
    constexpr std::size_t CORNERS_OFFSET = 2;
    constexpr std::size_t HEAD_SIZE = 128;

    const DrawingState& state = drawingState();
    // More than 128 bytes leaves at least one for the picture. It also covers the four corners,
    // which end at 2 + 4 * 24 = 98, so they can be read without a further test.
    if (!state.hostImageRecord || !state.oleToPicture || frame.data.size() <= HEAD_SIZE)
        return;
    const ByteSpan data = frame.data;
    const auto corners =
        openBlobReader(data.subspan(CORNERS_OFFSET)).read<std::array<Point3d, 4>>();
    if (!std::ranges::all_of(*corners, [](const Point3d& corner) { return isFinite(corner); }))
        return;
    if (const auto picture = state.oleToPicture(data.subspan(HEAD_SIZE), line.context->userData()))
        drawPictureQuad(line, *corners, *picture);
}

void drawPictureQuad(const LineContext& line, const std::array<Point3d, 4>& corners,
                     ByteSpan picture) {
    ImageRecord record;
    record.picture = picture;
    // The last two corners trade places, because the filled quad takes its points row by row and
    // not round the edge.
    for (const std::size_t viewport : drawnViewports(line))
        drawFilledQuad(line, {corners[0], corners[1], corners[3], corners[2]}, viewport, &record);
}

int drawAcisEntity(const LineContext& line, ByteSpan satData) {
    const AcisBodyDrawer drawer = drawingState().acisBodyDrawer;
    int unused = 0;
    return drawer ? drawer({satData, line, line.curveResolution}, &unused) : 0;
}

}  // namespace vexal
