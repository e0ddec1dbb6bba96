// The pass: what is drawn, in which order and with which pen, and what the host hears meanwhile.
#include "traversal/draft.h"

#include "engine/plotstyles/plot_style_table.h"
#include "engine/scoped_value.h"
#include "support/files.h"
#include "support/plot_styles.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;

class Passes : public TraversalTest {
protected:
    Handle stroke(Handle block, const Look& look) { return line(block, {0, 0}, {10, 0}, look); }

    // Host callbacks cannot capture a fixture, so what they hear goes here. It outlives a test and
    // is emptied before each.
    static inline std::vector<int> heard;

    void SetUp() override {
        TraversalTest::SetUp();
        heard.clear();
    }
};

TEST_F(Passes, HiddenEntitiesAreLeftOut) {
    stroke(model, {.layer = layer("RED", 1)});
    // The colour of its own does not save an entity on a layer that is off.
    stroke(model, {.color = 2, .layer = layer("OFF", -2)});
    stroke(model, {.layer = layer("FROZEN", 3, LayerFlag::Frozen)});
    edit(stroke(model, {.color = 4}), [](Entity& e) { e.header.flags.set(EntityFlag::Invisible); });
    stroke(paper, {.color = 5});
    // Outside a block there is nothing to inherit, and 300 is beyond the palette; both fall back
    // to 7.
    stroke(model, {.color = COLOR_BY_BLOCK});
    stroke(model, {.color = 300});
    EXPECT_THAT(colorsDrawn(), ElementsAre(1, 7, 7));
}

TEST_F(Passes, LineweightsResolveThroughLayerBlockAndDefault) {
    const Handle heavy = layer("HEAVY", 1);
    drawing().layers.find(heavy)->lineweight = 70;
    const Handle inner = block();
    stroke(inner, {.lineweight = LINEWEIGHT_BY_BLOCK});
    stroke(model, {});
    stroke(model, {.layer = heavy});
    stroke(model, {.lineweight = LINEWEIGHT_BY_BLOCK});
    insert(model, inner, {}, {.lineweight = 50});

    static int current;
    canvas();
    setRawLineweights(true);
    setLineweightCallback([](int weight, void*) { current = weight; });
    // The weight is noted as each line is drawn, not as it is set, so the list stays right even if
    // the engine skips repeated settings.
    setLineToCallback([](int, int, void*) { heard.push_back(current); });
    draw();
    // In turn: the default, the weight of the layer, 0 for a line by block that has no block, and
    // the weight of the insert. A new default later changes only the first.
    EXPECT_THAT(heard, ElementsAre(25, 70, 0, 50));
    heard.clear();
    setDefaultLineweight(13);
    draw();
    EXPECT_THAT(heard, ElementsAre(13, 70, 0, 50));
}

TEST_F(Passes, TheLayoutsPlotStyleTableReachesTheHook) {
    SKIP_WITHOUT_SAMPLES();
    LayoutBody layout{.block = model};
    layout.styleSheet = samplesIn("support", ".ctb").at(0);
    drawing().blocks.find(model)->layout = addObject(drawing(), layout);
    stroke(model, {.layer = layer("GREEN", 3)});

    static std::string name;
    // The style may be null when no table applies, so the name is read only after a test.
    setBeforeDrawHook([](EntityHeader&, EntityBody&, Color, LinetypeRecord&, const PlotStyle* style,
                         void*) { name = style ? style->name : "none"; });
    draw();
    EXPECT_EQ(name, "Color_3");
    // The table belongs to the pass and must not stay behind in the context.
    EXPECT_EQ(canvas().context().plotStyleTable, nullptr);
}

