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

Entity solid(EntityKind kind, const SatBuilder& sat) {
    return makeEntity(kind, AcisBody{createVmBlob(sat.text())});
}

TEST(SolidsInDrawings, StripsAndSegmentPairsBecomeLines) {
    // On its side: seen from above, two circles are lines across and six rulings lines along.
    SatBuilder cylinder = shapes::frustum(1, 1);
    cylinder.transform("0 1 0  0 0 1  1 0 0  10 20 0 5");
    auto drawing = createDrawing();
    appendEntity(*drawing, drawing->modelSpaceBlock, solid(EntityKind::Solid3d, cylinder));
    appendEntity(*drawing, drawing->modelSpaceBlock, makeEntity(EntityKind::Body, AcisBody{}));

    initDrawingModule();
    Canvas canvas(std::move(drawing));
    drawDrawing(canvas.drawing());
    EXPECT_THAT(canvas.bounds().min, IsNear(10, 15));
    EXPECT_THAT(canvas.bounds().max, IsNear(20, 25));
    EXPECT_NEAR(canvas.strokedLength(), 2 * 20 + 6 * 10, 0.05);
}

TEST(SolidsInDrawings, SamplesStandWhereTheirTransformsPutThem) {
    SKIP_WITHOUT_SAMPLES();
    installDxfReaderOps();
    installDwgReaderOps();
    const std::pair<const char*, Point2d> cases[] = {{"dxf/torus-r2000.dxf", {128, 135}},
                                                     {"dwg/ac1015-cone.dwg", {10, 10}}};
    for (const auto& [sample, centre] : cases) {
        auto drawing = openDrawing(samplePath(sample));
        ASSERT_TRUE(drawing) << sample;
        initDrawingModule();
        Canvas canvas(std::move(drawing), {.window = {{0, 0}, {200, 200}}});
        drawDrawing(canvas.drawing());
        EXPECT_THAT(canvas.bounds().centre(), IsWithin(0.2, centre));
    }
}

TEST(SolidsInDrawings, ARegionClipsAViewport) {
    auto drawing = createDrawing();
    drawing->header.tilemode = 0;
    const auto addToSheet = [&](Entity entity) {
        return appendEntity(*drawing, drawing->paperSpaceBlock, std::move(entity));
    };
    ViewportBody window{.width = 40, .height = 40, .id = SHEET_VIEWPORT_ID};
    window.view.height = 40;
    addToSheet(makeEntity(EntityKind::Viewport, window));
    window.id = 2;
    window.flags = ViewportFlag::NonRectangularClip;
    window.clipEntity = addToSheet(
        solid(EntityKind::Region, shapes::polygon({{-10, -10, 0}, {10, -10, 0}, {0, 10, 0}})));
    addToSheet(makeEntity(EntityKind::Viewport, window));
    appendEntity(*drawing, drawing->modelSpaceBlock,
                 makeEntity(EntityKind::Line, LineBody{.start = {-15, 0, 0}, .end = {15, 0, 0}}));

    initDrawingModule();
    Canvas canvas(std::move(drawing));
    drawDrawing(canvas.drawing());
    EXPECT_TRUE(canvas.isStroked({-4.9, 0}) && canvas.isStroked({4.9, 0}));
    EXPECT_FALSE(canvas.isStroked({-5.1, 0}) || canvas.isStroked({5.1, 0}));
}

}  // namespace
}  // namespace vexal::test
