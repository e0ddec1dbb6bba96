/*
 * Checks the curves that splines yield, given by knots and control points or by fit points,
 * against values worked out by hand or a much finer division of the same curve. Tests of
 * coordinates ask the fixture's `points` for a polyline; the last ones call `drawSpline` and look
 * at what reached the canvas. The canvas's context carries the scale and the measuring mode, so a
 * test sets these before it asks for points.
 */
#include "entities/spline.h"

#include "engine/scoped_value.h"
#include "support/canvas.h"
#include "support/chords.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;

SplineBody arch() {
    return {.degree = 3,
            .knots = {0, 0, 0, 0, 1, 1, 1, 1},
            .controlPoints = {{0, 0, 0}, {0, 8, 0}, {8, 8, 0}, {8, 0, 8}}};
}

/// Of radius 5 about the origin, above the x axis: two quarter circles with the weights that make
/// them exact.
SplineBody halfCircle() {
    const double corner = std::sqrt(0.5);
    return {.degree = 2,
            .flags = SplineFlag::Rational,
            .knots = {0, 0, 0, 1, 1, 2, 2, 2},
            .controlPoints = {{5, 0, 0}, {5, 5, 0}, {0, 5, 0}, {-5, 5, 0}, {-5, 0, 0}},
            .weights = {1, corner, 1, corner, 1}};
}

class Spline : public testing::Test {
protected:
    // A positive `resolution` is the number of segments in a span: 2 spans at 7 give 15 points.
    // Zero leaves the number to the context's scale, or to a fixed count while measuring.
    std::vector<Point3d> points(const SplineBody& spline, int resolution) {
        return splinePoints(canvas.context(), spline, resolution);
    }

    Canvas canvas;
};

TEST_F(Spline, OneClampedSpanIsABezierCurve) {
    // Halfway, the control points count 1, 3, 3 and 1 eighths: x = (3 * 8 + 8) / 8 = 4, y = (3 * 8
    // + 3 * 8) / 8 = 6 and z = 8 / 8 = 1.
    EXPECT_THAT(points(arch(), 2), ElementsAre(IsAt(0, 0, 0), IsAt(4, 6, 1), IsAt(8, 0, 8)));
}

TEST_F(Spline, WithoutKnotsTheSpansAreEqual) {
    const SplineBody spline{.degree = 2,
                            .controlPoints = {{0, 0, 0}, {0, 4, 0}, {6, 4, 0}, {6, 0, 0}}};
    // Where two equal spans meet, the curve passes through the middle of the inner control points,
    // here (3, 4). Unequal spans would move this joint along the line between them.
    EXPECT_THAT(points(spline, 1), ElementsAre(IsAt(0, 0, 0), IsAt(3, 4, 0), IsAt(6, 0, 0)));
}

TEST_F(Spline, WeightsMakeACircle) {
    const std::vector<Point3d> circle = points(halfCircle(), 7);
    EXPECT_EQ(circle.size(), 15U);
    for (const Point3d& point : circle)
        EXPECT_NEAR(length(point), 5, 1e-12);
}

TEST_F(Spline, APeriodicCurveClosesAndHasNoTails) {
    const Point3d a{6, 0, 0}, b{0, 6, 0};
    // The curve is defined from knot 3 to knot 7, which makes 4 spans and 5 points; beyond them
    // lie the tails. The first three control points come again at the end, so it closes: both ends
    // are (a + 4b - a) / 6 = (0, 4, 0).
    const SplineBody ring{.degree = 3,
                          .knots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                          .controlPoints = {a, b, -a, -b, a, b, -a}};
    EXPECT_THAT(points(ring, 1), ElementsAre(IsAt(0, 4, 0), IsAt(-4, 0, 0), IsAt(0, -4, 0),
                                             IsAt(4, 0, 0), IsAt(0, 4, 0)));
}

TEST_F(Spline, PassesThroughItsFitPointsWhateverItsDegreeSays) {
    const SplineBody spline{
        .degree = 7,
        .fitPoints = {{0, 0, 0}, {1, 3, 0}, {1, 3, 0}, {9, 4, 2}, {10, -2, 0}, {30, 0, 0}}};
    EXPECT_THAT(points(spline, 1), ElementsAre(IsAt(0, 0, 0), IsAt(1, 3, 0), IsAt(9, 4, 2),
                                               IsAt(10, -2, 0), IsAt(30, 0, 0)));
}