TEST_F(Passes, NamedPlotStylesComeFromTheEntityItsLayerOrItsInsert) {
    const Handle thin = addObject(drawing(), PlaceholderBody{});
    const Handle names = addObject(drawing(), DictionaryBody{{{"Fin", thin}}});
    // A placeholder carries no name. The name that is looked up in the table is its key in this
    // dictionary, which hangs on the root one.
    asDictionary(&drawing().objects[0])->entries = {{"ACAD_PLOTSTYLENAME", names}};
    header().pstylemode = 0;
    LayoutBody layout{.block = model};
    layout.styleSheet = "pens";
    drawing().blocks.find(model)->layout = addObject(drawing(), layout);

    // Sets where the style comes from, and the style itself, which counts when neither flag is
    // set.
    const auto style = [&](Handle entity, Flags<EntityFlag> flags, Handle own = {}) {
        edit(entity, [&](Entity& e) {
            e.header.flags = flags;
            e.header.plotStyle = own;
        });
    };
    const Handle fine = layer("FINE", 1);
    drawing().layers.find(fine)->plotStyle = thin;
    const Handle inner = block();
    // All strokes weigh 70 by themselves, so 25 shows that the style was found and 70 that it was
    // not. This one has to take it from its insert.
    style(stroke(inner, {.lineweight = 70}), EntityFlag::PlotStyleByBlock);
    style(stroke(model, {.lineweight = 70}), {}, thin);
    // The layer has a style but the entity does not refer to it and has none of its own, so its
    // weight stays 70.
    style(stroke(model, {.layer = fine, .lineweight = 70}), {});
    style(stroke(model, {.layer = fine, .lineweight = 70}), EntityFlag::PlotStyleByLayer);
    style(insert(model, inner), {}, thin);

    static std::string path;
    static int current;
    const TempFolder folder;
    path = folder.write("pens.stb", tableFile(TWO_STYLES));
    canvas();
    setPlotStyleFileResolver(
        [](std::string_view name, void*) { return name == "pens" ? path : ""; });
    setRawLineweights(true);
    setLineweightCallback([](int weight, void*) { current = weight; });
    setLineToCallback([](int, int, void*) { heard.push_back(current); });
    draw();
    EXPECT_THAT(heard, ElementsAre(25, 70, 25, 25));
}

TEST_F(Passes, WhatRunsOutOfMemoryLeavesItsNumberAndTheRestIsDrawn) {
    const Handle inner = block();
    stroke(inner, {});
    stroke(inner, {});
    insert(model, inner);
    add(model, EntityKind::Point, PointBody{});
    add(model, EntityKind::Ellipse, EllipseBody{{}, {9, 0, 0}, 0.5});
    add(model, EntityKind::Solid, FaceBody{});
    dictionary("XCLIPFRAME", DictionaryVarBody{.value = "1"});
    clip(insert(model, inner), {.boundary = {{0, 0}, {5, 5}}});

    canvas();
    // Running out of memory in the host's callback interrupts the drawing at its first line, deep
    // within the entity.
    setLineToCallback([](int, int, void*) { throw std::bad_alloc(); });
    kit().errorHook = [](FailureCode) { heard.push_back(static_cast<int>(getErrorNumber())); };
    draw();
    // The first insert leaves a single number although its block holds two strokes, so the failure
    // ends the whole insert. The pass then goes on with the next entity.
    EXPECT_THAT(heard, ElementsAre(236, 238, 246, 245, 243));
    // The last insert fails while its boundary is in force, and the boundary still has to come off
    // the stack.
    EXPECT_EQ(canvas().context().clipStack.size(), 1U);
}

TEST_F(Passes, ASortTableReordersEntitiesWithTheirVertices) {
    const Handle first = stroke(model, {.color = 1});
    const Handle polyline = add(model, EntityKind::Polyline, PolylineBody{}, {.color = 2});
    // Vertices follow their polyline as entities of their own. The table names the polyline alone,
    // and they must move with it or its stroke would be lost.
    add(model, EntityKind::Vertex, VertexBody{{0, 0, 0}});
    add(model, EntityKind::Vertex, VertexBody{{5, 5, 0}});
    add(model, EntityKind::Seqend, EmptyBody{});
    stroke(model, {.color = 3});
    const Handle last = stroke(model, {.color = 4});
    const Handle stranger = stroke(paper, {});
    // Each entry pairs an entity with the handle to sort it by; those without an entry sort by
    // their own. So the last goes first and the polyline to the end, while the entry for an entity
    // in paper space has no effect.
    const SortentsTableBody table{
        model, {{last, Handle(1)}, {stranger, first}, {polyline, Handle(0xFFFF)}}};
    drawing().blocks.find(model)->extensionDictionary = dictionary("ACAD_SORTENTS", table);
    EXPECT_THAT(colorsDrawn(), ElementsAre(4, 1, 3, 2));
}

