/*
 * Checks leaders and tolerance frames, from the resolving of their dimension style to the strokes
 * and fills on a canvas. Style values can be overridden by extended data on the entity, which the
 * fixture writes into the canvas's header; `resolveLeaderStyle` merges the two, and the layout
 * functions turn the result into paths, arrows and cells. Several tests look at the layout first
 * and then at what is drawn from it. The last one draws sample files in both formats and compares
 * the strokes. The fonts need the running modules, so those have to start before anything is laid
 * out and stop last.
 */
#include "entities/leader/leader.h"

#include "entities/leader/tolerance.h"
#include "entities/text/mtext_layout.h"
#include "filelayer/database/drawing_files.h"
#include "filelayer/dwg/dwg.h"
#include "filelayer/dxf/dxf.h"
#include "filelayer/initdata/init_file.h"
#include "support/canvas.h"
#include "support/files.h"
#include "traversal/draw_drawing.h"
#include "traversal/drawing_module.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;

// Serves both as the group code that opens a pair and as an integer value: `code(176), code(5)`
// sets 176 to 5.
XdataItem code(std::int64_t number) {
    return {XDATA_INT16, number};
}

XdataItem real(double value) {
    return {XDATA_REAL, value};
}

/// For the built-in fonts and for arrow blocks.
struct RunningModule {
    RunningModule() {
        // The functions for the init file are in place before `initKit` runs. The destructor stops
        // the two modules in the opposite order.
        kit().initFile = {openInitFile, readInitFileChar, readInitFileChars, seekInitFile,
                          closeInitFile};
        initKit();
        initDrawingModule();
    }

    ~RunningModule() {
        termDrawingModule();
        termKit();
    }
};

/// A drawing with one dimension style, whose arrows are 6 long.
class Annotations : public testing::Test {
protected:
    Annotations() {
        DimStyleRecord record;
        record.name = "Ours";
        record.dimasz = 6;
        record.dimgap = 1;
        record.dimtxt = 4;
        styleHandle = addRecord(drawing, drawing.dimStyles, record);
        // Curves are cut as a picture at the canvas's scale would cut them.
        canvas.context().curveScale = 2 * canvas.context().viewports.front().deviceScale;
    }

    // Looked up afresh at each call, so no reference is held while records are added.
    DimStyleRecord& style() { return *drawing.dimStyles.find(styleHandle); }

    // Each call appends one more complete list to the same entity, and earlier lists stay in
    // force. Without an application the list belongs to the drawing's own ACAD entry.
    void overrideWith(std::vector<XdataItem> pairs, Handle application = {}) {
        std::vector<XdataItem>& items = canvas.header.editXdata();
        items.push_back({XDATA_APPLICATION, application ? application : drawing.acadApplication});
        items.push_back({XDATA_TEXT, "DSTYLE"});
        items.push_back({XDATA_CONTROL, "{"});
        items.insert(items.end(), pairs.begin(), pairs.end());
        items.push_back({XDATA_CONTROL, "}"});
    }

    LeaderBody leaderThrough(std::vector<Point3d> vertices) const {
        return {.vertices = std::move(vertices), .dimStyle = styleHandle};
    }

    LeaderStyle resolved() {
        return resolveLeaderStyle(drawing, canvas.header, styleHandle).value();
    }

    LeaderShape shapeOf(const LeaderBody& leader) {
        return layoutLeader(drawing, canvas.header, leader, resolved());
    }

    ToleranceLayout layoutOf(std::string text) {
        // Kept in a member, so the body is still there while a test looks at the layout made from
        // it.
        tolerance = {.dimStyle = styleHandle, .text = std::move(text)};
        return layoutTolerance(drawing, canvas.header, tolerance);
    }

    // Declared first, so it is built before the canvas and destroyed after it.
    RunningModule running;
    Canvas canvas;
    DrawingRecord& drawing = canvas.drawing();
    Handle styleHandle;
    ToleranceBody tolerance;
};

TEST_F(Annotations, OverridesOfTheRightApplicationAndTypeApply) {
    // The first list belongs to another application and leaves the arrow at 6. In the second, 41
    // is the value of 271 and not a code, 147 has an integer where a real number is due, and 77
    // has no value at all; just 40 takes effect and sets the scale to 2. The third shows that a
    // further list still counts.
    overrideWith({code(41), real(9)}, Handle{0xBAD});
    overrideWith({code(271), code(41), code(147), code(3), code(40), real(2), code(77)});
    overrideWith({code(176), code(5)});
    const LeaderStyle leader = resolved();
    EXPECT_EQ(leader.arrowSize, 6);
    EXPECT_EQ(leader.gap, 1);
    EXPECT_EQ(leader.scale, 2);
    EXPECT_EQ(leader.textPosition, 0);
    EXPECT_EQ(leader.lineColor, 5);
    EXPECT_FALSE(resolveLeaderStyle(drawing, canvas.header, Handle{0xBAD}));
}

