/*
 * Checks how a multiline is laid out and drawn, mostly on one path with a right-angled corner
 * whose lengths can be worked out by hand. `corner` builds the entity, `draw` gives it a new style
 * and draws it on a cleared canvas, and the tests add up strokes and fills. Beyond plain lines
 * they cover caps, miters, gaps, closing and the look of single elements.
 */
#include "entities/multiline.h"

#include "support/canvas.h"

namespace vexal::test {
namespace {

/// Elements at these offsets to the left of a path that runs along x, then along y.
MlineBody corner(std::vector<double> offsets) {
    // Each vertex has a point, the direction of the path and that of the miter. Elements are
    // placed along the miter, which is longer by sqrt(2) at the corner: offset 2 is 2.83 along
    // (-1, 1), which gives (18, 2).
    MlineBody body{.flags = MlineFlag::HasVertices,
                   .vertices = {{{0, 0}, X_AXIS, Y_AXIS},
                                {{20, 0}, Y_AXIS, normalizeVector(Point3d{-1, 1})},
                                {{20, 10}, Y_AXIS, -X_AXIS}}};
    for (std::size_t i = 0; i < 3; ++i)
        for (const double offset : offsets)
            body.vertices[i].elements.push_back({{offset * (i == 1 ? std::sqrt(2) : 1), 0}});
    return body;
}

class Multiline : public testing::Test {
protected:
    void draw(MlineBody body, Flags<MlineStyleFlag> flags,
              std::vector<MlineStyleElement> elements = {}) {
        canvas.clear();
        body.style = addObject(
            canvas.drawing(),
            MlineStyleRecord{.flags = flags, .fillColor = 6, .elements = std::move(elements)});
        drawMline(entity, body);
    }

    Canvas canvas;
    EntityContext entity = canvas.entity();
};

TEST_F(Multiline, StyleFlagsAddMitersCapsAndFills) {
    using enum MlineStyleFlag;
    const struct {
        Flags<MlineStyleFlag> flags;
        double stroked, filled;
        // A line at offset d is 30 - 2 * d long, so the four make 120. The outer pair is 4 apart:
        // a cap adds 4, the miter 4 * sqrt(2), an outer arc of radius 2 adds 2 * PI and an inner
        // one of radius 1 adds PI. The fill covers 4 * 30.
        Point2d touched;
    } cases[] = {{{}, 120, 0, {18, 2}},
                 {MiterLines, 120 + 4 * std::sqrt(2), 0, {20, 0}},
                 {StartLineCap, 124, 0, {0, 0}},
                 {EndLineCap, 124, 0, {20, 10}},
                 {StartOuterArc, 120 + 2 * PI, 0, {-2, 0}},
                 {EndOuterArc, 120 + 2 * PI, 0, {20, 12}},
                 {StartInnerArcs, 120 + PI, 0, {-1, 0}},
                 {Fill, 120, 120, {22, -2}},
                 {{Fill, EndInnerArcs}, 120 + PI, 120 + PI / 2, {20, 11}}};
    // The style's fill is drawn even with the drawing's fill mode off. The high curve scale keeps
    // the arcs close to their true length.
    canvas.drawing().header.fillmode = 0;
    canvas.context().curveScale = 1000;
    for (const auto& style : cases) {
        SCOPED_TRACE(style.flags.bits());
        draw(corner({2, 1, -1, -2}), style.flags);
        EXPECT_NEAR(canvas.strokedLength(), style.stroked, 0.05);
        EXPECT_NEAR(canvas.filledArea(), style.filled, 0.05);
        EXPECT_TRUE(canvas.isStroked(style.touched));
    }
    EXPECT_EQ(canvas.fills.at(0).color, 6);
    // Between the outer lines there is a single one, which has no partner for an arc.
    EXPECT_TRUE(layoutMline(corner({1, 0, -1}), StartInnerArcs).arcCaps.empty());
}

TEST_F(Multiline, ParametersCutGapsIntoAnElement) {
    MlineBody body = corner({0});
    // After the offset comes the start, 1, and the rest count from there: drawn from 1 to 3, then
    // again from 4 to the corner at 20. The second side is drawn for 4 and then stops.
    body.vertices[0].elements[0].segment = {0, 1, 2, 3};
    body.vertices[1].elements[0].segment = {0, 0, 4};
    draw(body, {});
    EXPECT_NEAR(canvas.strokedLength(), 2 + 16 + 4, 0.01);
    EXPECT_FALSE(canvas.isStroked({0.5, 0}) || canvas.isStroked({3.5, 0}));
}

TEST_F(Multiline, AClosedOneReturnsToItsStartWithoutArcs) {
    MlineBody body = corner({1, -1});
    body.flags.set(MlineFlag::Closed);
    draw(body, {MlineStyleFlag::StartOuterArc, MlineStyleFlag::EndOuterArc});
    EXPECT_EQ(canvas.strokes.size(), 6U);
    // The middle of the closing line at offset 1, from (19, 10) back to (0, 1).
    EXPECT_TRUE(canvas.isStroked({9.5, 5.5}));
}

TEST_F(Multiline, ElementsHaveTheirOwnLookOrTheEntitys) {
    LinetypeRecord dashed;
    dashed.patternLength = 2;
    dashed.dashes = {{.length = 1}, {.length = -1}};
    addRecord(canvas.drawing(), canvas.drawing().linetypes, dashed);
    entity.color = 1;
    entity.blockColor = 2;
    entity.layerColor = -3;
    // The first element takes the block's color, 2. The second takes the layer's, which is
    // negative and thus off, so it is not drawn. The third is dashed, half of its 28, and the
    // fourth has no entry in the style and looks like the entity.
    draw(corner({3, 2, 1, 0}), {},
         {{.color = 0}, {.color = 256}, {.color = 5, .linetypeIndex = 1}});

    std::array<double, 8> lengths{};
    for (const Stroke& stroke : canvas.strokes)
        lengths.at(static_cast<std::size_t>(stroke.color)) += stroke.length();
    EXPECT_NEAR(lengths[2], 24, 0.01);
    EXPECT_NEAR(lengths[3] + lengths[7], 0, 0.01);
    EXPECT_NEAR(lengths[5], 14, 2.1);
    EXPECT_NEAR(lengths[1], 30, 0.01);

    canvas.clear();
    // No style at all still draws both lines, 28 + 32, and vertices without elements draw nothing.
    drawMline(entity, corner({1, -1}));
    drawMline(entity, corner({}));
    EXPECT_NEAR(canvas.strokedLength(), 60, 0.01);
}

}  // namespace
}  // namespace vexal::test