TEST_F(Passes, ProgressComesInStepsOfFive) {
    for (int i = 0; i < 7; ++i)
        stroke(model, {});
    setProgressCallback([](int percent, void*) { heard.push_back(percent); });
    draw();
    // Shares are rounded down to a multiple of five: one of seven is 14 percent and gives 10, two
    // are 28 and give 25. A 0 opens the pass and another 100 closes it.
    EXPECT_THAT(heard, ElementsAre(0, 10, 25, 40, 55, 70, 85, 100, 100));
}

TEST_F(Passes, ASecondPassReplaysWithoutReadingAnEntity) {
    stroke(model, {});
    canvas({.deviceScale = 2, .displayList = true});
    // The tolerance is wide because the device takes whole coordinates.
    EXPECT_NEAR(draw().strokedLength(), 10, 0.6);
    // From here on a single entity read fails the test, so the same length can come only from the
    // display list.
    setEntityReadHook([](const EntityHeader&, const EntityBody&, void*) { ADD_FAILURE(); });
    EXPECT_NEAR(draw().strokedLength(), 10, 0.6);
}

TEST_F(Passes, AnEmptyDrawingHasNoExtents) {
    EXPECT_TRUE(draw().strokes.empty());
    EXPECT_FALSE(getExtentsValid(drawing()));
}

TEST_F(Passes, TheHostHearsOfEntitiesOnTheLayerTheyAreDrawnOn) {
    static Handle walls;
    walls = layer("WALLS", 1);
    const Handle inner = block();
    stroke(inner, {});
    insert(model, inner, {}, {.layer = walls});
    stroke(model, {});
    setEntityReadHook([](const EntityHeader& read, const EntityBody&, void*) {
        // The sign tells whether the layer heard is WALLS. The insert comes first as 14, then 12
        // and 13 enclose the line of its block. That line lies on layer zero but is heard on
        // WALLS, while the same kind of line in the model gives -1.
        heard.push_back(static_cast<int>(read.kind) * (read.layer == walls ? 1 : -1));
    });
    draw();
    EXPECT_THAT(heard, ElementsAre(14, 12, 1, 13, -1));
}

TEST_F(Passes, WhatTheHookChangesIsDrawnButNotKept) {
    stroke(model, {.linetype = dashed()});
    setBeforeDrawHook([](EntityHeader&, EntityBody& body, Color, LinetypeRecord& linetype,
                         const PlotStyle*, void*) {
        // Both the entity and its linetype may be changed: the line doubles to 20 and, without
        // dashes, becomes a single stroke.
        body.as<LineBody>()->end.x *= 2;
        linetype.dashes.clear();
    });
    EXPECT_THAT(draw().strokes, ElementsAre(RunsFromTo(0, 0, 20, 0)));
    setBeforeDrawHook(nullptr);
    // With the hook gone the line is 10 long and dashed again, about half of it gaps. The changes
    // reached neither the drawing nor its linetype.
    EXPECT_NEAR(draw().strokedLength(), 5, 1.01);
}

class Layouts : public Passes {
protected:
    /// A window of 40 by 20 round (50, 50), which shows the world's origin at half size.
    ViewportBody window{
        .centre = {50, 50, 0}, .width = 40, .height = 20, .id = 2, .view = {.height = 40}};

    void SetUp() override {
        Passes::SetUp();
        header().tilemode = 0;
        // The viewport with id 1 stands for the sheet itself, not for a window into the model.
        add(paper, EntityKind::Viewport, ViewportBody{.width = 180, .height = 180, .id = 1});
    }

    double lengthIn(Color color) {
        double sum = 0;
        for (const Stroke& drawn : canvas().strokes)
            sum += drawn.color == color ? drawn.length() : 0;
        return sum;
    }
};

