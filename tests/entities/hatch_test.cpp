/*
 * Draws hatches on a recording canvas and checks the total length of strokes or area of fills
 * against figures worked out by hand. The helpers build boundary loops, clear the canvas, draw one
 * hatch and return the measure, leaving what was drawn on the canvas for closer questions. Since
 * the next draw clears it, a test has to put those questions, or save a count, before drawing
 * again. The first fixture mostly checks which regions count as inside and where pattern lines
 * start and stop. The second fixes the size of a device unit, to check when a pattern too dense to
 * show is filled or drawn continuous instead, and what extents it reports.
 */
#include "entities/hatch/hatch.h"

#include "engine/scoped_value.h"
#include "support/canvas.h"

namespace vexal::test {
namespace {

HatchLoop polygon(std::initializer_list<Point2d> corners) {
    HatchLoop loop{.flags = HatchLoopFlag::Polyline};
    for (const Point2d corner : corners)
        loop.vertices.push_back({corner});
    return loop;
}

// The corners run counterclockwise from the lower left: a side of 10 about the origin gives (-5,
// -5), (5, -5), (5, 5), (-5, 5).
HatchLoop square(double side, Point2d centre = {}) {
    const Point2d rising{side / 2, side / 2}, falling{side / 2, -side / 2};
    return polygon({centre - rising, centre + falling, centre + rising, centre - falling});
}

HatchLoop textBox(double side) {
    HatchLoop loop = square(side);
    loop.flags.set(HatchLoopFlag::TextBox);
    return loop;
}

/// Horizontal lines at every y that ends in .5.
const HatchPatternLine RULED{.basePoint = {0, 0.5}, .offset = {0, 1}};

// With the ruled family, stroked length can stand in for area: its lines are a unit apart, so each
// stands for a strip one unit high. A square of side 10 about the origin takes ten lines of length
// 10, from y = -4.5 to y = 4.5, which is 100 either way.
class Hatch : public testing::Test {
protected:
    // Clearing first keeps the strokes and fills of an earlier hatch out of the sums, so one test
    // can draw many times.
    void draw(const HatchBody& hatch) {
        canvas.clear();
        EXPECT_TRUE(drawHatch(canvas.entity(), hatch));
    }

    double solidArea(std::vector<HatchLoop> loops, HatchStyle style = HatchStyle::Normal) {
        draw({.solidFill = true, .loops = std::move(loops), .style = style});
        return canvas.filledArea();
    }

    // Leaves solidFill unset, so that the families are drawn. The length sums the strokes of all
    // the families given, and is 0 where a dense pattern was turned into a fill.
    double patternLength(std::vector<HatchLoop> loops, std::vector<HatchPatternLine> pattern,
                         HatchStyle style = HatchStyle::Normal) {
        draw({.loops = std::move(loops), .style = style, .patternLines = std::move(pattern)});
        return canvas.strokedLength();
    }