TEST_F(Annotations, TheArrowBlockDependsOnVersionAndSeparateArrows) {
    const Handle dot = addBlock(drawing, "_DOT");
    // These handles name no blocks. They merely show which field of the style the answer was taken
    // from.
    style().dimldrblk = Handle{1};
    style().dimblk = Handle{2};
    style().dimblk1 = Handle{3};
    // Has no effect until the version is old and the arrows are separate. The name is matched
    // without regard to case, as the block is called _DOT.
    overrideWith({code(7), {XDATA_TEXT, "_Dot"}});
    EXPECT_EQ(resolved().arrowBlock, Handle{1});
    drawing.version = FileVersion::AC1014;
    EXPECT_EQ(resolved().arrowBlock, Handle{2});
    style().dimsah = 1;
    EXPECT_EQ(resolved().arrowBlock, dot);
    EXPECT_EQ(resolved().secondArrowKind, ARROW_DOT);
    overrideWith({code(173), code(0)});
    EXPECT_EQ(resolved().arrowBlock, Handle{3});
}

TEST_F(Annotations, TheDefaultArrowIsAFilledTriangleInTheLineColor) {
    style().dimscale = 0;
    style().dimclrd = 3;
    drawLeader(canvas.entity(), leaderThrough({{0, 0}, {0, 20}}));
    // The triangle is 6 long and 2 wide at its base, which gives 6 * 2 / 2 = 6. The line starts at
    // the base, at (0, 6), and not at the tip.
    EXPECT_NEAR(canvas.filledArea(), 6, 0.01);
    EXPECT_TRUE(canvas.isFilled({0.9, 5.9}));
    EXPECT_THAT(canvas.strokes.back().start, IsNear(0, 6));
    EXPECT_EQ(canvas.strokes.back().color, 3);

    // A segment of 11 is shorter than two arrows of 6, so it is drawn in full without one. With
    // fewer than two vertices nothing is drawn.
    for (const auto& vertices : {std::vector<Point3d>{{0, 0}, {11, 0}}, {{1, 1}}, {}}) {
        canvas.clear();
        drawLeader(canvas.entity(), leaderThrough(vertices));
        EXPECT_TRUE(canvas.fills.empty());
        EXPECT_NEAR(canvas.strokedLength(), vertices.size() == 2 ? 11 : 0, 0.01);
    }
}

TEST_F(Annotations, BuiltinArrowsHaveTheirShapes) {
    const struct {
        const char* name;
        // The closed arrow has two sides of sqrt(6 * 6 + 1 * 1) and a base of 2, and the open one
        // lacks the base. Dots have a radius of half the size, 3, so their circumference is 6 *
        // PI, and the line begins at their rim. A name that is not known draws nothing.
        double stroked, filled, lineStart;
    } cases[] = {{"_closed", 2 * std::sqrt(37) + 2, 0, 6},
                 {"_OPEN", 2 * std::sqrt(37), 0, 0},
                 {"_OPEN90", 2 * 2.777777 * std::sqrt(5), 0, 0},
                 {"_DOT", 6 * PI, 9 * PI, 3},
                 {"_ORIGIN", 6 * PI, 0, 3},
                 {"_OBLIQUE", 6 * std::sqrt(2), 0, 0},
                 {"_NONE", 0, 0, 0},
                 {"other", 0, 0, 0}};
    for (const auto& arrow : cases) {
        SCOPED_TRACE(arrow.name);
        canvas.clear();
        const Arrowhead head = builtinArrowhead(canvas.context(), arrowheadKindFromName(arrow.name),
                                                {{}, {50, 0}, 6}, Z_AXIS);
        drawBuiltinArrow(canvas.line(), head);
        EXPECT_NEAR(canvas.strokedLength(), arrow.stroked, 0.05);
        EXPECT_NEAR(canvas.filledArea(), arrow.filled, 0.2);
        EXPECT_THAT(head.lineStart, IsAt(arrow.lineStart, 0, 0));
    }
}

TEST_F(Annotations, AnArrowBlockIsScaledAndTurnedToTheTip) {
    style().dimldrblk = addBlock(drawing, "_Oblique");
    style().dimclrd = 4;
    // The block is drawn for a leader that arrives from its left. Six times (-1, 1) is (-6, 6); a
    // quarter turn clockwise, for a leader that leaves upwards, makes it (6, 6), which added to
    // the tip at (10, 0) gives (16, 6).
    Entity stroke = makeEntity(EntityKind::Line, LineBody{{0, 0}, {-1, 1}});
    // Takes the color that the style gives to the leader's lines, 4.
    stroke.header.color = COLOR_BY_BLOCK;
    appendEntity(drawing, style().dimldrblk, stroke);
    appendEntity(drawing, drawing.modelSpaceBlock,
                 makeEntity(EntityKind::Leader, leaderThrough({{10, 0}, {10, 30}})));
    drawDrawing(drawing);

    ASSERT_EQ(canvas.strokes.size(), 2U);
    EXPECT_THAT(canvas.strokes[0].end, IsNear(16, 6));
    EXPECT_EQ(canvas.strokes[0].color, 4);
    EXPECT_THAT(canvas.strokes[1].start, IsNear(10, 0));
}