TEST_F(Layouts, ModelSpaceShowsThroughEachWindowThatDoesNotFreezeIt) {
    const Handle red = layer("RED", 1);
    const Handle inner = block();
    line(inner, {-500, 10}, {500, 10}, {.layer = layer("GREEN", 3)});
    // The line lies on GREEN, but its insert on RED. A window that freezes RED must therefore
    // leave out the line as well.
    insert(model, inner, {}, {.layer = red});
    line(model, {0, 0}, {0, 10}, {.color = 2});
    add(paper, EntityKind::Viewport, window, {.color = 5});
    window.centre = {-50, 50, 0};
    window.frozenLayers = {red};
    // An off layer hides only the border of the window; the model still shows through it.
    add(paper, EntityKind::Viewport, window, {.layer = layer("NO BORDER", -5)});

    // The height 10 in the model is 5 on the sheet, hence y = 55. The line is far longer than the
    // window and is cut at x = 70.
    EXPECT_TRUE(draw().isStroked({69, 55}));
    EXPECT_NEAR(lengthIn(3), 40, 0.01);
    // The line on no frozen layer shows in both windows, 10 units at half size each time.
    EXPECT_NEAR(lengthIn(2), 2 * 5, 0.01);
    EXPECT_NEAR(lengthIn(5), 120, 0.01);
    EXPECT_EQ(lengthIn(7), 0) << "the sheet has no border";
    // The two windows reach from x = -70 to 70 and from y = 40 to 60. The line of 1000 units
    // behind them does not count.
    EXPECT_NEAR(getExtentsSize(drawing()).width, 140, 1e-6);
    EXPECT_NEAR(getExtentsSize(drawing()).height, 20, 1e-6);
}

TEST_F(Layouts, ThePlotFlagsSayWhichSpaceComesFirst) {
    stroke(model, {.color = 1});
    stroke(paper, {.color = 2});
    add(paper, EntityKind::Viewport, window, {.layer = layer("NO BORDER", -5)});
    const Handle layout = addObject(drawing(), LayoutBody{.block = paper});
    drawing().blocks.find(paper)->layout = layout;
    EXPECT_THAT(colorsDrawn(), ElementsAre(1, 2));
    // The flag is set by default; without it the sheet comes first and the windows after it.
    drawing().objects.find(layout)->as<LayoutBody>()->plotFlags.clear(PlotFlag::ViewportsFirst);
    EXPECT_THAT(colorsDrawn(), ElementsAre(2, 1));
}

struct ClipCase {
    const char* name;
    EntityKind kind;
    EntityBody body;
    // What is left of a fill that covers the whole window, in units of the sheet.
    double area;
    Point3d extrusion = Z_AXIS;
};

class ClippedLayouts : public Layouts, public testing::WithParamInterface<ClipCase> {};

TEST_P(ClippedLayouts, AnEntityShapesTheWindow) {
    const ClipCase& shape = GetParam();
    // At half size this square of 198 is 99 wide on the sheet and covers the window, so the filled
    // area is that of the clip alone.
    add(model, EntityKind::Solid, FaceBody{{{{-99, -99}, {99, -99}, {-99, 99}, {99, 99}}}});
    window.clipEntity =
        add(paper, shape.kind, shape.body, {.color = 1, .extrusion = shape.extrusion});
    if (shape.kind == EntityKind::Polyline) {
        add(paper, EntityKind::Vertex, VertexBody{{42, 50, 0}});
        // A control point of the frame is no part of the outline. If it counted, the half disc
        // would gain a corner at (0, 0) and its area would be wrong.
        add(paper, EntityKind::Vertex, VertexBody{{0, 0, 0}, VertexFlag::SplineFrame});
        // A bulge of 1 makes a half circle back to the first vertex, above the chord of 16: radius
        // 8, area 32 pi.
        add(paper, EntityKind::Vertex, VertexBody{.point = {58, 50, 0}, .bulge = 1});
    }
    window.flags.set(ViewportFlag::NonRectangularClip);
    add(paper, EntityKind::Viewport, window, {.color = 5});
    EXPECT_NEAR(draw().filledArea(), shape.area, shape.area / 100);
    EXPECT_TRUE(canvas().isFilled({50, 52}));
    // The rectangle of the window is not drawn as a border once an entity is named as its clip,
    // even where that entity has no outline.
    EXPECT_EQ(lengthIn(5), 0);
}