    Canvas canvas;
};

TEST_F(Hatch, TheStyleSaysWhichIslandsCount) {
    // Sides 40, 20, 10 and 4 have areas 1600, 400, 100 and 16. They are listed out of order, so
    // the nesting has to come from the geometry and not from the order of the loops. A style of 9
    // is expected to act as the normal one.
    const std::vector<HatchLoop> nested{square(10), square(40), square(4), square(20)};
    const std::pair<HatchStyle, double> cases[] = {{HatchStyle::Normal, 1600 - 400 + 100 - 16},
                                                   {HatchStyle::Outermost, 1600 - 400},
                                                   {HatchStyle::Ignore, 1600},
                                                   {HatchStyle{9}, 1600 - 400 + 100 - 16}};
    for (const auto& [style, area] : cases) {
        EXPECT_NEAR(solidArea(nested, style), area, 0.2);
        EXPECT_NEAR(patternLength(nested, {RULED}, style), area, 0.2);
    }
}

TEST_F(Hatch, ALoopInTheBayOfAnotherIsNoIsland) {
    // An L of 30 by 10 plus 10 by 20, area 500. The square about (20, 20) is within the bounding
    // box of the L but outside the L itself, so it adds its 16 even when islands are ignored. The
    // one about (5, 5) is truly inside and changes nothing.
    const HatchLoop corner = polygon({{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}});
    EXPECT_NEAR(solidArea({corner, square(4, {20, 20}), square(4, {5, 5})}, HatchStyle::Ignore),
                500 + 16, 0.1);
}

TEST_F(Hatch, ASquareIsOneFaceEvenIfGivenTwice) {
    // Counted by parity alone, two equal loops would cancel and leave nothing.
    EXPECT_NEAR(solidArea({square(10), square(10)}), 100, 0.05);
    EXPECT_EQ(canvas.fills.size(), 1U);
}

TEST_F(Hatch, AHoleThatTouchesItsOuterLoopStaysOpen) {
    // Triangles of area 8 in a square of area 100, with one or two corners on the square's.
    const HatchLoop atCorner = polygon({{-5, -5}, {0, -2}, {-2, 0}});
    const HatchLoop atTwoCorners = polygon({{-5, -5}, {5, -5}, {0, -3.4}});
    const HatchLoop atSide = polygon({{0, -5}, {2, -1}, {-2, -1}});
    for (const HatchLoop& hole : {atCorner, atTwoCorners, atSide}) {
        EXPECT_NEAR(solidArea({square(10), hole}), 100 - 8, 0.05);
        // The mean of its corners lies strictly inside a triangle, so it probes the hole itself.
        // The area alone could come out right with the wrong part left open.
        const Point2d centroid =
            (hole.vertices[0].point + hole.vertices[1].point + hole.vertices[2].point) / 3;
        EXPECT_FALSE(canvas.isFilled(centroid));
    }
}

TEST_F(Hatch, ABoundaryMayCrossItself) {
    // The path makes two triangles of area 25, left and right of the crossing at (5, 5). They wind
    // in opposite ways, so a signed sum would give 0 and not 50. The point (5, 2) is below the
    // crossing, in neither of them.
    EXPECT_NEAR(solidArea({polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}})}), 50, 0.05);
    EXPECT_FALSE(canvas.isFilled({5, 2}));
}

TEST_F(Hatch, ALoopWithAGapIsNotFilled) {
    // A triangle of area 50 whose last edge stops `gap` short of where the first began. A gap of
    // 0.005 still counts as closed and one of 0.02 does not, so the tolerance that is expected
    // lies between the two.
    const auto triangle = [](double gap) {
        return HatchLoop{.edges = {HatchLineEdge{{20, 0}, {30, 0}},
                                   HatchLineEdge{{30, 0}, {20, 10}},
                                   HatchLineEdge{{20, 10}, {20, gap}}}};
    };
    EXPECT_NEAR(solidArea({square(10), triangle(0.005)}), 150, 0.1);
    EXPECT_NEAR(solidArea({square(10), triangle(0.02)}), 100, 0.1);
    EXPECT_EQ(solidArea({}), 0);
}