TEST_F(Spline, TwoFitPointsMakeALineAndThreeAParabola) {
    EXPECT_THAT(points({.fitPoints = {{0, 0, 0}, {6, 2, 0}}}, 2),
                ElementsAre(IsAt(0, 0, 0), IsAt(3, 1, 0), IsAt(6, 2, 0)));
    // All three points lie on y = x². A spline without curvature at its ends would miss the
    // parabola between them, so this also settles what a free end does.
    for (const Point3d& p : points({.fitPoints = {{-2, 4, 0}, {0, 0, 0}, {2, 4, 0}}}, 5))
        EXPECT_NEAR(p.y, p.x * p.x, 1e-12);
}

/// Of the chord from `from` to `to`, in degrees from `direction`.
double angleFrom(const Point3d& direction, const Point3d& from, const Point3d& to) {
    const double cosine = dot(normalizeVector(to - from), normalizeVector(direction));
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / PI;
}

TEST_F(Spline, FitPointsLeaveAndArriveAlongTheirTangents) {
    const Point3d up{0, 1, 0};
    const std::vector<Point3d> fit{{0, 0, 0}, {5, 8, 0}, {15, 12, 0}, {20, 20, 0}};
    const std::vector<Point3d> unbound = points({.fitPoints = fit}, 200);
    const Point3d freeStart = unbound[1] - unbound[0];
    const Point3d freeEnd = unbound.back() - unbound[unbound.size() - 2];
    // A zero tangent leaves its end free. Otherwise the direction counts and not the length: (0,
    // 7, 0) means `up`, and so does (0, 1e-200, 0), although its squared length underflows to 0.
    const struct {
        Point3d start, end;  ///< As stored.
        Point3d leaving, arriving;
    } cases[] = {{up, up, up, up},
                 {up, {}, up, freeEnd},
                 {{}, up, freeStart, up},
                 {{0, 1e-200, 0}, {0, 7, 0}, up, up},
                 {{-1, 1, 0}, {1, 0, 0}, {-1, 1, 0}, {1, 0, 0}}};
    for (const auto& [start, end, leaving, arriving] : cases) {
        SCOPED_TRACE(testing::Message() << start << ' ' << end);
        const std::vector<Point3d> curve =
            points({.fitPoints = fit, .startTangent = start, .endTangent = end}, 200);
        // The first and last of such short chords turn less than a degree from the curve's ends.
        EXPECT_LT(angleFrom(leaving, curve[0], curve[1]), 1);
        EXPECT_LT(angleFrom(arriving, curve[curve.size() - 2], curve.back()), 1);
        for (const Point3d& point : fit)
            EXPECT_THAT(curve, testing::Contains(IsWithin(1e-9, point)));
    }
    // Left free, the curve starts more than 10 degrees away from `up`, so the bound cases cannot
    // pass by chance.
    EXPECT_GT(angleFrom(up, unbound[0], unbound[1]), 10);
}

TEST_F(Spline, TwoFitPointsWithTangentsMakeABezierCurve) {
    // Its handles are a third of the way along the chord, in the directions of the tangents: the
    // middle of the curve is (0 + 3 (0, 10/3) + 3 (10, 10/3) + (10, 0)) / 8.
    const SplineBody hump{
        .fitPoints = {{0, 0, 0}, {10, 0, 0}}, .startTangent = {0, 2, 0}, .endTangent = {0, -1, 0}};
    // The end handle lies back along its tangent: (10, 0) - 10/3 * (0, -1) = (10, 10/3).
    EXPECT_THAT(points(hump, 2), ElementsAre(IsAt(0, 0, 0), IsAt(5, 2.5, 0), IsAt(10, 0, 0)));
}