// All outlines fit within the window, from (30, 40) to (70, 60), so that its rectangle takes
// nothing off them. The spline is a parabola with a base of 20 and a height of 10, two thirds of
// that box, less one percent for the chords that cut its curve. A line encloses nothing, and the
// rectangle stays in force.
const ClipCase CLIP_CASES[] = {
    {"Circle", EntityKind::Circle, CircleBody{{50, 50, 0}, 8}, 64 * PI},
    {"CircleFromBelow", EntityKind::Circle, CircleBody{{-50, 50, 0}, 8}, 64 * PI, -Z_AXIS},
    {"Ellipse", EntityKind::Ellipse, EllipseBody{{50, 50, 0}, {16, 0, 0}, 0.5}, 128 * PI},
    {"LightPolyline", EntityKind::None,
     LwpolylineBody{.vertices = {{{42, 45}}, {{58, 45}}, {{58, 50}, 1}, {{42, 50}}}}, 80 + 32 * PI},
    {"Polyline", EntityKind::Polyline, PolylineBody{}, 32 * PI},
    {"Spline", EntityKind::Spline,
     SplineBody{
         .degree = 2, .knots = {0, 0, 0, 1, 1, 1}, .controlPoints = {{40, 45}, {50, 65}, {60, 45}}},
     2.0 / 3 * 20 * 10 * 0.99},
    {"NoOutline", EntityKind::Line, LineBody{}, 40 * 20},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ClippedLayouts, testing::ValuesIn(CLIP_CASES),
                         [](const auto& tested) { return tested.param.name; });

/// A pass into nothing takes its extents from the outlines of solid fills, one that draws from
/// their faces: both must come to the same, to the last bit, or the fitted view would differ.
class MeasuredFills : public Layouts {
protected:
    Handle solid(Handle block, std::vector<HatchVertex> vertices) {
        HatchLoop loop{.flags = HatchLoopFlag::Polyline, .hasBulges = true};
        loop.vertices = std::move(vertices);
        return add(block, EntityKind::None, HatchBody{.solidFill = true, .loops = {loop}});
    }

    /// On the device, as a pass measures them afresh.
    Box2d extentsMeasured(bool measuringOnly) {
        // The canvas comes first, as the context is reached through it. Clearing the box and its
        // flag keeps an earlier pass from lending its result to this one.
        canvas();
        DrawContext& context = *drawing().drawContext;
        context.extentsValid = false;
        context.runningExtents = {};
        // The mode is put back when the function returns, so the next call and the canvas start
        // from the usual one.
        const ScopedValue measuring(context.measuringOnly, measuringOnly);
        draw();
        return context.runningExtents;
    }
};

TEST_F(MeasuredFills, ReachAsFarAsTheirFaces) {
    // Seen through two windows of the sheet, which count in its stead.
    const std::vector<HatchVertex> turned{{{-30, -3}}, {{2, -30}}, {{30, 3}}, {{-2, 30}}};
    solid(model, turned);
    add(paper, EntityKind::Viewport, window);
    window.centre = {-50, 50, 0};
    add(paper, EntityKind::Viewport, window);
    // On the sheet: a half disc from x = 60 to 80 and y = -40 to -30, and a loop left open.
    solid(paper, {{{60, -30}, 1}, {{80, -30}}});
    // Two edges that do not close enclose no area. If they counted, the extents would reach 600.
    const HatchLoop open{
        .edges = {HatchLineEdge{{500, 500}, {600, 500}}, HatchLineEdge{{600, 500}, {600, 600}}}};
    add(paper, EntityKind::None, HatchBody{.solidFill = true, .loops = {open}});
    // Its boundary, from (-5, -15) to (5, -5), counts for all that a clipped block holds.
    const Handle sheet = block();
    // The block reaches 300 units each way, far beyond what the test expects, so a missing clip
    // shows at once in the extents.
    solid(sheet, {{{-300, -300}}, {{300, -300}}, {{300, 300}}, {{-300, 300}}});
    clip(insert(paper, sheet, {0, -10}), {.boundary = {{-5, -5}, {5, 5}}});

    // A pass that draws would cut the half disc by its size in the picture, one that measures by a
    // fixed count: with a count of its own, the disc has the same chords in both.
    setCurveResolution(10);
    const Box2d measured = extentsMeasured(true);
    // From the left window's edge at -70 to the right end of the half disc at 80; below, from its
    // lowest point at -40 to the top of the windows at 60.
    EXPECT_NEAR(getExtentsSize(drawing()).width, 70 + 80, 1e-6);
    EXPECT_NEAR(getExtentsSize(drawing()).height, 40 + 60, 1e-6);
    EXPECT_EQ(extentsMeasured(false), measured);
    // The pass that draws really fills the half disc, so the boxes compared do not agree just
    // because nothing was drawn.
    EXPECT_TRUE(canvas().isFilled({70, -35}));
}

}  // namespace
}  // namespace vexal::test