TEST_F(Hatch, CurvedEdgesRunTheWayTheySay) {
    const HatchLineEdge diameter{{-10, 0}, {10, 0}};
    // Half a circle of radius 10 as twenty chords: twenty triangles of 10 * 10 * sin(PI / 20) / 2
    // each, about 156.4 in all, where the true half disc has 157.1.
    const double halfDisc = 1000 * std::sin(PI / 20);
    struct Case {
        HatchEdge edge;
        double area, side;
    };
    // A `side` of 1 means that the curve bulges above the diameter, -1 below it. Both sides give
    // the same area, so it takes the probe at y = 3 or -3 to tell the direction. The ellipses have
    // half the height of the disc and so half its area. The parabola rises to 6, half the height
    // of its middle control point, in a box of 20 by 6.
    const Case cases[] = {
        {HatchArcEdge{{}, 10, 0, PI, true}, halfDisc, 1},
        {HatchArcEdge{{}, 10, TWO_PI, PI, false}, halfDisc, -1},
        {HatchEllipseEdge{{}, {-10, 0}, 0.5, PI, TWO_PI, true}, halfDisc / 2, 1},
        {HatchEllipseEdge{{}, {10, 0}, 0.5, 0, PI, false}, halfDisc / 2, -1},
        // A parabola takes two thirds of its box, and ten chords lose a hundredth of that.
        {HatchSplineEdge{.degree = 2, .controlPoints = {{10, 0}, {0, 12}, {-10, 0}}}, 79.2, 1},
    };
    for (const Case& test : cases) {
        EXPECT_NEAR(solidArea({{.edges = {diameter, test.edge}}}), test.area, 0.05);
        EXPECT_TRUE(canvas.isFilled({0.3, 3 * test.side}));
    }
    // The bulge of the last vertex shapes the segment back to the first. At -1 it is a clockwise
    // half circle from (10, 0) to (-10, 0), which passes below.
    EXPECT_NEAR(solidArea({{.vertices = {{{-10, 0}}, {{10, 0}, -1}}}}), halfDisc, 0.05);
    EXPECT_TRUE(canvas.isFilled({0.3, -3}));
}

TEST_F(Hatch, ALoopIsFilledWhenItsEdgesMeetEndToEndInSomeOrder) {
    const auto line = [](Point2d start, Point2d end) -> HatchEdge {
        return HatchLineEdge{start, end};
    };
    const Point2d a{-5, -5}, b{5, -5}, c{5, 5}, d{-5, 5}, e{15, 5}, f{15, 15}, g{5, 15};
    // Shifting the fourth side by 0.02 leaves a gap at both of its ends that is too wide to be
    // bridged, as in ALoopWithAGapIsNotFilled.
    const Point2d aside{0.02, 0};
    struct Case {
        const char* name;
        std::vector<HatchEdge> edges;
        double area;
    };
    // In the case of two squares, four edges meet at c, so an end there has more than one possible
    // successor. Whichever is followed, the area has to be 100 + 100.
    const Case cases[] = {
        {"in order", {line(a, b), line(b, c), line(c, d), line(d, a)}, 100},
        {"one turned", {line(a, b), line(c, b), line(c, d), line(d, a)}, 100},
        {"shuffled", {line(c, d), line(a, b), line(d, a), line(b, c)}, 100},
        {"shuffled and turned", {line(a, d), line(b, c), line(b, a), line(c, d)}, 100},
        {"two squares through one corner",
         {line(c, d), line(e, f), line(a, b), line(g, c), line(d, a), line(c, e), line(b, c),
          line(f, g)},
         200},
        {"closed in no order", {line(a, b), line(b, c), line(c, d), line(d + aside, a + aside)}, 0},
    };
    for (const Case& test : cases) {
        EXPECT_NEAR(solidArea({{.edges = test.edges}}), test.area, 1e-9) << test.name;
        // The unclosed case is left out because pattern lines may still be drawn between the edges
        // of an open loop, though it is not filled.
        if (test.area > 0) {
            EXPECT_NEAR(patternLength({{.edges = test.edges}}, {RULED}), test.area, 1e-9)
                << test.name;
        }
    }
}

TEST_F(Hatch, ACurvedEdgeMayRunEitherWayRoundItsLoop) {
    const HatchLineEdge diameter{{-10, 0}, {10, 0}};
    const double halfDisc = 1000 * std::sin(PI / 20);
    // Each curve starts where the diameter starts, and runs below it to where it ends.
    const HatchArcEdge arc{{}, 10, PI, TWO_PI, true};
    const HatchEllipseEdge ellipse{{}, {-10, 0}, 0.5, 0, PI, true};
    // Followed as given, each pair would have to jump from (10, 0) back to (-10, 0), so one of its
    // edges must be taken backwards. The arc is tried both before and after the diameter, so that
    // neither place in the list is favoured.
    const std::pair<std::vector<HatchEdge>, double> cases[] = {
        {{diameter, arc}, halfDisc},
        {{arc, diameter}, halfDisc},
        {{diameter, ellipse}, halfDisc / 2},
    };
    for (const auto& [edges, area] : cases) {
        EXPECT_NEAR(solidArea({{.edges = edges}}), area, 0.05);
        EXPECT_TRUE(canvas.isFilled({0.3, -3}));
    }
}