TEST_F(Annotations, ASplineStartsBehindAnyArrowAndFlattensASteepEnd) {
    style().dimldrblk = addBlock(drawing, "_OBLIQUE");
    LeaderBody leader = leaderThrough({{0, 0}, {20, 0}, {30, 10}, {40, 30}});
    leader.pathType = LeaderPath::Spline;
    // A straight leader runs to the tip of an oblique stroke, but the spline starts 6 behind it.
    // The last stretch rises at a slope of 2, so a point 6 back and 3 down from the end is put in,
    // and the curve arrives at a slope of 1/2.
    EXPECT_THAT(shapeOf(leader).path, ElementsAre(IsAt(6, 0, 0), IsAt(20, 0, 0), IsAt(30, 10, 0),
                                                  IsAt(34, 27, 0), IsAt(40, 30, 0)));
    leader.hasArrowhead = false;
    drawLeader(canvas.entity(), leader);
    EXPECT_TRUE(canvas.isStroked({0, 0}) && canvas.isStroked({34, 27}, 0.2));
    EXPECT_GT(canvas.strokes.size(), 10U);
}

TEST_F(Annotations, AThreeVertexSplineBendsThroughTheMiddleVertex) {
    LeaderBody leader = leaderThrough({{0, 0}, {20, 20}, {40, 20}});
    leader.pathType = LeaderPath::Spline;
    leader.hasArrowhead = true;
    // The base of the arrow, 6 along the first chord, which rises at 45 degrees: about (4.24,
    // 4.24).
    const Point2d base = polar(PI / 4, 6);
    const LeaderShape shape = shapeOf(leader);
    EXPECT_TRUE(shape.isSpline);
    EXPECT_THAT(shape.path.front(), IsAt(base.x, base.y, 0));

    drawLeader(canvas.entity(), leader);
    EXPECT_TRUE(canvas.isFilled(base * 0.5));
    EXPECT_TRUE(canvas.isStroked(base) && canvas.isStroked({20, 20}));
    // Through three points the curve is the parabola that passes the middle one at the share
    // 0.51352 of the square roots of the chords: its apex rises above the straight lines.
    EXPECT_NEAR(canvas.bounds().max.y, 21.816, 0.05);
    EXPECT_NEAR(canvas.bounds().max.x, 40, 0.002);
}

TEST_F(Annotations, HookAndUnderlineLieOnEitherSideOfTheLastVertex) {
    style().dimtad = 1;
    style().dimgap = -1;
    LeaderBody leader = leaderThrough({{24, -20}, {30, 10}});
    leader.hasHookLine = true;
    leader.annotationType = LeaderAnnotation::Text;
    leader.annotation = Handle{77};
    leader.textWidth = 20;
    // The hook is as long as the arrow and replaces the end of the last segment: it begins at 30 -
    // 6 = 24, which makes the first line vertical and puts the arrow's base at (24, -14). The
    // underline is the text's width plus the signed gap, 20 - 1 = 19, and ends at 49. With the
    // hook on the other side it runs left to 30 - 19 = 11.
    EXPECT_THAT(shapeOf(leader).path,
                ElementsAre(IsAt(24, -14, 0), IsAt(24, 10, 0), IsAt(30, 10, 0), IsAt(49, 10, 0)));
    leader.hookAlongHorizontal = true;
    EXPECT_THAT(shapeOf(leader).path.back(), IsAt(11, 10, 0));

    drawLeader(canvas.entity(), leader);
    // A negative gap asks for a frame round the annotation, with the gap's size as margin. The
    // later drawing with a positive gap has to withdraw that request.
    EXPECT_EQ(canvas.context().frameRequest.frameAnnotationHandle, Handle{77});
    EXPECT_EQ(canvas.context().frameRequest.frameMargin, 1);
    style().dimgap = 1;
    drawLeader(canvas.entity(), leader);
    EXPECT_FALSE(canvas.context().frameRequest.frameAnnotationHandle);
}

