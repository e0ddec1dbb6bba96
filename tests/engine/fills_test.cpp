/*
 * Draws faces and polygon sets on a Canvas and measures what arrives there as filled area, fills
 * and strokes. Faces pass through drawSolidFace with the canvas's line context, or with one
 * altered by a plane and a fill policy. Polygon sets pass through fillPolygonSet as one flat point
 * list plus a count for each polygon.
 */
#include "engine/clip_regions.h"
#include "engine/fills.h"
#include "support/canvas.h"

namespace vexal::test {
namespace {

// The last two corners are not in outline order: the outline runs through corners 0, 1, 3, 2.
// Listing them in ring order would describe a bow tie.
FaceCorners rectangle(Point2d min, Point2d max) {
    return {{{min.x, min.y}, {max.x, min.y}, {min.x, max.y}, {max.x, max.y}}};
}

// The ring is left open: the first point is not repeated at the end.
std::vector<Point3d> circle(double radius, int count) {
    std::vector<Point3d> points;
    for (int i = 0; i < count; ++i)
        points.push_back(withZ(polar(TWO_PI * i / count, radius), 0));
    return points;
}

TEST(Faces, AreCutToTheWindow) {
    // The window spans -100 to 100 both ways, so the second case keeps 10 by 10 and the fourth
    // only touches the edge. The triangle is 40 high at x = 0 and 30 at x = 100, which averages
    // 35.
    const struct {
        FaceCorners corners;
        double area;
    } cases[] = {
        {rectangle({1, 2}, {4, 6}), 12},
        {rectangle({90, 90}, {1e9, 1e9}), 100},
        {rectangle({-1e12, -1e12}, {1e12, 1e12}), 200 * 200},
        {rectangle({100, 0}, {110, 10}), 0},
        // A triangle with a fourth corner on its first edge.
        {{{{0, 0}, {200, 0}, {0, 40}, {400, 0}}}, 100 * 35},
    };
    for (const auto& [corners, area] : cases) {
        Canvas canvas;
        drawSolidFace(canvas.line(), corners);
        EXPECT_NEAR(canvas.filledArea(), area, 0.2);
    }
}

// The first rectangle has no height and becomes one stroke of length 4; the second is a point and
// adds a stroke of length 0.
TEST(Faces, ThatCollapseAreLinesOrPoints) {
    Canvas canvas;
    drawSolidFace(canvas.line(), rectangle({1, 1}, {5, 1}));
    drawSolidFace(canvas.line(), rectangle({2, 2}, {2, 2}));
    EXPECT_TRUE(canvas.fills.empty());
    EXPECT_EQ(canvas.strokes.size(), 2u);
    EXPECT_NEAR(canvas.strokedLength(), 4, 0.01);
}

// An unfilled face shows its four edges instead. A plane facing straight away still counts as
// facing, and only Always overrides a fillmode of 0.
TEST(Faces, AreFilledAsTheirPolicyAndFillModeSay) {
    Matrix4 tilted;
    rotationMatrix(0.6, 0.8, tilted, Axis::X);
    const struct {
        FillPolicy policy;
        Matrix4 plane;
        std::int16_t fillmode;
        bool filled;
    } cases[] = {{FillPolicy::WhenFacing, ocsMatrix(-Z_AXIS), 1, true},
                 {FillPolicy::WhenFacing, tilted, 1, false},
                 {FillPolicy::InAnyView, tilted, 1, true},
                 {FillPolicy::InAnyView, {}, 0, false},
                 {FillPolicy::Always, tilted, 0, true}};
    for (const auto& [policy, plane, fillmode, filled] : cases) {
        Canvas canvas;
        canvas.drawing().header.fillmode = fillmode;
        LocalLineContext line(canvas.line(), plane);
        line.fill = policy;
        drawSolidFace(line, rectangle({0, 0}, {5, 5}));
        EXPECT_EQ(canvas.fills.size(), filled ? 1u : 0u);
        EXPECT_EQ(canvas.strokes.size(), filled ? 0u : 4u);
    }
}

TEST(Faces, InAClipRegionComeAsSmallPolygonsAndKeepItsHoles) {
    Canvas canvas;
    const LineContext line = canvas.line();
    {
        const ScopedClipRegion round(canvas.context(), circle(10, 400), *line.matrices);
        drawSolidFace(line, rectangle({0, -50}, {50, 50}));
    }
    // Half of the disc of radius 10 remains, 100 * PI / 2. The 400-sided ring falls short of that
    // by less than 0.01.
    EXPECT_NEAR(canvas.filledArea(), PI * 50, 0.05);
    for (const Fill& fill : canvas.fills)
        EXPECT_LE(fill.points.size(), 9u);

    canvas.clear();
    // Outer square and hole form one point list. The path from (0, 0) to (3, 3) is walked there
    // and back, so it encloses nothing, and the hole runs the opposite way round.
    const Point3d frame[] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0},
                             {3, 3}, {3, 6}, {6, 6}, {6, 3}, {3, 3}};
    const ScopedClipRegion holed(canvas.context(), frame, *line.matrices);
    drawSolidFace(line, rectangle({1, 1}, {8, 8}));
    EXPECT_NEAR(canvas.filledArea(), 49 - 9, 0.05);
}

TEST(PolygonSets, OfAnySizeAreFilledWhole) {
    Canvas canvas;
    // More points than a 16-bit count can hold.
    const std::size_t counts[] = {70'000};
    ASSERT_TRUE(fillPolygonSet(canvas.line(), circle(90, 70'000), counts));
    EXPECT_NEAR(canvas.filledArea(), PI * 90 * 90, 1);
    EXPECT_FALSE(fillPolygonSet(canvas.line(), {}, {}));
}

TEST(PolygonSets, GoInOnePieceToAHostThatTakesThem) {
    // Static, so that the lambda can reach it without a capture.
    static std::vector<std::int32_t> received;
    Canvas canvas;
    setPolygonSetCallback([](std::span<const DevicePoint>, std::span<const std::int32_t> counts,
                             void*) { received.assign(counts.begin(), counts.end()); });
    std::vector<Point3d> ring = circle(20, 12);
    std::ranges::copy(circle(10, 5), std::back_inserter(ring));
    const std::size_t counts[] = {12, 5};
    fillPolygonSet(canvas.line(), ring, counts);
    EXPECT_THAT(received, testing::ElementsAre(12, 5));
    EXPECT_TRUE(canvas.fills.empty());
}

}  // namespace
}  // namespace vexal::test