TEST_F(Hatch, APolylineLoopIsClosedWhateverItSays) {
    // One loop lacks its closing side. The other repeats its first corner, which makes a closing
    // side of no length. Both have to give the plain square.
    HatchLoop open = square(10), repeated = polygon({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}});
    open.closed = repeated.closed = false;
    for (const HatchLoop& loop : {open, repeated}) {
        EXPECT_NEAR(solidArea({loop}), 100, 1e-9);
        EXPECT_NEAR(patternLength({loop}, {RULED}), 100, 1e-9);
    }
    // By way of the bulge of its last vertex.
    EXPECT_NEAR(solidArea({{.closed = false, .vertices = {{{-10, 0}}, {{10, 0}, 1}}}}),
                1000 * std::sin(PI / 20), 0.05);
    EXPECT_TRUE(canvas.isFilled({0.3, 3}));
}

TEST_F(Hatch, ADensePatternFillsItsAreaNoMoreFinelyThanThePictureShows) {
    // Two thousand corners round a circle of a thousand pixels, a pixel being a unit of the device.
    const double radius = 1, pixel = 0.001;
    HatchLoop round{.flags = HatchLoopFlag::Polyline};
    for (int i = 0; i < 2000; ++i)
        round.vertices.push_back({polar(TWO_PI * i / 2000) * radius});
    const double area = solidArea({round});
    // Has to be read here, since the next draw clears the canvas.
    const std::size_t followingEveryCorner = canvas.fills.size();
    EXPECT_NEAR(area, PI * radius * radius, 1e-3 * area);

    EXPECT_NEAR(patternLength({round}, {{.offset = {0, pixel / 2}}}), 0, 1e-12);
    // The outline may be off by a quarter of a pixel on average, all along the circumference.
    EXPECT_NEAR(canvas.filledArea(), area, TWO_PI * radius * pixel / 4);
    EXPECT_LT(canvas.fills.size(), followingEveryCorner / 4);
}

TEST_F(Hatch, OnlyAPatternKeepsClearOfTextBoxes) {
    EXPECT_NEAR(solidArea({square(40), textBox(10)}), 1600, 0.2);
    // By nesting alone the text box would be filled again, as 1600 - 400 + 100 = 1300. Kept clear,
    // it leaves 1200.
    EXPECT_NEAR(patternLength({square(40), square(20), textBox(10)}, {RULED}), 1200, 0.2);
}

TEST_F(Hatch, ALoneLoopIsFilledInEveryStyleAndALoneTextBoxInAllButTheNormal) {
    const std::pair<HatchStyle, double> cases[] = {
        {HatchStyle::Normal, 0}, {HatchStyle::Outermost, 100}, {HatchStyle::Ignore, 100}};
    for (const auto& [style, textBoxLength] : cases) {
        EXPECT_NEAR(patternLength({square(10)}, {RULED}, style), 100, 0.02);
        EXPECT_NEAR(patternLength({textBox(10)}, {RULED}, style), textBoxLength, 0.02);
    }
}

TEST_F(Hatch, ASolidHatchThatEndsInAnOpenLoopShowsItsPattern) {
    HatchBody hatch{.solidFill = true, .loops = {square(10)}, .patternLines = {RULED}};
    // The flag on the last loop outweighs solidFill: ten ruled lines are expected and no fill,
    // although the corners of the square do form a closed outline.
    hatch.loops.back().flags.set(HatchLoopFlag::NotClosed);
    draw(hatch);
    EXPECT_EQ(canvas.strokes.size(), 10U);
    EXPECT_TRUE(canvas.fills.empty());
}

