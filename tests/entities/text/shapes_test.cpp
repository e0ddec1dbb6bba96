/*
 * Runs the byte codes of shape fonts and checks where the pen ends and what box the strokes fill,
 * then draws shapes as entities and as parts of linetypes. The first group writes a tiny font for
 * a case and measures its 'A' in font units, without drawing on the canvas. The second draws on
 * the canvas, in the plain font or in one that the test puts into the folder and names in the
 * style.
 */
#include "entities/text/shapes.h"

#include "entities/text/shape_interpreter.h"
#include "entities/text/text_fixture.h"

namespace vexal::test {
namespace {

class ShapeCode : public TextTest {
protected:
    /// Measures the character 'A' of a font.
    TextStrokeState run(const std::string& file, bool vertical = false) {
        const FontRecord* font = load("font" + std::to_string(++fontCount_), file);
        auto state = TextStrokeState::forMeasuring(drawing(), {font}, vertical, {});
        strokeCharacter(state, {'A'}, {});
        return state;
    }

    TextStrokeState runCodes(const ShapeCodes& codes, bool vertical = false) {
        return run(shapeFont({{'A', codes}}), vertical);
    }

private:
    int fontCount_ = 0;
};

TEST_F(ShapeCode, MovesThePen) {
    // A plain code holds a length in its high four bits and a direction in its low four. The codes
    // 4, 6, 3, 4 scale by 6 / 4, so 2 becomes 3, while dividing by 0 changes nothing. After six
    // pushes the pop returns to 4 and not to 5, as the stack was full with 0 to 4. Code 14 skips
    // the whole command after it in a row of text, however many bytes that has; in a column,
    // tested below, the command runs.
    const std::pair<ShapeCodes, Point2d> cases[]{
        {{0x40}, {4, 0}},
        {{0x2C}, {0, -2}},
        {{0x13}, {0.5, 1}},
        {{0x29}, {-2, -1}},
        {{8, -3, 5}, {-3, 5}},
        {{9, 1, 2, 3, 0, 0, 0, 0x14}, {4, 3}},
        {{4, 6, 3, 4, 0x20}, {3, 0}},
        {{3, 0, 0x20}, {2, 0}},
        {{0x10, 5, 0x44, 6, 6}, {1, 0}},
        {{5, 0x10, 5, 0x10, 5, 0x10, 5, 0x10, 5, 0x10, 5, 0x10, 6}, {4, 0}},
        {{13, 2, 0, 50, 0, 3, 0, 0, 0, 0x10}, {3, 3}},
        {{14, 8, 5, 5, 14, 9, 1, 1, 0, 0, 14, 11, 1, 1, 1, 1, 1, 14, 4, 9, 0x10}, {1, 0}},
        {{15, 0x10}, {1, 0}},
    };
    for (const auto& [codes, pen] : cases)
        EXPECT_THAT(runCodes(codes).pen, IsAt(pen.x, pen.y)) << testing::PrintToString(codes);
    EXPECT_THAT(runCodes({14, 8, 5, 5, 0x10}, true).pen, IsAt(6, 5));
    EXPECT_THAT(runCodes({2, 0x54, 1, 0x20, 2, 0x70}).box, Spans(0, 5, 2, 5));
}

TEST_F(ShapeCode, DrawsArcs) {
    const double half = std::sqrt(0.5);
    // The pen stands on the arc and not at its centre: starting in octant 1, at 45°, it has the
    // centre at (-half, -half). 0x12 goes two octants on, to 135°; the top bit in 0x92 reverses
    // that, to -45°. A count of zero octants is the whole circle.
    EXPECT_THAT(runCodes({10, 1, 0x12}).box, Spans(-2 * half, 0, 0, 1 - half));
    EXPECT_THAT(runCodes({10, 1, 0x92}).box, Spans(0, -2 * half, 1 - half, 0));
    EXPECT_THAT(runCodes({10, 1, 0x92}).pen, IsAt(0, -2 * half));
    EXPECT_THAT(runCodes({10, 2, 0x00}).box, Spans(-4, -2, 0, 2));
    EXPECT_THAT(runCodes({12, 4, 0, 127}).box, Spans(0, -2, 4, 0));
    EXPECT_THAT(runCodes({12, 4, 0, -127}).box, Spans(0, 0, 4, 2));

    // Of radius 259, from half way through the second octant to a quarter into the third.
    const Point2d end = polar(toRadians(101.25), 259) - polar(toRadians(67.5), 259);
    // Offsets are in 256ths of an octant: 45 + 128 / 256 × 45 = 67.5 and 90 + 64 / 256 × 45 =
    // 101.25. The radius comes from two bytes, 1 × 256 + 3.
    EXPECT_THAT(runCodes({11, 128, 64, 1, 3, 0x12}).pen, IsAt(end.x, end.y));
}

TEST_F(ShapeCode, CallsSubshapesButNoneThatIsRunning) {
    EXPECT_THAT(run(shapeFont({{'A', {7, 'B', 0x14}}, {'B', {0x30}}})).pen, IsAt(3, 1));
    EXPECT_THAT(run(unifont({{'A', {7, 1, 2, 0x14}}, {0x102, {0x30}}})).pen, IsAt(3, 1));
    EXPECT_THAT(run(shapeFont({{'A', {7, 'B', 0x14}}, {'B', {7, 'A', 0x30}}})).pen, IsAt(3, 1));
    EXPECT_THAT(run(shapeFont({{'A', {7, 'B', 0x14}}})).pen, IsAt(0, 1));
}

TEST_F(ShapeCode, BoundsTheWorkOfShapesThatMultiply) {
    Shapes shapes{{'O', {0x10}}};
    for (int shape = 'A'; shape < 'O'; ++shape)
        for (int call = 0; call < 50; ++call)
            shapes[shape].insert(shapes[shape].end(), {7, shape + 1});
    // Fourteen letters that each call the next 50 times would run O 50^14 times, one unit a time,
    // so a pen short of 10,000 shows that the work is cut off.
    EXPECT_LT(run(shapeFont(shapes)).pen.x, 1e4);
}

TEST_F(ShapeCode, FitsThePartsOfABigFontIntoTheirRectangles) {
    Shapes shapes = bigShapes();
    // After 7 and 0 come the part's two-byte code, its corner (2, 3) and its size, 10 by 5. The
    // pen then goes back to where the part began, so the last code ends at (1, 0).
    shapes[0x88A0] = {7, 0, 0x88, 0x9F, 2, 3, 10, 5, 2, 0x10};
    const TextFonts fonts{loadStyleFonts(drawing(), style()).font, load("big", bigFont(shapes))};
    auto state = TextStrokeState::forMeasuring(drawing(), fonts, false, {});
    strokeCharacter(state, {0x88A0}, {});
    EXPECT_THAT(state.box, Spans(2, 3, 12, 8));
    EXPECT_THAT(state.pen, IsAt(1, 0));
}

using ShapeEntity = TextTest;

TEST_F(ShapeEntity, IsSizedWidenedAndTurned) {
    const ShapeBody shape{.insertion = {10, 20, 0},
                          .size = 2,
                          .number = 'A',
                          .rotation = HALF_PI,
                          .widthFactor = 0.5,
                          .style = style().handle};
    drawShape(canvas.entity(), shape);
    EXPECT_THAT(canvas.bounds(), Spans(-10, 20, 10, 28));

    canvas.clear();
    style().fontFile = "absent";
    drawShape(canvas.entity(), shape);
    EXPECT_TRUE(canvas.strokes.empty());
}

TEST_F(ShapeEntity, ComesFromACompiledShapeFile) {
    SKIP_WITHOUT_SAMPLES();
    style().fontFile = "sample";
    folder.write("sample.shx", readFile(samplePath("support/test_shape.shx")));
    const auto shapes = kit().shapeListHook(drawing(), style());
    ASSERT_EQ(shapes.size(), 1U);
    EXPECT_EQ(shapes[0].name, "MY-SHAPE");
    drawShape(canvas.entity(), {.number = shapes[0].number, .style = style().handle});
    // Its source begins with a line of 11 units, scaled by 149 × 67 / (136 × 2 × 128).
    ASSERT_FALSE(canvas.strokes.empty());
    EXPECT_NEAR(canvas.strokes[0].length(), 11 * 149 * 67 / (136.0 * 2 * 128), 0.003);
}

TEST_F(ShapeEntity, ALinetypePutsItsTextsAndShapesAlongTheLine) {
    LinetypeDash dash{.flags = DashFlag::Text,
                      .scale = 0.5,
                      .offset = {1, 0},
                      .style = style().handle,
                      .text = "AB"};
    const auto boundsOnAnUpwardLine = [&] {
        canvas.clear();
        EXPECT_TRUE(drawLinetypeElement(canvas.line(), {dash, {10, 0, 0}, HALF_PI, 4}));
        return canvas.bounds();
    };
    // The 4 scales both offset and size. The text is 0.5 × 4 = 2 high, so "AB" is 3.6 long and
    // starts 4 up the line. The shape below takes its font units times 2, 16 by 20, and stands
    // upright, though its offset still follows the line.
    EXPECT_THAT(boundsOnAnUpwardLine(), Spans(8, 4, 10, 7.6));
    dash.flags = {DashFlag::Shape, DashFlag::AbsoluteRotation};
    dash.shapeNumber = 'A';
    EXPECT_THAT(boundsOnAnUpwardLine(), Spans(10, 4, 26, 24));
    dash.style = {};
    EXPECT_FALSE(drawLinetypeElement(canvas.line(), {dash}));
}

TEST_F(ShapeEntity, TheArcsOfALinetypeShapeLeaveThePatternAlone) {
    folder.write("round.shx", shapeFont({{1, {2, 0x54, 1, 10, 1, 0x00}}}));
    style().fontFile = "round";
    LinetypeRecord linetype{.patternLength = 10};
    linetype.dashes = {
        {.length = 6},
        {.length = -4, .flags = DashFlag::Shape, .shapeNumber = 1, .style = style().handle}};
    const LineContext line = canvas.line().withLinetype({&linetype, &drawing()});
    const SegmentOptions curve{canvas.context().nextPrimitiveId(), RUN_ON};
    // The pieces share one primitive, so the pattern runs on across them. Ten periods of 10 with 6
    // drawn make 60 wherever the pattern begins; if the circles used up some of it, the sum would
    // be off.
    for (int x = 0; x < 100; x += 25)
        drawLine(line, {x - 50.0, 0, 0}, {x - 25.0, 0, 0}, curve);

    EXPECT_GT(canvas.bounds().max.y, 5);
    std::erase_if(canvas.strokes, [](const Stroke& stroke) { return stroke.start.y > 1; });
    EXPECT_NEAR(canvas.strokedLength(), 60, 0.1);
}

}  // namespace
}  // namespace vexal::test
