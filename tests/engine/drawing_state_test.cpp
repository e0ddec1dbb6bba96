/*
 * Checks the limits, defaults and pen position kept in the drawing state, mostly through the
 * shared drawingState().
 */
#include "engine/curves.h"
#include "support/canvas.h"

namespace vexal::test {
namespace {

TEST(DrawingState, CurveResolutionsStayInTheirRanges) {
    Canvas canvas;
    EntityHeader outline;
    outline.flags.set(EntityFlag::AltCurveResolution);
    // The ordinary resolution is held to 0 to 50 and the alternative one to 1 to 50, so -3 becomes
    // 0 and 1.
    for (const auto& [asked, ordinary, alternative] :
         {std::array{-3, 0, 1}, {7, 7, 7}, {80, 50, 50}}) {
        setCurveResolution(asked);
        setAltCurveResolution(asked);
        EXPECT_EQ(entityCurveResolution({}), ordinary);
        EXPECT_EQ(entityCurveResolution(outline), alternative);
    }
    canvas.context().curveScale = 1;
    // Lowers the limit on chords, which a radius of 1e9 at a scale of 1 would otherwise far
    // exceed.
    drawingState().maxCircleSegments = 200;
    EXPECT_EQ(circleSegmentCount(canvas.context(), 1e9), 200);
}

TEST(DrawingState, WithoutAHostsWishesItHasSixteenColoursAndSwallowsThem) {
    const DrawingState state;
    EXPECT_EQ(state.colorMap[9], 9);
    EXPECT_EQ(state.colorMap[200], 15);
    EXPECT_EQ(state.setColor(3, nullptr), 3);
}

TEST(DrawingState, AFillLeavesThePenAtItsFirstPoint) {
    Canvas canvas;
    setPolygonSetCallback(
        [](std::span<const DevicePoint>, std::span<const std::int32_t>, void*) {});
    const std::array<DevicePoint, 4> points{{{1, 2}, {3, 4}, {9, 4}, {9, 9}}};
    // The pair {1, 3} means three points from index 1 on, so the pen ends at points[1] and not at
    // points[0].
    drawingState().fillPolygon({1, 3}, points.data(), &canvas);
    EXPECT_EQ(drawingState().lastDevicePoint, points[1]);
    drawingState().fillMultiPolygon(points, std::array{4}, &canvas);
    EXPECT_EQ(drawingState().lastDevicePoint, points[0]);
}

}  // namespace
}  // namespace vexal::test