TEST_F(Hatch, PatternLinesStopAtTheBoundaryAtAnyAngle) {
    // Giving no angles yields a whole circle, drawn as forty chords.
    const HatchLoop circle{.edges = {HatchArcEdge{.radius = 50}}};
    for (const double degrees : {0, 30, 90, 135, 270}) {
        const double angle = toRadians(degrees);
        // The base point is thousands of units away, so the family has to be stepped to the circle
        // from afar, and in the negative direction of its offset too. The lines are half a unit
        // apart, hence the halving of the length below.
        const double drawn =
            patternLength({circle}, {{angle, {1e4, -3e3}, rotate({0.3, -0.5}, polar(angle))}});
        EXPECT_NEAR(drawn / 2, 50000 * std::sin(PI / 20), 5) << degrees;
        // An end lies on a chord, between its middle at 50 * cos(PI / 40), about 49.85, and its
        // corners at 50. The tolerance spans just that range.
        for (const Stroke& stroke : canvas.strokes)
            for (const Point2d end : {stroke.start, stroke.end})
                EXPECT_NEAR(length(end), 49.92, 0.085);
    }
}

TEST_F(Hatch, ALineMayPassThroughOrTouchAVertex) {
    const HatchLoop diamond = polygon({{-4, 0}, {0, -4}, {4, 0}, {0, 4}});
    // The lines are at y = -8, -4, 0, 4 and 8. Those at 4 and -4 touch a tip of the diamond and
    // must keep all their 16; the one at 0 runs through two of its corners and loses 8. Those at 8
    // and -8 lie along sides of the square and add nothing.
    EXPECT_NEAR(patternLength({square(16), diamond}, {{.offset = {0, 4}}}), 16 + 8 + 16, 0.02);
}

TEST_F(Hatch, ALineCrossesIslandsInTheOrderOfItsCourseWhateverTheOrderOfTheLoops) {
    // Few crossings on a line and many are put in order in different ways.
    for (const int islands : {1, 3, 7, 12}) {
        // A strip of area 1000. Each island meets the lines at y = -0.5 and y = 0.5 and takes 2
        // from each. Multiplying by 5 shuffles the places without using one twice only because 5
        // shares no factor with these counts: three islands go to places 0, 2, 1. A count of 5 or
        // 10 would stack them.
        std::vector<HatchLoop> loops{polygon({{-50, -5}, {50, -5}, {50, 5}, {-50, 5}})};
        for (int i = 0; i < islands; ++i)
            loops.push_back(square(2, {(i * 5 % islands) * 8.0 - 45, 0}));
        EXPECT_NEAR(patternLength(loops, {RULED}), 1000 - 2 * 2 * islands, 0.02) << islands;
    }
}

TEST_F(Hatch, ALoopLeftOpenOnOneLineIsNotInsideOnTheNext) {
    // Each line crosses the open loop three times, then the square's right side and its left. The
    // fifth crossing has no partner and is dropped, so each line is drawn from the first crossing
    // to the second and from the third to the square's right side, and ends inside the open loop.
    const HatchLoop open{.edges = {HatchLineEdge{{-10, -20}, {-10, 20}},
                                   HatchLineEdge{{-10, 20}, {0, -20}},
                                   HatchLineEdge{{0, -20}, {0, 20}}}};
    // The slanted edge crosses from x = -10 to x = 0 over the height of the square, so the first
    // stretch averages 5 over the 40 lines. The second runs from x = 0 to x = 20.
    EXPECT_NEAR(patternLength({open, square(40)}, {RULED}), 40 * 5 + 40 * 20, 0.05);
}

