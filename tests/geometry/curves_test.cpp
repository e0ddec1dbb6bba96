// Lines, conics and the exact arcs made of them.
#include "geometry/random_shapes.h"

namespace vexal::test {
namespace {

const c_Circle UNIT_CIRCLE(originPoint, xAxis, zAxis, 1);

TEST(Line, ProjectsAndCompares) {
    // A vector as short as 1e-9 gives no direction, so the line falls back to the z axis.
    EXPECT_EQ(c_Line(originPoint, {1e-9, 0, 0}).getDirection(), zAxis);
    EXPECT_THAT(c_Line(originPoint, {0, 3, 4}).getDirection(), IsAt(0, 0.6, 0.8));

    const c_Line line({1, 2, 3}, xAxis);
    EXPECT_EQ(line.getParameterOf({5, 7, 3}), 4);
    EXPECT_EQ(line.projectPoint({5, 7, 3}), aPoint(5, 2, 3));
    EXPECT_TRUE(line.contains({5, 2, 3}));
    EXPECT_FALSE(line.contains({5, 7, 3}));
    EXPECT_TRUE(line.isEqual(c_Line({9, 2, 3}, -xAxis)));
    EXPECT_FALSE(line.isEqual(c_Line({9, 2, 4}, xAxis)));
    EXPECT_FALSE(line.isEqual(UNIT_CIRCLE));
    // Bounds must ascend: 3 to 1 holds nothing, even with the sense false.
    EXPECT_TRUE(line.paramInInterval(2, 1, 3, false));
    EXPECT_FALSE(line.paramInInterval(2, 3, 1, false));
}

TEST(Line, SegmentsMeetOnlyBetweenTheirEnds) {
    const Segment base{originPoint, {2, 0, 0}};
    // After the crossing at (1,0,0) come four misses: past the end at x 3, starting above the
    // base, parallel to it, and passing over it at z 1.
    EXPECT_EQ(segmentsIntersect(base, {{1, -1, 0}, {1, 1, 0}}), xUnitPoint);
    EXPECT_FALSE(segmentsIntersect(base, {{3, -1, 0}, {3, 1, 0}}));
    EXPECT_FALSE(segmentsIntersect(base, {{1, 1, 0}, {1, 2, 0}}));
    EXPECT_FALSE(segmentsIntersect(base, {{0, 1, 0}, {2, 1, 0}}));
    EXPECT_FALSE(segmentsIntersect(base, {{1, -1, 1}, {1, 1, 1}}));
}

TEST(Curve, SaysWhatItCannotDo) {
    Overheard errors(std::cerr);
    c_Line line;
    EXPECT_EQ(UNIT_CIRCLE.clone(), nullptr);
    line.transform({});
    EXPECT_EQ(errors.take(),
              "Cannot clone instances of c_Circle\nCannot transform instances of c_Line\n");
}

TEST(Curve, Prints) {
    EXPECT_EQ(printed(c_Line()), "c_Line( (0,0,0) , (0,0,1) )");
    EXPECT_EQ(printed(UNIT_CIRCLE),
              "c_Circle( C=(0,0,0) , u=(1,0,0) , v=(0,1,0) , w=(0,0,1) , r=1 )");
    EXPECT_EQ(printed(c_Ellipse()), "c_Ellipse( (0,0,0) , (1,0,0) , (0,1,0) , (0,0,1) , 1.5 , 1 )");
    // The 0.1 has passed through a float, 0.100000001490116, and shows it at 14 digits; the Bezier
    // curve below keeps 1/3 as a double.
    EXPECT_EQ(printed(c_NURBSCurve(originPoint, {0.1, 0, 0})),
              "c_NURBSCurve 2 2\n\t0 0 0 1 \n\t0.10000000149012 0 0 1 \n\t0 0 1 1 \n");
    EXPECT_EQ(printed(c_RatBezierCurve({{}, {1.0 / 3, 0, 0, 1}})),
              "c_RatBezierCurve 1\n(0,0,0,1)\n(0.3333333333333,0,0,1)\n");
}

TEST(Conic, MendsItsRadii) {
    // The larger radius has to come first, so the axes swap: angle zero moves to (0,2,0) and the
    // normal flips, since y cross x is -z.
    const c_Ellipse upright(originPoint, xAxis, zAxis, 1, 2);
    EXPECT_EQ(upright.getPointAt(0), aPoint(0, 2, 0));
    EXPECT_EQ(upright.getNormal(), -zAxis);
    EXPECT_TRUE(c_Ellipse(originPoint, xAxis, zAxis, 0, 0).isEqual(c_Ellipse()));
    EXPECT_FALSE(upright.isEqual(c_Ellipse(originPoint, xAxis, zAxis, 2, 1)));
    // A radius of -3 is replaced by 1, not by 3, and the opposite normal still counts as equal.
    EXPECT_TRUE(c_Circle(originPoint, -zAxis, -3).isEqual(UNIT_CIRCLE));
}

TEST(Conic, LocatesPoints) {
    EXPECT_DOUBLE_EQ(UNIT_CIRCLE.getParameterOf({0, 5, 0}), PiOver2);
    EXPECT_EQ(UNIT_CIRCLE.projectPoint({0, 5, 0}), yUnitPoint);
    EXPECT_EQ(UNIT_CIRCLE.projectPoint(originPoint), originPoint);
    // This point is at distance 1 from the centre but 1e-3 out of the plane, so checking the
    // distance alone isn't enough.
    EXPECT_FALSE(UNIT_CIRCLE.contains({std::sqrt(1 - 1e-6), 0, 1e-3}));
    EXPECT_FALSE(c_Ellipse().contains({1, 0, 0}));
}

TEST(Conic, AnArcMayPassTheSeam) {
    for (const bool sense : {true, false}) {
        // From 2.5 to -2.5 the true sense crosses pi and takes in 3; the false sense goes through
        // 0 instead.
        EXPECT_EQ(UNIT_CIRCLE.paramInInterval(3, 2.5, -2.5, sense), sense);
        EXPECT_EQ(UNIT_CIRCLE.paramInInterval(0, 2.5, -2.5, sense), !sense);
        // Ends this close, 0.0005 apart on the unit circle, count as a full turn, so even -2 is
        // inside.
        EXPECT_TRUE(UNIT_CIRCLE.paramInInterval(-2, 1, 1.0005, sense));
    }
    // On a large ellipse the same angle is a real arc.
    EXPECT_FALSE(c_Ellipse(originPoint, xAxis, zAxis, 100, 1).paramInInterval(-2, 1, 1.0005, true));
}

TEST(Conic, IsCutIntoChords) {
    const std::vector<aPoint> turn = UNIT_CIRCLE.tessellate({.tolerance = 0.01, .maxCount = 100});
    // The 23 points make 22 chords, with the seam point at angle pi both first and last.
    ASSERT_THAT(turn, SizeIs(23));
    EXPECT_THAT(turn.front(), IsAt(-1, 0, 0));
    EXPECT_THAT(turn.back(), IsAt(-1, 0, 0));
    // With true the arc runs backwards from 0 to the quarter turn, through 270 degrees, so its
    // middle is at -135 degrees. A tolerance wider than the circle still leaves that middle point.
    EXPECT_THAT(
        UNIT_CIRCLE.tessellate({5, 100, true, AngleRange{0, PiOver2}}),
        ElementsAre(IsAt(1, 0, 0), IsAt(-std::sqrt(0.5), -std::sqrt(0.5), 0), IsAt(0, 1, 0)));
    EXPECT_THAT(UNIT_CIRCLE.tessellate({1e-5, 4, false, AngleRange{1e308, std::nan("")}}),
                SizeIs(4));
}

TEST(Conic, InvertsItsPointsAndRunsAlongItsTangents) {
    Dice dice;
    for (int trial = 0; trial < 300; ++trial) {
        const c_Circle circle = dice.circle();
        const c_Ellipse ellipse = dice.ellipse();
        for (const c_Conic* conic : {asConic(circle), asConic(ellipse)}) {
            const double t = dice.angle();
            const aPoint p = conic->getPointAt(t);
            ASSERT_NEAR(conic->getParameterOf(p), t, 1e-9);
            ASSERT_TRUE(conic->contains(p));
            // The chord over a step of 1e-7 approximates the derivative, so the tangent must point
            // towards growing angles.
            ASSERT_THAT(conic->tangentAt(p),
                        IsWithin(1e-5, directionOf(conic->getPointAt(t + 1e-7) - p)));
        }
    }
}

TEST(Arc, HasASpanForEachQuarterTurn) {
    const c_ArcNURBSCurve quarter(UNIT_CIRCLE, 0, PiOver2);
    // The middle control point is the corner where the end tangents meet, and its weight is the
    // cosine of 45 degrees.
    EXPECT_THAT(*quarter.getControlPoint(1), IsAt(1, 1, 0));
    EXPECT_NEAR(quarter.getControlPoints()[1].w, std::sqrt(0.5), 1e-7);
    EXPECT_THAT(quarter.getKnots(), ::testing::ElementsAreArray({0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(quarter.getParameterOf({-1, 0, 0}), c_ArcNURBSCurve::NO_PARAMETER);

    const c_ArcNURBSCurve whole(UNIT_CIRCLE, 0, 0);
    // Equal angles mean a whole turn: four spans joined by double knots. The point at 135 of 360
    // degrees therefore has parameter 0.375.
    EXPECT_THAT(whole.getKnots(), ElementsAre(0, 0, 0, .25, .25, .5, .5, .75, .75, 1, 1, 1));
    EXPECT_NEAR(whole.getParameterOf({-std::sqrt(0.5), std::sqrt(0.5), 0}), 0.375, 1e-6);
    EXPECT_TRUE(whole.isClosed());

    const c_ArcNURBSCurve half(c_Ellipse(originPoint, xAxis, zAxis, 2, 1), 0, Pi);
    EXPECT_EQ(half.getNumberCtlPts(), 5);
    EXPECT_THAT(*half.getControlPoint(1), IsAt(2, 1, 0));
    // An arc has two control points per span plus one: two spans give 5, and a hair over half a
    // turn needs a third span, giving 7.
    EXPECT_EQ(c_ArcNURBSCurve(UNIT_CIRCLE, 0, Pi + 1e-9).getNumberCtlPts(), 7);
}

TEST(Arc, CopesWithAnyAngles) {
    EXPECT_FALSE(c_ArcNURBSCurve(UNIT_CIRCLE, 1, 1 + 1e-5).isEmpty());
    EXPECT_TRUE(c_ArcNURBSCurve(UNIT_CIRCLE, 0, 1e300).isClosed());
    EXPECT_FALSE(c_ArcNURBSCurve(UNIT_CIRCLE, 1e300, 0).isEmpty());
    for (const double end : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        const c_ArcNURBSCurve arc(UNIT_CIRCLE, 0, end);
        EXPECT_TRUE(arc.isEmpty());
        EXPECT_EQ(arc.getParameterOf(xUnitPoint), c_ArcNURBSCurve::NO_PARAMETER);
    }
}

TEST(Arc, LiesOnItsConicAndInvertsItsPointsWhereverItIsMoved) {
    Dice dice;
    for (int trial = 0; trial < 300; ++trial) {
        c_Ellipse ellipse = dice.ellipse();
        const double start = dice.between(-10, 10);
        // A sweep of at most 6.2 stays below the full turn of about 6.283, so the arc is open and
        // its two ends keep separate parameters.
        const double end = start + dice.between(0.2, 6.2);
        c_ArcNURBSCurve arc(ellipse, start, end);
        const aMatrix4x4 turn(aMatrix3x3{dice.angle(), dice.direction()}, xUnitPoint);
        arc.transform(turn);
        ellipse.transform(turn);
        ASSERT_THAT(arc.getPointAt(1), IsWithin(1e-5, ellipse.getPointAt(end)));
        for (const double t : {0.0, dice.between(0, 1), 1.0}) {
            const aPoint p = arc.getPointAt(t);
            ASSERT_THAT(ellipse.projectPoint(p), IsWithin(1e-5, p));
            ASSERT_NEAR(arc.getParameterOf(p), t, 1e-5);
        }
    }
}

}  // namespace
}  // namespace vexal::test
