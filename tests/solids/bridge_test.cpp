// Solids and regions in drawings: drawn in their places, and clipping viewports.
#include "filelayer/database/drawing_files.h"
#include "filelayer/dwg/dwg.h"
#include "filelayer/dxf/dxf.h"
#include "sat_builder.h"
#include "support/canvas.h"
#include "support/files.h"
#include "traversal/draw_drawing.h"
#include "traversal/drawing_module.h"

namespace vexal::test {
namespace {

// The same SAT text serves for a solid and for a region; the entity kind alone tells them apart.
Entity solid(EntityKind kind, const SatBuilder& sat) {
    return makeEntity(kind, AcisBody{createVmBlob(sat.text())});
}

/// How much of what is drawn runs round a circle: strokes with both ends on it.
double lengthOnCircle(const Canvas& canvas, Point2d centre, double radius) {
    // Just the two ends of a stroke are tested, each to within a hundredth of a drawing unit, so a
    // chord straight across the circle would count as well. Strokes of other lines, such as
    // rulings with an end inside the circle, add nothing.
    constexpr double TOLERANCE = 0.01;
    const auto isOnCircle = [&](Point2d p) {
        return std::abs(pointDistance(p, centre) - radius) < TOLERANCE;
    };
    double length = 0;
    for (const Stroke& stroke : canvas.strokes)
        if (isOnCircle(stroke.start) && isOnCircle(stroke.end))
            length += stroke.length();
    return length;
}

// The ratio must lie between 0.99 and 1. For radius 8 the full circle is 50.27, so lengths from
// about 49.77 up to that pass. A gap of more than a hundredth of the circle fails, and so does an
// outline drawn twice.
MATCHER_P(IsCircumferenceOf, radius, "") {
    // Chords are a little shorter than the arcs they stand for.
    return std::abs(arg / (2 * PI * radius) - 0.995) < 0.005;
}

TEST(SolidsInDrawings, StripsAndSegmentPairsBecomeLines) {
    // On its side: seen from above, two circles are lines across and six rulings lines along.
    SatBuilder cylinder = shapes::frustum(1, 1);
    // The rows are the images of x, y and z, followed by the shift and the scale. The cylinder's
    // axis from z = 0 to 2 becomes world x from 10 to 10 + 2 * 5 = 20, and its radius 1 becomes 5,
    // which puts y between 15 and 25.
    cylinder.transform("0 1 0  0 0 1  1 0 0  10 20 0 5");
    auto drawing = createDrawing();
    appendEntity(*drawing, drawing->modelSpaceBlock, solid(EntityKind::Solid3d, cylinder));
    // A body without ACIS data must add nothing: the bounds and the length below are those of the
    // cylinder alone.
    appendEntity(*drawing, drawing->modelSpaceBlock, makeEntity(EntityKind::Body, AcisBody{}));

    initDrawingModule();
    Canvas canvas(std::move(drawing));
    drawDrawing(canvas.drawing());
    EXPECT_THAT(canvas.bounds().min, IsNear(10, 15));
    EXPECT_THAT(canvas.bounds().max, IsNear(20, 25));
    // A circle of radius 5 seen edge-on runs across and back, which makes 2 * 10 = 20 for each of
    // the two. The six rulings are as long as the cylinder, 10 each, so the sum is 100.
    EXPECT_NEAR(canvas.strokedLength(), 2 * 20 + 6 * 10, 0.05);
}

TEST(SolidsInDrawings, ASphereIsOutlinedByACircleInEveryViewOfIt) {
    SatBuilder sphere = shapes::sphere(2);
    sphere.transform("1 0 0  0 1 0  0 0 1  3 4 5 1");
    auto drawing = createDrawing();
    // Tilemode 0 makes paper space the current layout, so the model is seen through the viewports
    // put there.
    drawing->header.tilemode = 0;
    const auto addToSheet = [&](const ViewportBody& viewport) {
        appendEntity(*drawing, drawing->paperSpaceBlock,
                     makeEntity(EntityKind::Viewport, viewport));
    };
    addToSheet({.width = 200, .height = 200, .id = SHEET_VIEWPORT_ID, .view = {.height = 200}});
    // Two windows at four times the size, from above and from the side.
    ViewportBody window{.centre = {-50, 0, 0},
                        .width = 40,
                        .height = 40,
                        .id = 2,
                        .view = {.target = {3, 4, 5}, .height = 10}};
    // A view 10 high shown in a window 40 high is enlarged four times, so the sphere's radius 2
    // becomes 8. The target is the sphere's centre after its transform, which puts the outline
    // round the middle of the window.
    addToSheet(window);
    window.centre.x = 50;
    window.id = 3;
    // The height and the target stay as they were, so the second window must show a circle of the
    // same size although the model is seen along x.
    window.view.direction = X_AXIS;
    addToSheet(window);
    appendEntity(*drawing, drawing->modelSpaceBlock, solid(EntityKind::Solid3d, sphere));

    initDrawingModule();
    Canvas canvas(std::move(drawing));
    drawDrawing(canvas.drawing());
    EXPECT_THAT(lengthOnCircle(canvas, {-50, 0}, 8), IsCircumferenceOf(8));
    EXPECT_THAT(lengthOnCircle(canvas, {50, 0}, 8), IsCircumferenceOf(8));
}

TEST(SolidsInDrawings, ASphereInAnInsertIsOutlinedAsTheInsertIsSeen) {
    // The block's z axis points along the world's x, so the outline is no circle of the block's
    // own plan.
    auto drawing = createDrawing();
    const Handle block = addBlock(*drawing, "BALL");
    appendEntity(*drawing, block, solid(EntityKind::Solid3d, shapes::sphere(2)));
    // The scale of 2 turns the sphere's radius 2 into 4. The insert stands at the origin, which
    // remains the centre of the outline.
    Entity insert = makeEntity(EntityKind::Insert, InsertBody{.scale = {2, 2, 2}, .block = block});
    insert.header.extrusion = X_AXIS;
    appendEntity(*drawing, drawing->modelSpaceBlock, std::move(insert));

    initDrawingModule();
    Canvas canvas(std::move(drawing));
    drawDrawing(canvas.drawing());
    EXPECT_THAT(lengthOnCircle(canvas, {0, 0}, 4), IsCircumferenceOf(4));
}

TEST(SolidsInDrawings, SamplesStandWhereTheirTransformsPutThem) {
    SKIP_WITHOUT_SAMPLES();
    installDxfReaderOps();
    installDwgReaderOps();
    const std::pair<const char*, Point2d> cases[] = {{"dxf/torus-r2000.dxf", {128, 135}},
                                                     {"dwg/ac1015-cone.dwg", {10, 10}}};
    for (const auto& [sample, centre] : cases) {
        auto drawing = openDrawing(samplePath(sample));
        // The drawing is moved from and read below, so a sample that fails to open must end the
        // test here.
        ASSERT_TRUE(drawing) << sample;
        initDrawingModule();
        Canvas canvas(std::move(drawing), {.window = {{0, 0}, {200, 200}}});
        drawDrawing(canvas.drawing());
        // The middle of what is drawn is compared and not its size, which is enough to show that a
        // transform was left out or applied twice.
        EXPECT_THAT(canvas.bounds().centre(), IsWithin(0.2, centre));
    }
}

TEST(SolidsInDrawings, ARegionClipsAViewport) {
    auto drawing = createDrawing();
    drawing->header.tilemode = 0;
    const auto addToSheet = [&](Entity entity) {
        return appendEntity(*drawing, drawing->paperSpaceBlock, std::move(entity));
    };
    // View and window are both 40 high, so a length in the model is the same length on the sheet.
    ViewportBody window{.width = 40, .height = 40, .id = SHEET_VIEWPORT_ID};
    window.view.height = 40;
    addToSheet(makeEntity(EntityKind::Viewport, window));
    window.id = 2;
    window.flags = ViewportFlag::NonRectangularClip;
    // The region goes into the drawing before the viewport that it clips, because the viewport
    // needs its handle.
    window.clipEntity = addToSheet(
        solid(EntityKind::Region, shapes::polygon({{-10, -10, 0}, {10, -10, 0}, {0, 10, 0}})));
    addToSheet(makeEntity(EntityKind::Viewport, window));
    appendEntity(*drawing, drawing->modelSpaceBlock,
                 makeEntity(EntityKind::Line, LineBody{.start = {-15, 0, 0}, .end = {15, 0, 0}}));

    initDrawingModule();
    Canvas canvas(std::move(drawing));
    drawDrawing(canvas.drawing());
    // At y = 0 the triangle's sides stand at x = -5 and x = 5, halfway between the base and the
    // tip. The line reaches to 15 either way and would fit whole into the window, so an end at 5
    // can come from the region alone.
    EXPECT_TRUE(canvas.isStroked({-4.9, 0}) && canvas.isStroked({4.9, 0}));
    EXPECT_FALSE(canvas.isStroked({-5.1, 0}) || canvas.isStroked({5.1, 0}));
}

}  // namespace
}  // namespace vexal::test