TEST_F(Hatch, DashesKeepThePhaseOfTheirBasePoint) {
    // The lines are y = 0 and y = 4; on the second the pattern starts one further along.
    const HatchPatternLine dashDot{
        .basePoint = {97, 0}, .offset = {1, 4}, .dashes = {3, -1, 0, -1}};
    // The period is 5, so a dash that starts at 97 also starts at -3, 2 and 7. Between x = -0.5
    // and x = 6.5 the line y = 0 shows -0.5 to 0 and 2 to 5, which is 3.5, with dots at 1 and 6.
    // One further along, y = 4 shows -0.5 to 1 and 3 to 6, which is 4.5, with a dot at 2.
    EXPECT_NEAR(patternLength({square(7, {3, 2})}, {dashDot}), 3.5 + 4.5, 0.02);
    for (const Point2d drawn : {Point2d{-0.3, 0}, {1, 0}, {2.1, 0}, {6, 0}, {0.9, 4}, {2, 4}})
        EXPECT_TRUE(canvas.isStroked(drawn)) << drawn;
    for (const Point2d blank : {Point2d{0.5, 0}, {1.5, 0}, {5.5, 0}, {2.5, 4}})
        EXPECT_FALSE(canvas.isStroked(blank)) << blank;
}

TEST_F(Hatch, AFamilyWithoutEndIsLeftOutAndTheOthersAreDrawn) {
    // In turn: lines that do not advance; lines that advance only along themselves; a base point
    // whose distance in steps overflows a double; a period of zero; a period so short that repeats
    // of it would hardly end; and a period whose sum, 2e308, overflows. The ruled family beside
    // each still has to give its 100.
    const HatchPatternLine endless[] = {
        {.offset = {0, 0}},
        {.offset = {1, 0}},
        {.basePoint = {1e308, -1e308}, .offset = {0, 0.1}},
        {.offset = {0, 1}, .dashes = {0, 0}},
        {.offset = {0, 1}, .dashes = {-1e-300}},
        {.offset = {0, 1}, .dashes = {1e308, -1e308}},
    };
    for (const HatchPatternLine& family : endless)
        EXPECT_NEAR(patternLength({square(10)}, {family, RULED}), 100, 0.05) << &family - endless;
}

TEST_F(Hatch, LiesAtItsElevationInItsOwnPlaneAndFillsInAnyView) {
    canvas.header.flags.set(EntityFlag::Extrusion);
    // The plane is tilted so that seen from above its area shrinks by 0.8, from 100 to 80. An
    // elevation of 10 along this normal moves the centre by (0, -6, 8).
    canvas.header.extrusion = {0, -0.6, 0.8};
    draw({.elevation = 10, .solidFill = true, .loops = {square(10)}});
    EXPECT_NEAR(canvas.filledArea(), 80, 0.05);
    EXPECT_THAT(canvas.bounds().centre(), IsNear(0, -6));

    // Ten ruled lines of length 10 with a linetype of period 1 break into about a hundred dashes.
    // More than 50 strokes therefore shows that the linetype is applied to the pattern lines. The
    // entity holds a pointer to this record, which has to outlive the drawing.
    const LinetypeRecord dashed{.patternLength = 1, .dashes = {{0.5}, {-0.5}}};
    EntityContext entity = canvas.entity();
    entity.line.linetype.record = &dashed;
    canvas.clear();
    drawHatch(entity, {.elevation = 10, .loops = {square(10)}, .patternLines = {RULED}});
    EXPECT_GT(canvas.strokes.size(), 50U);
    EXPECT_THAT(canvas.bounds().centre(), IsNear(0, -6));
}