TEST_F(Spline, InThePictureNoSpanStraysFurtherThanTheTolerance) {
    const SplineBody wave{.fitPoints = {{0, 0, 0}, {5, 8, 0}, {15, -12, 0}, {20, 20, 0}},
                          .startTangent = {0, 1, 0}};
    const SplineBody lopsided{
        .degree = 3,
        .knots = {0, 0, 0, 0, 0.1, 5, 5, 5, 5},
        .controlPoints = {{0, 0, 0}, {1, 9, 0}, {30, 2, 4}, {2, 0, 0}, {9, 9, 9}}};
    for (const SplineBody& spline : {halfCircle(), wave, lopsided}) {
        const std::vector<Point3d> curve = points(spline, 1000);
        for (const double tolerance : {2.0, 0.05, 0.001}) {
            SCOPED_TRACE(testing::Message() << &spline << ' ' << tolerance);
            canvas.context().curveScale = 1 / tolerance;
            const std::vector<Point3d> chords = points(spline, 0);
            // The stray of a chord goes with the square of its length, so a quarter of the stray
            // needs chords half as long.
            const std::vector<Point3d> finer = [&] {
                const ScopedValue quarter(canvas.context().curveScale, 4 / tolerance);
                return points(spline, 0);
            }();
            // Within the tolerance, and not much finer than it needs.
            const double stray = strayOfChords<Point3d>(chords, curve);
            EXPECT_LE(stray, tolerance);
            EXPECT_GT(stray, tolerance / 8);
            // A quarter of the tolerance takes about twice as many.
            EXPECT_GT(finer.size(), chords.size() * 1.5) << chords.size();
        }
    }
}

TEST_F(Spline, HasTenSegmentsASpanWhereThereIsNoPicture) {
    canvas.context().curveScale = 1e6;
    const ScopedValue measuring(canvas.context().measuringOnly, true);
    EXPECT_EQ(points(arch(), 0).size(), 11U);
}

TEST_F(Spline, AHostileSizeGetsBoundedSegments) {
    SplineBody huge = arch();
    // The coordinates stay finite at 8e300, but their squares overflow to infinity.
    for (Point3d& point : huge.controlPoints)
        point = point * 1e300;
    // These are 199,998 spans, which at 1024 segments each would come to over 200 million points.
    SplineBody many{.degree = 2};
    for (int i = 0; i < 200'000; ++i)
        many.controlPoints.push_back({1e6 * (i % 2), 1e6 * (i % 3), 0});
    for (const double scale : {1e9, std::numeric_limits<double>::infinity(), double{NAN}}) {
        canvas.context().curveScale = scale;
        EXPECT_LE(points(huge, 0).size(), 1025U) << scale;
        EXPECT_LE(points(many, 0).size(), 65536U + 2 * many.controlPoints.size()) << scale;
    }
}

TEST_F(Spline, DrawsNothingWhereItIsNotDefined) {
    std::vector<SplineBody> broken(7, arch());
    broken[0].degree = 0;
    broken[1].degree = -1;
    broken[2].degree = 32767;
    broken[3].knots.resize(5);
    broken[4].controlPoints.assign(4, {1, 1, 1});
    broken[5].flags = SplineFlag::Rational;
    // With no weight at all, a rational point would be 0 / 0.
    broken[5].weights.assign(4, 0);
    broken[6] = {.fitPoints = {{1, 1, 1}, {1, 1, 1}}};
    for (const SplineBody& spline : broken) {
        // Drawing nothing still counts as success. The canvas is not cleared in between, so the
        // first index reported is the one to look at.
        EXPECT_TRUE(drawSpline(canvas.entity(), spline));
        EXPECT_EQ(canvas.strokes.size(), 0U) << &spline - broken.data();
    }
}

TEST_F(Spline, DoesNotBridgeABreak) {
    // The knot 1 occurs three times, once more than the degree, so the curve breaks there. Its
    // pieces run from 0 to 2 and from 7 to 9, 4 units in all; a bridge would add 5.
    drawSpline(canvas.entity(),
               {.degree = 2,
                .knots = {0, 0, 0, 1, 1, 1, 2, 2, 2},
                .controlPoints = {{0, 0}, {1, 0}, {2, 0}, {7, 0}, {8, 0}, {9, 0}}});
    EXPECT_NEAR(canvas.strokedLength(), 4, 0.01);
}

TEST_F(Spline, ItsLinetypeRunsOnAcrossTheSegments) {
    LinetypeRecord dashed{.patternLength = 4, .dashes = {{2}, {-2}}};
    // The line is cut into 40 segments of length 1. If the pattern began anew at each, they would
    // all fall within the first dash and 40 units would be stroked instead of 20.
    drawSpline(canvas.line().withLinetype({&dashed}), {.fitPoints = {{0, 0}, {40, 0}}}, 40);
    EXPECT_NEAR(canvas.strokedLength(), 20, 0.05);
}

}  // namespace
}  // namespace vexal::test
