// B-spline bases, NURBS curves and surfaces, and Bézier pieces.
#include "geometry/gl_device.h"
#include "geometry/intersect/intersection.h"
#include "geometry/random_shapes.h"
#include "geometry/surfaces/plane.h"

namespace vexal::test {
namespace {

using Knots = std::vector<float>;

// A drawing device that stores its input. `samples` is the density it reports to the tessellator
// and must be set before drawing.
struct RecordingDevice : aGLDevice {
    void begin(PrimitiveMode mode) override { strips += mode == PrimitiveMode::Strip; }
    void vertex3d(double x, double y, double z) override { vertices.emplace_back(x, y, z); }
    int samplesPerSpan() const override { return samples; }

    int samples = 0;
    int strips = 0;
    std::vector<aPoint> vertices;
};

// Also checks that a curve is drawn as one unbroken strip, and that no strip is begun when there
// are no vertices.
std::vector<aPoint> drawn(const c_NURBSCurve& curve, int samples) {
    RecordingDevice device;
    device.samples = samples;
    tessellateNURBSCurve(device, curve);
    EXPECT_EQ(device.strips, device.vertices.empty() ? 0 : 1);
    return device.vertices;
}

const std::vector<aPoint> ZIGZAG{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
// The corners of the surface z = xy, with x running fastest and all weights 1. The four points
// share no plane, which the planarity test relies on.
const std::vector<sFloatHPoint> SADDLE{{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 1, 1}};
// Clamped knots for two control points of order 2, with the parameter running from 0 to 1.
const Knots LINEAR{0, 0, 1, 1};

TEST(Basis, FindsSpansAndValues) {
    const c_BSplineBasisFcns basis(3, 3, Knots{0, 0, 0, 1, 2, 2, 2});
    // A value on an inner knot belongs to the span that starts there, so 1 gives span 3. The end
    // value 2 stays in the last span that has any length, and so does a value a hair beyond it.
    // Values further out and NaN give -1.
    const std::pair<double, int> spans[] = {
        {0, 2},     {1, 3},        {2, 3},    {0.999999, 3},
        {-0.1, -1}, {2.000001, 3}, {2.1, -1}, {std::nan(""), -1}};
    for (const auto& [x, span] : spans)
        EXPECT_EQ(basis.findSpan(x), span) << x;

    std::array<double, 3> values{};
    EXPECT_EQ(basis.Evaluate(0.5, values), 2);
    // The three values are 0.5² = 0.25, 0.625 and 0.5² / 2 = 0.125, and they add up to 1.
    EXPECT_THAT(values, ElementsAre(0.25, 0.625, 0.125));
    EXPECT_EQ(basis.knotMultiplicity(2), 3);
    // Knots are matched with a tolerance: 1.0005 still counts as the knot 1.
    EXPECT_EQ(basis.knotMultiplicity(1.0005), 1);
    // There are seven knots, so index 7 is past the end and gives this marker value.
    EXPECT_EQ(basis.getKnot(7), -9999);
    EXPECT_THAT(c_BSplineBasisFcns(basis, 1).getKnots(), ElementsAre(0, 0, 0, 1, 1, 2, 2, 2));

    Overheard errors(std::cerr);
    // An empty output span is refused with -1 and a warning instead of being written to.
    EXPECT_EQ(basis.Evaluate(0.5, {}), -1);
    EXPECT_EQ(errors.take(), "*** Warning: c_BSplineBasisFcns::Evaluate: N is NULL.\n");
}

TEST(NurbsCurve, FindsTheFootOfAPoint) {
    const c_NURBSCurve segment(originPoint, {2, 0, 0});
    EXPECT_EQ(segment.getPointAt(0.5), xUnitPoint);
    // A parameter outside the curve gives a default point.
    EXPECT_EQ(segment.getHPointAt(1.5), aHPoint());
    EXPECT_EQ(segment.try_getParameterOf({1.5, 3, 0}, 100).code, CurveInversion::Code::AtFootPoint);
    EXPECT_NEAR(segment.getParameterOf({1.5, 3, 0}), 0.75, 1e-12);
    // Past the end the nearest parameter is the end itself, so a result of 1 does not show that
    // the point is on the curve; contains does.
    EXPECT_EQ(segment.getParameterOf({5, 0, 0}), 1);
    EXPECT_FALSE(segment.contains({5, 0, 0}));
    EXPECT_FALSE(segment.isValidParameter(1.0000001));
    EXPECT_TRUE(segment.paramInInterval(0.5, 1, 0, false));

    // A curve that is empty or shrunk to one point has no meaningful parameter. The results lie
    // far outside 0 to 1, so a caller can tell them from a real one.
    EXPECT_EQ(c_NURBSCurve().getParameterOf(xUnitPoint), 10);
    EXPECT_EQ(c_NURBSCurve(originPoint, originPoint).getParameterOf(xUnitPoint), 2 * 20);
    // Just short of the seam of a closed curve, the nearest sample is on the other side of it.
    const c_NURBSCurve ring = c_ArcNURBSCurve(c_Ellipse(), 0, TwoPi);
    EXPECT_NEAR(ring.getParameterOf(ring.getPointAt(0.999)), 0.999, 1e-6);
}

TEST(NurbsCurve, InvertsItsPointsAtAnySize) {
    Dice dice;
    for (int trial = 0; trial < 2000; ++trial) {
        const double size = std::pow(10, dice.between(-4, 3));
        // Keeps the tolerance at a millionth of the curve's size, from 1e-4 up to 1000, so each
        // size is judged equally strictly.
        const ScopedTolerances scaled({.coincidence = 1e-6 * size});
        const c_NURBSCurve curve = dice.spline(size);
        const double t = dice.between(0, 1);
        ASSERT_NEAR(curve.getParameterOf(curve.getPointAt(t)), t, 1e-4) << trial;
    }
}

TEST(NurbsCurve, InvertsThePointsOfATightCoil) {
    std::vector<aPoint> polygon;
    // Eight points to a turn, each 0.02 higher, put neighbouring turns only 0.16 apart. A search
    // that starts from too coarse a sample settles on the wrong turn.
    for (int i = 0; i < 240; ++i)
        polygon.emplace_back(std::cos(i * PiOver4), std::sin(i * PiOver4), i * 0.02);
    const c_NURBSCurve coil = splineThrough(polygon, 4);
    for (double t = 0.003; t < 1; t += 0.01)
        ASSERT_NEAR(coil.getParameterOf(coil.getPointAt(t)), t, 1e-6);
}

TEST(NurbsCurve, EachDerivativeIsTheSlopeOfTheOneBefore) {
    constexpr double STEP = 1e-7;
    Dice dice;
    for (int trial = 0; trial < 200; ++trial) {
        const c_NURBSCurve curve = dice.spline();
        // Staying away from the ends keeps t + STEP inside the curve.
        const double t = dice.between(0.01, 0.99);
        const auto here = curve.derivatives(t, 4).value();
        const auto ahead = curve.derivatives(t + STEP, 4).value();
        ASSERT_THAT(here[0], IsWithin(1e-12, curve.getPointAt(t)));
        // Entry 0 is the point itself and entry j the j-th derivative. The allowance grows with
        // the derivative, as the error of the difference quotient does.
        for (std::size_t j = 1; j <= 4; ++j) {
            ASSERT_THAT((ahead[j - 1] - here[j - 1]) / STEP,
                        IsWithin(1e-4 * (1 + here[j].length()), here[j]));
        }
        // Orders outside 1 to 4 and a parameter off the curve give no result.
        ASSERT_FALSE(curve.derivatives(t, 0) || curve.derivatives(t, 5) || curve.derivatives(2, 1));
    }
}

TEST(NurbsCurve, KeepsItsShapeUnderKnotInsertionAndInBezierPieces) {
    Dice dice;
    for (int trial = 0; trial < 300; ++trial) {
        const c_NURBSCurve curve = dice.spline();
        // Only these indices are spans of the curve's own parameter range; the knots outside them
        // serve the ends.
        const int span = dice.upTo(curve.getOrder() - 1, curve.getNumberCtlPts() - 1);
        const float from = curve.getBasis().getKnot(span);
        const float to = curve.getBasis().getKnot(span + 1);
        // Three insertions in a row: a random knot, then both ends of the chosen span. Each adds
        // one control point and must leave the shape alone.
        const c_NURBSCurve refined({{curve, static_cast<float>(dice.between(0, 1))}, from}, to);
        ASSERT_EQ(refined.getNumberCtlPts(), curve.getNumberCtlPts() + 3);

        const c_RatBezierCurve piece = curve.getBezierSegment(span).value();
        for (double s = 0; s <= 1; s += 0.125) {
            ASSERT_THAT(refined.getPointAt(s), IsWithin(1e-5, curve.getPointAt(s)));
            // The piece has its own parameter from 0 to 1, which is mapped onto the span. Widening
            // `to` first makes the subtraction a double one.
            const aPoint p = curve.getPointAt(from + s * (double{to} - from));
            ASSERT_THAT(piece.getPointAt(s), IsWithin(1e-9, p));
            ASSERT_TRUE(curve.spanBoundingBox(span).overlaps(aBoundingBox(p), 1e-9));
        }
    }
    EXPECT_FALSE(c_ArcNURBSCurve(c_Ellipse(), 0, Pi).getBezierSegment(3));
}

TEST(NurbsCurve, IsDrawnFromEndToEnd) {
    const std::vector<aPoint> cubic = drawn(splineThrough(ZIGZAG, 4), 10);
    // These exact counts pin down how the tessellator turns samplesPerSpan into steps, so a change
    // to that rule must change them too.
    ASSERT_THAT(cubic, SizeIs(41));
    EXPECT_EQ(cubic.front(), ZIGZAG.front());
    EXPECT_THAT(cubic.back(), IsAt(4, 0, 0, 1e-12));
    EXPECT_THAT(drawn(splineThrough(ZIGZAG, 3), 10), SizeIs(21));
    EXPECT_THAT(drawn(splineThrough(ZIGZAG, 3), -1), SizeIs(13));
    EXPECT_THAT(drawn(splineThrough(ZIGZAG, 4), 0), SizeIs(17));
    EXPECT_THAT(drawn(splineThrough(ZIGZAG, 2), 10), SizeIs(9));
    // A density of -1 draws nothing at order 4, although it gives 13 vertices at order 3 above.
    EXPECT_THAT(drawn(splineThrough(ZIGZAG, 4), -1), IsEmpty());
    // Parentheses, not braces: seven knots that all equal 1, which leave no parameter range to
    // draw.
    EXPECT_THAT(drawn({SADDLE, Knots(7, 1)}, 10), IsEmpty());
    // Knots that are not repeated at the ends: the curve starts halfway along the first leg.
    EXPECT_THAT(drawn({SADDLE, Knots{0, 1, 2, 3, 4, 5, 6}}, 10).front(), IsAt(0.5, 0, 0));
}

TEST(NurbsCurve, FitsAPlaneThroughThreePointsThatSpanIt) {
    // The first four points are in one line, so the plane can only be found by looking on to the
    // last one. `bend` starts at the third point, and its three points span the plane at once.
    const std::vector<aPoint> hook{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {3, 1, 2}};
    const std::vector<aPoint> bend(hook.begin() + 2, hook.end());
    for (const auto& polygon : {hook, bend})
        EXPECT_TRUE(splineThrough(polygon, 3).isPlanar().value().getNormal().isParallelTo(yAxis));
    EXPECT_FALSE(c_NURBSCurve(SADDLE, clampedKnots(4, 3)).isPlanar());
}

TEST(Nurbs, IsEmptyWhenItsNumbersDoNotFit) {
    const float nan = std::nanf("");
    // For four control points these are, in turn, no knots, too few, a decreasing pair, a NaN, and
    // a set made for five points.
    for (const Knots& knots : {Knots{}, Knots{0, 0, 1, 1}, Knots{0, 0, 2, 1, 3, 3},
                               Knots{0, 0, nan, 1, 1, 1}, clampedKnots(5, 4)}) {
        const c_NURBSCurve curve(SADDLE, knots);
        EXPECT_TRUE(curve.isEmpty());
        EXPECT_EQ(curve.getNumberCtlPts(), 0);
        EXPECT_THAT(drawn(curve, 10), IsEmpty());
    }
    // 1e308 is a valid double but too large for the float control points.
    EXPECT_TRUE(c_NURBSCurve(originPoint, {1e308, 0, 0}).isEmpty());
    // Four points in two rows need a count of 2. With the largest int, count times 2 does not even
    // fit in an int.
    for (const int count : {-1, 0, 1, 3, 2147483647})
        EXPECT_TRUE(c_NURBSSurface(SADDLE, count, 2, LINEAR, LINEAR).isEmpty());

    const c_NURBSSurface surface(SADDLE, 2, 2, LINEAR, Knots{0, 1});
    EXPECT_EQ(surface.getParametersOf(xUnitPoint).u, 10);
    EXPECT_EQ(surface.normalAt(xUnitPoint), zeroVector);
}

// What this catches is a hang, or a report of the sanitizers.
TEST(Nurbs, SurvivesHostileNumbers) {
    // Zeros and ones appear twice to make repeated knots and zero weights frequent. The last two
    // values are close to the largest and the smallest that a float can hold.
    constexpr std::array<float, 9> VALUES{0, 0, 1, 1, -1, 2, 32767, 3e38F, 1e-44F};
    Dice dice;
    const auto pick = [&] { return VALUES[static_cast<std::size_t>(dice.upTo(0, 8))]; };
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<sFloatHPoint> points(static_cast<std::size_t>(dice.upTo(2, 4)));
        std::ranges::generate(points, [&] { return sFloatHPoint{pick(), pick(), pick(), pick()}; });
        Knots knots(points.size() + static_cast<std::size_t>(dice.upTo(1, 3)));
        std::ranges::generate(knots, pick);
        // Sorting keeps the knots from being rejected merely for their order, so more of the
        // curves reach the numeric code.
        std::ranges::sort(knots);

        // The outer constructor inserts a knot, which may well lie outside the curve's range or
        // repeat an existing one.
        const c_NURBSCurve curve(c_NURBSCurve(points, knots), pick());
        const aPoint p(pick(), pick(), trial % 10 == 0 ? std::nan("") : 0);
        drawn(curve, 10);
        curve.tangentAt(p);
        EXPECT_LE(c_IntersectionResult(curve, c_Line(p, xAxis)).numberOfItems(), 20);
        EXPECT_LE(c_IntersectionResult(curve, c_Circle(p, yAxis, pick())).numberOfItems(), 20);
        if (trial % 20 == 0) {
            EXPECT_LE(curve.intersect(curve, 5).size(), 5U);
            // The same points forwards and then backwards form the two rows of a surface net.
            std::vector<sFloatHPoint> net = points;
            net.insert(net.end(), points.rbegin(), points.rend());
            c_NURBSSurface(net, static_cast<int>(points.size()), 2, knots, LINEAR)
                .generateIsoCurvesThrough(p, 2);
        }
    }
}

TEST(Bezier, SplitsAndIntersects) {
    const c_RatBezierCurve arch({{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}});
    const auto [first, second] = arch.split(0.5);
    // Splitting averages neighbouring control points: (0, 0) and (1, 1) give (0.5, 0.5), and the
    // next round gives the shared point (1, 0.5).
    EXPECT_EQ(first.getControlPoint(1), aHPoint(0.5, 0.5, 0, 1));
    EXPECT_EQ(first.getControlPoint(2), aHPoint(1, 0.5, 0, 1));
    EXPECT_EQ(second.getControlPoint(1), aHPoint(1.5, 0.5, 0, 1));
    // An index past the last control point gives a default point.
    EXPECT_EQ(second.getControlPoint(3), aHPoint());
    EXPECT_NEAR(arch.getParameterOf({1, 0.5, 0}), 0.5, 1e-6);
    // The top of the arch is at y = 0.5, so the default tolerance accepts 0.002 and refuses 0.003.
    EXPECT_TRUE(arch.contains({1, 0.502, 0}));
    EXPECT_FALSE(arch.contains({1, 0.503, 0}));

    const auto level = [](double y) { return c_RatBezierCurve({{0, y, 0, 1}, {2, y, 0, 1}}); };
    // 2t(1 - t) = 0.25 gives t = (1 ± √0.5) / 2, and x = 2t.
    EXPECT_THAT(arch.intersect(level(0.25), 20),
                ElementsAre(IsAt(1 - std::sqrt(0.5), 0.25, 0), IsAt(1 + std::sqrt(0.5), 0.25, 0)));
    EXPECT_THAT(arch.intersect(level(0.501), 20), IsEmpty());
    EXPECT_THAT(arch.intersect(c_RatBezierCurve(), 20), IsEmpty());
    // The curve meets itself everywhere, so the second argument must cap the number of points.
    EXPECT_THAT(arch.intersect(arch, 7), SizeIs(::testing::Le(7)));
    EXPECT_THAT(level(1).intersect(level(1), 7), IsEmpty());
}

TEST(Bezier, EndsTheGameOnItsControlPolygonOrOnItsChord) {
    const c_RatBezierCurve arch({{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}});
    const c_RatBezierCurve post({{0.5, -1, 0, 1}, {0.5, 1, 0, 1}});
    std::vector<aPoint> points;
    arch.endGame(post, points, 20);
    // Adds to the same vector, so `points` holds the polygon's answer first and the chord's
    // second.
    arch.endGame(post, points, 20, EndGameStrategy::Chord);
    EXPECT_THAT(points, ElementsAre(IsAt(0.5, 0.5, 0), IsAt(0.5, 0, 0)));
}

TEST(WorkLimit, StopsADrawingHoweverMuchAnInnerLimitAllows) {
    const c_NURBSCurve curve = splineThrough(ZIGZAG, 4);
    {
        const ScopedWorkLimit outer(100);
        // The smaller outer limit stays in force, so drawing stops short of the 41 vertices. After
        // the block both limits are gone and the curve is complete again.
        const ScopedWorkLimit inner(1'000'000);
        EXPECT_THAT(drawn(curve, 10), SizeIs(::testing::Lt(41)));
    }
    EXPECT_THAT(drawn(curve, 10), SizeIs(41));
}

TEST(NurbsSurface, OfFourCorners) {
    const c_NURBSSurface saddle(SADDLE, 2, 2, LINEAR, LINEAR);
    EXPECT_EQ(saddle.getPointAt(0.5, 0.5), aPoint(0.5, 0.5, 0.25));
    // Parameters off the surface give the origin, which here is also a genuine corner.
    EXPECT_EQ(saddle.getPointAt(1.5, 0.5), originPoint);
    EXPECT_FALSE(saddle.getDerivativesAt(0.5, 0.5, 3));
    EXPECT_THAT(saddle.normalAt(originPoint), IsAt(0, 0, 1));
    // The net is printed with v running fastest, although the points were given with u running
    // fastest.
    EXPECT_EQ(printed(saddle), "c_NURBSSurface 1 1 2 2\n\t0 0 0 1 0 1 0 1 \n\t1 0 0 1 1 1 1 1 \n\t"
                               "0 0 1 1 \n0 0 1 1 \n");

    std::vector<aPoint> starts;
    for (const auto& curve : saddle.generateIsoCurves(2))
        starts.push_back(curve->getPointAt(0));
    // Two curves in each direction at thirds of the range, none on the border: first those that
    // start along the x edge, then those along the y edge.
    EXPECT_THAT(starts, ElementsAre(IsAt(1. / 3, 0, 0), IsAt(2. / 3, 0, 0), IsAt(0, 1. / 3, 0),
                                    IsAt(0, 2. / 3, 0)));
    EXPECT_THAT(saddle.generateIsoCurvesThrough(originPoint, 1), SizeIs(1));

    // (-y, -x, 1) is normal to z = xy, so this point is one unit straight above the surface point
    // at u = 0.25, v = 0.5, and that must be its foot.
    const aPoint above = aPoint(0.25, 0.5, 0.125) + directionOf({-0.5, -0.25, 1});
    EXPECT_THAT(saddle.getParametersOf(above),
                ::testing::FieldsAre(DoubleNear(0.25, 1e-6), DoubleNear(0.5, 1e-6)));
}

TEST(NurbsSurface, SearchesAcrossTheSeamOfATube) {
    const c_ArcNURBSCurve ring(c_Ellipse(), 0, TwoPi);
    std::vector<sFloatHPoint> net;
    // The control points are homogeneous, so the height has to be multiplied by the weight;
    // otherwise the upper rim would not be level.
    for (const float height : {0.F, 1.F}) {
        for (const sFloatHPoint& p : ring.getControlPoints())
            net.push_back({p.x, p.y, height * p.w, p.w});
    }
    const c_NURBSSurface tube(net, 9, 2, ring.getKnots(), LINEAR);
    EXPECT_TRUE(tube.isClosedU());
    EXPECT_FALSE(tube.isClosedV());
    // Just on either side of the seam the points are almost the same, but the parameters must not
    // jump to the other end.
    for (const double u : {0.001, 0.999})
        EXPECT_NEAR(tube.getParametersOf(tube.getPointAt(u, 0.5)).u, u, 1e-6);
}

TEST(NurbsSurface, InvertsItsPointsAndAgreesWithItsIsoCurves) {
    Dice dice;
    for (int trial = 0; trial < 60; ++trial) {
        const double size = std::pow(10, dice.between(-3, 2));
        const ScopedTolerances scaled({.coincidence = 1e-6 * size});
        const c_NURBSSurface surface = dice.patch(size);
        const double u = dice.between(0, 1);
        const double v = dice.between(0, 1);
        ASSERT_THAT(surface.getParametersOf(surface.getPointAt(u, v)),
                    ::testing::FieldsAre(DoubleNear(u, 1e-5), DoubleNear(v, 1e-5)));

        // The first index counts derivatives in u, the second those in v.
        const auto at = surface.getDerivativesAt(u, v, 2).value();
        // A curve at fixed v runs along u, so it must reproduce the surface's pure u derivatives,
        // and the other way round for the next one.
        const auto alongU = surface.isoCurveAtV(v).derivatives(u, 2).value();
        const auto alongV = surface.isoCurveAtU(u).derivatives(v, 2).value();
        for (std::size_t k = 0; k <= 2; ++k) {
            ASSERT_THAT(at[k][0], IsWithin(1e-3 * size, alongU[k]));
            ASSERT_THAT(at[0][k], IsWithin(1e-3 * size, alongV[k]));
        }
        // The mixed derivative has no curve to compare with, so it is checked as the change of the
        // u derivative over a small step in v.
        const aVector further = surface.getDerivativesAt(u, v + 1e-7, 1).value()[1][0];
        ASSERT_THAT(at[1][1], IsWithin(1e-3 * size, (further - at[1][0]) / 1e-7));
    }
}

}  // namespace
}  // namespace vexal::test