TEST_F(Hatch, ThousandsOfIslandsTakeAFewFacesEach) {
    std::vector<HatchLoop> loops{square(160)};
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 50; ++column) {
            // The shift of 0.01 per row, 0.49 at most, keeps the corners of different rows from
            // sharing an x. With squares of side 2 every 3 units, the islands stay apart and
            // within the outer square.
            const Point2d centre{column * 3 - 75 + row * 0.01, row * 3.0 - 75};
            loops.push_back(square(2, centre));
            loops.push_back(square(1, centre));
        }
    EXPECT_NEAR(solidArea(loops, HatchStyle::Outermost), 160 * 160 - 2500 * 4, 5);
    EXPECT_LT(canvas.fills.size(), 2500U * 8);
}

/// A device of a thousand units square, through which a part of a large hatch is seen. With no
/// display list, a unit of the device is a pixel of the picture.
class FineHatch : public testing::Test {
protected:
    /// Sees the square from `min` to `min` + `side`, so that a device unit is a thousandth of it.
    void draw(const HatchPatternLine& family, Point2d min, double side) {
        canvas.clear();
        canvas.show({min, min + Point2d{side, side}});
        EXPECT_TRUE(drawHatch(
            canvas.entity(), {.loops = {square(80), square(20)}, .patternLines = {family, RULED}}));
    }

    /// Of the device, in the world.
    Box2d extents() {
        return {deviceToWorld(canvas.drawing(), canvas.context().runningExtents.min).xy(),
                deviceToWorld(canvas.drawing(), canvas.context().runningExtents.max).xy()};
    }

    static constexpr double AREA = 80 * 80 - 20 * 20;
    Canvas canvas{createDrawing(), {.window = {{0, 0}, {1, 1}}, .deviceScale = 1000}};
};

TEST_F(FineHatch, IsDrawnAsFarAsItIsSeen) {
    // Dots 0.0016 apart both ways: over all the hatch, 50,000 lines of 50,000 dots each.
    const double spacing = 0.0016;
    const HatchPatternLine dots{.offset = {0, spacing}, .dashes = {0, -spacing}};
    draw(dots, {10, 10}, 1);
    // A dot is 1.6 device units from the next, so the dots are still told apart. The view holds
    // about 626 by 626 of them, some 392,000, and the single ruled line in sight is lost in the
    // tolerance. The extents must nevertheless be those of the whole hatch.
    const double perSide = 1 / spacing + 1;
    EXPECT_NEAR(static_cast<double>(canvas.strokes.size()), perSide * perSide, 2 * perSide);
    EXPECT_TRUE(canvas.fills.empty());
    EXPECT_THAT(extents().min, IsNear(-40, -40));
    EXPECT_THAT(extents().max, IsNear(40, 40));
}

TEST_F(FineHatch, IsFilledWhereItsLinesLieCloserThanAPixel) {
    // The 0.3 slides each line along itself and leaves the distance between lines at `spacing`, so
    // the choice has to rest on the part of the offset that is square to the lines.
    const auto across = [](double angle, double spacing) {
        return HatchPatternLine{.angle = angle, .offset = rotate({0.3, spacing}, polar(angle))};
    };
    struct Case {
        HatchPatternLine family;
        Point2d seenFrom;
        double side;  ///< Of what is seen, in thousands of device units.
        bool isFilled;
    };
    // With a side of 100 a device unit is 0.1, so 0.105 stays lines and 0.095 becomes a fill. At
    // 1e-300 the number of lines is far beyond any integer type, so the spacing has to decide
    // before lines are counted.
    const Case cases[] = {
        {across(0, 0.105), {-50, -50}, 100, false},
        {across(0, 0.095), {-50, -50}, 100, true},
        {across(PI / 3, 0.105), {-50, -50}, 100, false},
        {across(PI / 3, 0.095), {-50, -50}, 100, true},
        {{.offset = {0, 0.0016}, .dashes = {0, -0.0016}}, {-50, -50}, 100, true},
        {{.offset = {0, 1e-6}}, {10, 10}, 1, true},
        {{.offset = {0, 1e-300}}, {10, 10}, 1, true},
    };
    for (const Case& test : cases) {
        draw(test.family, test.seenFrom, test.side);
        const double spacing = std::abs(cross(polar(test.family.angle), test.family.offset));
        if (test.isFilled) {
            // The fill is limited to what is seen: a view of side 1 gives 1, while one of side 100
            // holds the whole hatch and gives 6000. The ruled lines vanish under the fill as well.
            EXPECT_NEAR(canvas.filledArea(), std::min(test.side * test.side, AREA), 0.5) << spacing;
            EXPECT_TRUE(canvas.strokes.empty()) << spacing;
            EXPECT_FALSE(canvas.isFilled({0.3, 0.3})) << spacing;
        } else {
            // With those of the ruled family, which are a unit apart.
            EXPECT_NEAR(canvas.strokedLength(), AREA / spacing + AREA, AREA / spacing / 100)
                << spacing;
            EXPECT_TRUE(canvas.fills.empty()) << spacing;
        }
        // A fill reaches the boundary itself, but the outermost line may stop up to one spacing
        // short of it.
        const double edge = test.isFilled ? 0.1 : spacing + 0.1;
        EXPECT_THAT(extents().min, IsNear(-40, -40, edge)) << spacing;
        EXPECT_THAT(extents().max, IsNear(40, 40, edge)) << spacing;
    }
}