TEST_F(Annotations, AToleranceFramesEachCellAndRow) {
    // One H at a height of 4 with a margin of 2 on either side, before scaling. The check after it
    // makes sure that the font gave the letter a width.
    const double cell = layoutMtext(drawing, {.text = "H", .height = 4}).size.width + 4;
    ASSERT_GT(cell, 5);
    style().dimscale = 2;
    overrideWith({code(176), code(1), code(178), code(2)});
    drawTolerance(canvas.entity(), {.insertion = {10, 0},
                                    .xDirection = Y_AXIS,
                                    .dimStyle = styleHandle,
                                    .text = "H%%v%%vH%%v\nH\n"});

    double frameLength = 0;
    for (const Stroke& stroke : canvas.strokes)
        frameLength += stroke.color == 1 ? stroke.length() : 0;
    // Empty cells are left out, which leaves two cells above one. At scale 2 a row is 16 high and
    // a cell 2 * cell wide. There are 3 + 2 upright lines of 16, and level lines of 4, 4 and 2
    // times `cell`, as the rows share the one between them.
    EXPECT_NEAR(frameLength, 2 * (5 * 8 + 5 * cell), 0.02);
    // The text runs along y, so rows advance along x. The first is centered on the insertion, from
    // 2 to 18, and the second ends at 34.
    EXPECT_THAT(canvas.bounds().min, IsNear(2, 0));
    EXPECT_THAT(canvas.bounds().max, IsNear(34, 4 * cell));
    EXPECT_EQ(canvas.strokes.back().color, 2);
}

TEST_F(Annotations, ToleranceTextsFollowOverridesAndFixedHeights) {
    EXPECT_TRUE(layoutOf("%%v%%v%%v%%v%%v").frame.empty());
    // The two characters ^J break a line in a drawing from a DXF file and are plain text
    // otherwise.
    EXPECT_EQ(layoutOf("A^JB").cells.size(), 1U);
    drawing.format = FileFormat::BinaryDxf;
    overrideWith({code(140), real(10), code(40), real(2)});
    // The layout is in units before scaling. Text of 10 makes rows of 20 and a margin of 5; the
    // second row is centered on -20, and its text is placed by its top, 5 higher.
    EXPECT_THAT(layoutOf("A^JB").cells.at(1).insertion, IsAt(5, -15));

    drawing.textStyles[0].fixedHeight = 4;
    style().dimtxsty = drawing.textStyles[0].handle;
    const ToleranceLayout layout = layoutOf("A");
    // A fixed height is final, so it is divided by the scale of 2 that will be applied later: 4 /
    // 2 = 2. The rows keep the size that the style's text gives them.
    EXPECT_EQ(layout.cells.at(0).height, 2);
    EXPECT_THAT(layout.cells.at(0).insertion, IsAt(5, 1));
    EXPECT_THAT(layout.frame.at(0).from, IsAt(0, 10));
}

/// The strokes of a sample's entities of one kind, in a window about `centre`.
std::vector<Stroke> strokesOf(const std::string& sample, EntityKind kind, Point2d centre) {
    const RunningModule running;
    installDxfReaderOps();
    installDwgReaderOps();
    auto drawing = openDrawing(samplePath(sample));
    if (!drawing)
        return {};
    // Other kinds are hidden and not removed, so the drawing stays as it was read.
    for (Entity& entity : drawing->blocks.find(drawing->modelSpaceBlock)->entities)
        entity.header.flags.set(EntityFlag::Invisible, entity.header.kind != kind);
    Canvas canvas(std::move(drawing), {.window = Box2d{centre, centre}.grown(1000)});
    drawDrawing(canvas.drawing());
    return canvas.strokes;
}

TEST(AnnotationSamples, LookTheSameInADwgFileAndItsTwin) {
    SKIP_WITHOUT_SAMPLES();
    const struct {
        std::string name;
        EntityKind kind;
        Point2d centre;
    } cases[] = {{"dwg/ac1014-leader", EntityKind::Leader, {}},
                 {"dwg/ac1015-leader", EntityKind::Leader, {}},
                 {"dwg/ac1012-example", EntityKind::Tolerance, {9700, 2000}},
                 {"dwg/ac1015-example", EntityKind::Tolerance, {9700, 2000}},
                 {"dwg/ac1014-example", EntityKind::Mline, {3800, 1500}},
                 {"dwg/ac1015-example", EntityKind::Mline, {3800, 1500}}};
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.name);
        const auto dwg = strokesOf(sample.name + ".dwg", sample.kind, sample.centre);
        const auto dxf = strokesOf(sample.name + ".dxf", sample.kind, sample.centre);
        // A sample that cannot be opened also gives no strokes, and two empty lists would
        // otherwise pass as equal. The sizes have to agree before the loop may index both.
        ASSERT_FALSE(dwg.empty());
        ASSERT_EQ(dwg.size(), dxf.size());
        for (std::size_t i = 0; i < dwg.size(); ++i)
            EXPECT_THAT(dwg[i].end, IsWithin(0.002, dxf[i].end));
    }
}

}  // namespace
}  // namespace vexal::test
