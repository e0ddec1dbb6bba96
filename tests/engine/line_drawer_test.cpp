/*
 * Draws lines, connected lines, arcs and ellipses on a Canvas and compares the recorded strokes
 * with positions, lengths and counts worked out by hand. Linetypes are built by pattern and read
 * back through penChanges, which turns strokes into pen positions along the x axis. Segments with
 * the same primitiveId share one run of dashes, so the order in which they are drawn matters.
 * Further cases compare two routes through the engine with each other, such as connected lines
 * against single ones, and expect exactly equal output.
 */
#include "engine/clip_regions.h"
#include "engine/clipped_output.h"
#include "engine/curves.h"
#include "engine/wide_pieces.h"
#include "support/canvas.h"

#include <functional>
#include <random>

namespace vexal::test {
namespace {

using testing::DoubleNear;
using testing::Pointwise;

// Positive lengths are dashes, negative ones gaps and zeros dots. patternLength sums the absolute
// values, so {2, -1} repeats every 3 units.
LinetypeRecord pattern(std::initializer_list<double> lengths) {
    LinetypeRecord linetype;
    for (const double length : lengths) {
        linetype.dashes.push_back({.length = length});
        linetype.patternLength += std::abs(length);
    }
    return linetype;
}

/// Where the pen goes down and up along the x axis, with strokes that touch taken as one.
std::vector<double> penChanges(const Canvas& canvas) {
    // Touching is tested by exact equality. Strokes 0 to 2 and 2 to 3 give {0, 3}, while a dot
    // leaves its position twice, as in {2.5, 2.5}.
    std::vector<double> changes;
    for (const Stroke& stroke : canvas.strokes) {
        if (!changes.empty() && changes.back() == stroke.start.x)
            changes.pop_back();
        else
            changes.push_back(stroke.start.x);
        changes.push_back(stroke.end.x);
    }
    return changes;
}

auto AreAt(std::vector<double> positions) {
    return Pointwise(DoubleNear(0.002), std::move(positions));
}

// For {2, -1, 0, -1} on length 9, two repetitions of 4 leave 1 over, so each end gets (1 + 2) / 2
// = 1.5. A line shorter than one repetition is drawn whole, 2.5 being less than 3. A pattern that
// begins with a dot is not centred but starts at the line's start, and on a line too short for it
// there is a dot at both ends.
TEST(Linetypes, AreCentredOnALine) {
    const struct {
        LinetypeRecord linetype;
        double length;
        std::vector<double> changes;
    } cases[] = {
        // Two repetitions leave 2 over, so each end has half of 2 + 2.
        {pattern({2, -1}), 8, {0, 2, 3, 5, 6, 8}},
        {pattern({2, -1, 0, -1}), 9, {0, 1.5, 2.5, 2.5, 3.5, 5.5, 6.5, 6.5, 7.5, 9}},
        {pattern({2, -1}), 2.5, {0, 2.5}},
        {pattern({0, -2}), 5, {0, 0, 2, 2, 4, 4}},
        {pattern({0, -2}), 1, {0, 0, 1, 1}},
    };
    for (const auto& [linetype, length, changes] : cases) {
        Canvas canvas;
        drawLine(canvas.line().withLinetype({&linetype}), {}, {length, 0, 0});
        EXPECT_THAT(penChanges(canvas), AreAt(changes));
    }
}

TEST(Linetypes, ThatNobodyCouldSeeOrFinishAreContinuous) {
    LinetypeRecord noLength = pattern({0, 0});
    // The stated length is 1 although the elements add up to 0, so stepping through them would
    // never advance along the line.
    noLength.patternLength = 1;
    for (const LinetypeRecord& linetype :
         {pattern({0.002, -0.001}), pattern({0, -1e-9}), pattern({1, 0}), noLength}) {
        Canvas canvas;
        drawLine(canvas.line().withLinetype({&linetype}), {}, {2, 0, 0}, {.fitLength = RUN_ON});
        EXPECT_EQ(canvas.strokes.size(), 1u);
    }
}

TEST(Linetypes, StayDashedInADrawingOfTinyUnits) {
    // One unit is only 1e-4 device units here, so the dash of 2e6 units is still 200 device units
    // long. Whether a pattern is too fine to see must therefore be judged after scaling.
    Canvas canvas(createDrawing(), {.window = {{0, -1e8}, {1e8, 1e8}}, .deviceScale = 1e-4});
    const LinetypeRecord linetype = pattern({2e6, -1e6});
    drawLine(canvas.line().withLinetype({&linetype}), {}, {3e7, 0, 0});
    // Ten repetitions fit exactly, so each end has half a dash, 1e6, with nine full dashes between
    // them.
    EXPECT_EQ(canvas.strokes.size(), 11u);
}

// The sixteen pieces share a primitiveId and a fitLength of 8, so they are dashed like one line of
// length 8. The last line has a new id and fits its own length of 6, with half dashes of 1 at both
// ends. Steps of 0.5 are exact in binary, which lets penChanges join the pieces.
TEST(Linetypes, GoOnWithinAPrimitiveAndRestartWithTheNext) {
    Canvas canvas;
    const LinetypeRecord linetype = pattern({2, -1});
    const LineContext line = canvas.line().withLinetype({&linetype});
    const SegmentOptions curve{.primitiveId = canvas.context().nextPrimitiveId(), .fitLength = 8};
    for (double x = 0; x < 8; x += 0.5)
        drawLine(line, {x, 0, 0}, {x + 0.5, 0, 0}, curve);
    drawLine(line, {10, 0, 0}, {16, 0, 0}, {.primitiveId = canvas.context().nextPrimitiveId()});
    EXPECT_THAT(penChanges(canvas), AreAt({0, 2, 3, 5, 6, 8, 10, 11, 12, 14, 15, 16}));
}

TEST(Linetypes, KeepTheirPhaseAcrossWhatIsOutOfSight) {
    Canvas canvas(createDrawing(), {.window = {{0, -5}, {7.5, 5}}});
    const LinetypeRecord linetype = pattern({2, -1});
    const LineContext line = canvas.line().withLinetype({&linetype});
    // RUN_ON begins with half a dash and does not fit the pattern to an end. From x = -330 there
    // are 110 repetitions up to x = 0, so the window opens on the half dash from 0 to 1, followed
    // by dashes from 2 to 4 and 5 to 7.
    const SegmentOptions curve{.primitiveId = canvas.context().nextPrimitiveId(),
                               .fitLength = RUN_ON};
    drawLine(line, {-330, 0, 0}, {-30, 0, 0}, curve);
    drawLine(line, {-30, 0, 0}, {7.5, 0, 0}, curve);
    EXPECT_THAT(penChanges(canvas), AreAt({0, 1, 2, 4, 5, 7}));
    // The first segment is wholly outside the window and leaves no stroke, yet the extents must
    // include its start.
    EXPECT_THAT(deviceToWorld(canvas.drawing(), canvas.context().runningExtents.min).xy(),
                IsNear(-330, 0));
}

TEST(Linetypes, PlaceTheirShapesAtTheEndOfTheElement) {
    static std::vector<Point2d> places;
    // The list is static for the sake of the captureless lambda, so it has to be emptied before
    // use.
    places.clear();
    Canvas canvas;
    drawingState().layers.drawLinetypeElement = [](const LineContext&, const LinetypeElement& at) {
        places.push_back(at.position.xy());
        EXPECT_DOUBLE_EQ(at.angle, HALF_PI);
        EXPECT_DOUBLE_EQ(at.scale, 2);
    };
    // Scaled by 2, the elements are 4, -2 and -2, and the line holds two repetitions of 8. After
    // the opening half dash of 2, the flagged gap runs from 2 to 4 and puts its shape at 4; the
    // next one is 8 further on.
    LinetypeRecord linetype = pattern({2, -1, -1});
    linetype.dashes[1].flags = DashFlag::Shape;
    canvas.drawing().header.ltscale = 2;
    drawLine(canvas.line().withLinetype({&linetype}), {}, {0, 16, 0});
    EXPECT_THAT(places, testing::ElementsAre(IsNear(0, 4), IsNear(0, 12)));
}

// Measured along the path, dashes cover 0 to 4, 6 to 14 and 16 to 20, in all 16 units at width 2.
// The middle one bends round the corner at 10, and the point (10.9, -0.9) is covered only if the
// outer corner is mitred out to (11, -1). The two unfilled points lie at 5 and 15, the middles of
// the gaps.
TEST(WideDashes, AreMitredRoundACorner) {
    Canvas canvas;
    const LinetypeRecord linetype = pattern({8, -2});
    const LineContext line = canvas.line().withLinetype({&linetype});
    const SegmentWidthInfo width{2, 2};
    const SegmentOptions curve{canvas.context().nextPrimitiveId(), RUN_ON, &width};
    drawLine(line, {}, {10, 0, 0}, curve);
    drawLine(line, {10, 0, 0}, {10, 10, 0}, curve);
    // An end can be mitred only once the following segment is known, so the last segment has to be
    // filled by this call.
    fillLastWideSegment(line);

    EXPECT_NEAR(canvas.filledArea(), 16 * 2, 0.05);
    EXPECT_TRUE(canvas.isFilled({10.9, -0.9}));
    EXPECT_FALSE(canvas.isFilled({5, 0}));
    EXPECT_FALSE(canvas.isFilled({10, 5}));
}

// The wall's outline is the line, its copy 2 units higher and the two uprights: 5 + 5 + 2 + 2 =
// 14.
TEST(Lines, WithAThicknessAreWalls) {
    Canvas canvas;
    LineContext line = canvas.line();
    line.thickness = {0, 2, 0};
    drawLine(line, {}, {5, 0, 0});
    EXPECT_EQ(canvas.strokes.size(), 4u);
    EXPECT_NEAR(canvas.strokedLength(), 14, 0.01);
}

TEST(Lines, AreCutAtTheWindowHoweverFarTheyReach) {
    Canvas canvas;
    drawLine(canvas.line(), {0, 0, 0}, {1e200, 1e200, 0});
    ASSERT_EQ(canvas.strokes.size(), 1u);
    EXPECT_THAT(canvas.bounds().max, IsNear(100, 100));

    // None of these three may add a stroke: the first passes just outside the window, the second
    // is finite but overflows a double once scaled by the 1000 device units to the unit, and the
    // third has no valid start.
    drawLine(canvas.line(), {101, -500, 0}, {101, 500, 0});
    drawLine(canvas.line(), {0, 0, 0}, {1e308, 0, 0});
    drawLine(canvas.line(), {NAN, 0, 0}, {1, 0, 0});
    EXPECT_EQ(canvas.strokes.size(), 1u);
}

TEST(Lines, AreCutToTheClipRegion) {
    Canvas canvas;
    const LineContext line = canvas.line();
    // The notch of the U is open at the top, between x = 3 and 6 and above y = 3. At y = 5 a line
    // crossing the whole shape therefore shows two pieces of 3. The notch's lower edge counts as
    // inside, so the line at y = 3 is visible for its full 9 units.
    const Point3d letterU[] = {{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}};
    const ScopedClipRegion clip(canvas.context(), letterU, *line.matrices);
    const struct {
        Point3d start, end;
        double visible;
    } cases[] = {{{-5, 5}, {15, 5}, 6},
                 {{1, 5}, {7, 5}, 3},
                 {{-1, -1}, {10, 10}, 6 * std::numbers::sqrt2},  // through three corners
                 {{-5, 3}, {15, 3}, 9},                          // along an edge
                 {{4, 4}, {5, 20}, 0}};
    for (const auto& [start, end, visible] : cases) {
        canvas.clear();
        drawLine(line, start, end);
        EXPECT_NEAR(canvas.strokedLength(), visible, 0.01) << start;
    }
    // Lines without length are clipped as points: the one inside the region stays, the one in the
    // notch goes. The count of 1 relies on the last case having left no stroke behind.
    drawLine(line, {1, 1}, {1, 1});
    drawLine(line, {4, 4}, {4, 4});
    EXPECT_EQ(canvas.strokes.size(), 1u);
}

// Segments wholly inside the window skip the clipper, and must come out as if they had not.
TEST(Lines, InsideTheWindowComeOutAsTheClipperLeavesThem) {
    Canvas canvas;
    const LineContext line = canvas.line();
    std::mt19937 random(11);
    // Whole units, so that ends often lie exactly on an edge or a corner.
    const auto coordinate = [&] { return std::uniform_int_distribution(-12, 12)(random) / 4.0; };
    const auto point = [&] { return Point2d{coordinate(), coordinate()}; };
    std::vector<DeviceSegment> pieces;
    for (int window = 0; window < 50; ++window) {
        Box2d rect;
        rect.include(point());
        rect.include(point());
        canvas.context().viewports.front().clipRect = rect;
        for (int i = 0; i < 200; ++i) {
            const DeviceSegment segment{point(), point()};
            // The vector is reused without being cleared, so the call has to replace its contents
            // rather than add to them.
            clipLineToRegions(line, segment, 0, pieces);
            const auto clipped = clipSegmentToRect(segment, rect);
            ASSERT_EQ(pieces.size(), clipped ? 1u : 0u) << segment.start << segment.end;
            if (clipped) {
                EXPECT_EQ(pieces.front().start, clipped->start);
                EXPECT_EQ(pieces.front().end, clipped->end);
            }
        }
    }
}

TEST(Lines, GiveTheHostATurnEveryHundred) {
    static int turns;
    turns = 0;
    Canvas canvas;
    setYieldCallback([](void*) { ++turns; });
    // These lines lie outside the window and still count; the turns come at the 100th and 200th
    // line.
    for (int i = 0; i < 250; ++i)
        drawLine(canvas.line(), {500, 0}, {600, 0});
    EXPECT_EQ(turns, 2);
}

/// What the host and the extents get from some lines, and how often the host had a turn.
struct LinesOutput {
    std::vector<std::pair<Point2d, Point2d>> strokes;
    Box2d extents;
    int turns = 0;
};

/// A polyline drawn as connected lines or line by line, in a context that `adapt` changes.
template <typename Adapt, typename Draw>
LinesOutput drawLines(std::span<const Point2d> points, Adapt&& adapt, Draw&& draw) {
    static int turns;
    turns = 0;
    LinesOutput output;
    Canvas canvas;
    setYieldCallback([](void*) { ++turns; });
    // A short interval, so that even paths of a few segments reach the host's turn and the counts
    // can differ.
    drawingState().yieldInterval = 3;
    LineContext line = canvas.line();
    const Point3d square[] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
    // Declared after the canvas, so that the region ends while the canvas still exists.
    std::optional<ScopedClipRegion> clip;
    adapt(canvas, line, clip, square);
    draw(line, points);
    for (const Stroke& stroke : canvas.strokes)
        output.strokes.emplace_back(stroke.start, stroke.end);
    output.extents = canvas.context().runningExtents;
    output.turns = turns;
    return output;
}

TEST(Lines, ConnectedComeOutAsEachOnItsOwn) {
    std::vector<Point2d> zigzag;
    // The zigzag has 44 segments and reaches from x = -60 to 72, beyond both sides of the clip
    // square.
    for (int i = 0; i < 45; ++i)  // more than are drawn at once
        zigzag.push_back({i * 3.0 - 60, i % 2 == 0 ? -0.0 : 7.25});
    const std::vector<std::vector<Point2d>> paths{
        {{1, 1}, {20, 3}},
        {{-20, 5}, {0, 0}, {150, 20}, {150, 40}, {30, 90}, {-300, -300}, {10, 10}},
        {{0, 0}, {NAN, 1}, {5, 5}, {1e300, 0}, {-1e300, 2}, {3, 3}, {3, 3}},
        zigzag,
    };
    const LinetypeRecord dashes = pattern({2, -1});
    using Adapt = std::function<void(Canvas&, LineContext&, std::optional<ScopedClipRegion>&,
                                     std::span<const Point3d>)>;
    const Adapt contexts[] = {
        [](Canvas&, LineContext&, auto&, auto) {},
        [](Canvas&, LineContext& line, auto&, auto) {
            line.thickness = {0, 2, 0};
        },
        [&](Canvas&, LineContext& line, auto&, auto) { line.linetype = {&dashes}; },
        [](Canvas& canvas, LineContext& line, auto& clip, auto square) {
            clip.emplace(canvas.context(), square, *line.matrices);
        },
        [](Canvas& canvas, LineContext& line, auto& clip, auto square) {
            clip.emplace(canvas.context(), square, *line.matrices);
            line.ownClipRegion = true;
        },
        [](Canvas& canvas, LineContext&, auto&, auto) { canvas.context().extentsValid = true; },
    };
    // In the plane z = 0, in one above it, and as points in space.
    constexpr double Z = 2.5;
    // The returned vector is a temporary that lives until the end of the call it is passed to,
    // long enough for drawing from it.
    const auto inSpace = [](std::span<const Point2d> points) {
        std::vector<Point3d> lifted;
        for (const Point2d point : points)
            lifted.push_back(withZ(point, Z));
        return lifted;
    };
    const std::function<void(const LineContext&, std::span<const Point2d>)> connected[] = {
        [](const LineContext& line, auto points) { drawConnectedLines(line, points); },
        [](const LineContext& line, auto points) { drawConnectedLines(line, points, Z); },
        [&](const LineContext& line, auto points) { drawConnectedLines(line, inSpace(points)); },
    };
    for (std::size_t c = 0; c < std::size(contexts); ++c) {
        for (const std::vector<Point2d>& path : paths) {
            for (std::size_t way = 0; way < std::size(connected); ++way) {
                // The first way passes no height and lies at 0; the other two must match single
                // lines at height Z.
                const double z = way == 0 ? 0 : Z;
                const LinesOutput together = drawLines(path, contexts[c], connected[way]);
                const LinesOutput oneByOne =
                    drawLines(path, contexts[c], [z](const LineContext& line, auto points) {
                        for (std::size_t i = 1; i < points.size(); ++i)
                            drawLine(line, withZ(points[i - 1], z), withZ(points[i], z));
                    });
                // Two empty results would compare equal, so there must be something to compare.
                EXPECT_FALSE(together.strokes.empty()) << c;
                // The comparison is exact: a shortcut for connected lines may not round
                // differently from drawLine.
                EXPECT_EQ(together.strokes, oneByOne.strokes) << c << ' ' << way;
                EXPECT_EQ(together.extents.min, oneByOne.extents.min) << c << ' ' << way;
                EXPECT_EQ(together.extents.max, oneByOne.extents.max) << c << ' ' << way;
                EXPECT_EQ(together.turns, oneByOne.turns) << c << ' ' << way;
            }
        }
    }
}

// The circle holds `held` repetitions before stretching. The number drawn is not simply rounded to
// the nearest: 7.2 becomes 7, but 7.3 becomes 8 and 1.1 becomes 2. Below one repetition the circle
// is continuous. With half dashes at both ends, the gaps equal the repetitions.
TEST(Curves, StretchTheirLinetypeToWholeRepetitions) {
    for (const auto& [held, drawn] : {std::pair{7.2, 7}, {7.3, 8}, {1.1, 2}, {0.8, 0}}) {
        Canvas canvas;
        const double period = TWO_PI * 50 / held;
        const LinetypeRecord linetype = pattern({period / 2, -period / 2});
        drawArc(canvas.line().withLinetype({&linetype}), {}, 50, 0, TWO_PI);
        int gaps = 0;
        for (std::size_t i = 1; i < canvas.strokes.size(); ++i)
            gaps += canvas.strokes[i].start != canvas.strokes[i - 1].end;
        EXPECT_EQ(gaps, drawn) << held;
        EXPECT_THAT(canvas.strokes.back().end, IsNear(50, 0)) << held;
    }
}

TEST(Curves, EllipsesLieInTheirOwnPlane) {
    Canvas canvas;
    // The minor axis is the normal crossed with the major axis, times the ratio. Z_AXIS gives (-4,
    // 0) and an end at (6, 20); the opposite normal mirrors this to (14, 20).
    const EllipseBody quarter{{10, 20, 0}, {0, 8, 0}, 0.5, 0, HALF_PI};
    drawEllipse(canvas.line(), quarter, Z_AXIS);
    EXPECT_THAT(canvas.strokes.front().start, IsNear(10, 28));
    EXPECT_THAT(canvas.strokes.back().end, IsNear(6, 20));
    drawEllipse(canvas.line(), quarter, -Z_AXIS);
    EXPECT_THAT(canvas.strokes.back().end, IsNear(14, 20));

    canvas.clear();
    // Equal start and end parameters mean the whole ellipse, not an empty arc.
    drawEllipse(canvas.line(), {{}, {8, 0, 0}, 0.5, 0, 0}, Z_AXIS);
    EXPECT_THAT(canvas.bounds().min, IsNear(-8, -4));
}

}  // namespace
}  // namespace vexal::test