TEST_F(FineHatch, IsMeasuredForTheExtentsAsFarAsItWouldFill) {
    // Lines a tenth of a device unit apart, in a square and a loop left open beyond it.
    const HatchLoop open{
        .edges = {HatchLineEdge{{-50, -30}, {-50, -50}}, HatchLineEdge{{-50, -50}, {30, -50}}}};
    // Starts each run from empty extents. Otherwise the measuring run could inherit the box of the
    // drawn one, and their equality would prove nothing.
    const auto extentsOf = [&](bool measuringOnly) {
        canvas.clear();
        canvas.show({{-60, -60}, {60, 60}});
        DrawContext& context = canvas.context();
        context.extentsValid = false;
        context.runningExtents = {};
        const ScopedValue measuring(context.measuringOnly, measuringOnly);
        EXPECT_TRUE(drawHatch(canvas.entity(), {.loops = {square(80), open},
                                                .patternLines = {{.offset = {0, 1e-5}}}}));
        return context.runningExtents;
    };
    const Box2d drawn = extentsOf(false);
    EXPECT_FALSE(canvas.fills.empty());
    // Measuring has to give exactly the same box and yet leave no fills. The open loop, which
    // reaches down to -50, counts in it too.
    EXPECT_EQ(extentsOf(true), drawn);
    EXPECT_TRUE(canvas.fills.empty());
    EXPECT_THAT(extents().min, IsNear(-50, -50));
    EXPECT_THAT(extents().max, IsNear(40, 40));
}

TEST_F(FineHatch, IsFilledWhereWhatIsSeenIsStillTooMuch) {
    // 500 lines in sight, of 2,500 dashes each, which a device unit tells apart.
    const double third = 0.0004;
    draw({.offset = {0, 0.002},
          .dashes = {0.75 * third, -0.25 * third, 0.75 * third, -0.25 * third, 0.75 * third,
                     -0.25 * third}},
         {10, 10}, 1);
    EXPECT_NEAR(canvas.filledArea(), 1, 0.01);
    EXPECT_TRUE(canvas.strokes.empty());
}

TEST_F(FineHatch, IsDrawnContinuousWhereOnlyItsDashesRunTogether) {
    // 500 lines in sight, two device units apart, with dashes a thousandth of one.
    draw({.offset = {0, 0.002}, .dashes = {1e-6, -1e-6}}, {10, 10}, 1);
    // Five hundred lines of length 1 and the ruled one at y = 10.5. Had the gaps been kept, the
    // length would be about half. The tolerance allows for one more line at the edge of the view.
    EXPECT_NEAR(canvas.strokedLength(), 500 + 1, 1.01);
    EXPECT_TRUE(canvas.fills.empty());
}

}  // namespace
}  // namespace vexal::test
