// Vectors, points, matrices, boxes and the tolerances that they read.
#include "geometry/random_shapes.h"

namespace vexal::test {
namespace {

// normalize() returns the former length even when the vector is too short and is left as it was,
// so callers can test the result. Snapping moves only components within the tolerance of 0, 1 or
// -1.
TEST(GeometryVector, NormalizesAllButTheVanishing) {
    aVector v(3, 4, 0);
    EXPECT_EQ(v.normalize(), 5);
    EXPECT_THAT(v, IsAt(0.6, 0.8, 0));
    aVector tiny(1e-7, 0, 0);
    EXPECT_DOUBLE_EQ(tiny.normalize(), 1e-7);
    EXPECT_EQ(tiny.x, 1e-7);

    EXPECT_TRUE(xAxis.isParallelTo({-2, 0, 0}));
    EXPECT_FALSE(xAxis.isParallelTo({1, 0.01, 0}));
    aVector rough(0.0004, -0.9995, 0.5);
    rough.snapComponents(1e-3);
    EXPECT_EQ(rough, aVector(0, -1, 0.5));
}

// The smallest component becomes 0 and the other two swap with one sign changed, so the result
// cannot vanish for a nonzero vector. The second argument of makeOrthonormalFrame fixes w, while
// the first only guides u and may be parallel to it.
TEST(GeometryVector, CompletesAFrame) {
    EXPECT_EQ(aVector(1, 2, 3).perpendicular(), aVector(0, -3, 2));
    EXPECT_EQ(aVector(3, 1, 2).perpendicular(), aVector(2, 0, -3));
    EXPECT_EQ(aVector(3, 2, 1).perpendicular(), aVector(2, -3, 0));
    EXPECT_EQ(zAxis.perpendicular(), xAxis);

    const Frame frame = makeOrthonormalFrame({1, 0, 5}, {0, 0, 2});
    EXPECT_THAT((std::array{frame.u, frame.v, frame.w}), ElementsAre(xAxis, yAxis, zAxis));
    const Frame free = makeOrthonormalFrame({1, 2, 3}, {2, 4, 6});
    EXPECT_THAT(cross(free.u, free.v), IsWithin(1e-12, directionOf({1, 2, 3})));
    EXPECT_EQ(makeOrthonormalFrame(yAxis, zeroVector).u, xAxis);
}

TEST(GeometryPoint, IndexesPrintsAndCoincides) {
    EXPECT_EQ(aPoint(4, 5, 6)[-1], 1);
    EXPECT_EQ(aVector(4, 5, 6)[-1], 0);
    EXPECT_EQ(aHPoint(4, 5, 6, 7)[-1], 7);
    EXPECT_EQ(printed(aPoint(1, 0.5, 1e7)) + printed(aHPoint()), "(1,0.5,1e+07)(0,0,0,1)");
    EXPECT_EQ(aPoint(sFloatHPoint{2, 4, 6, 2}), aPoint(1, 2, 3));
    EXPECT_EQ(aPoint(sFloatHPoint{2, 4, 6, 0}), aPoint(2, 4, 6));

    // The second point lies within 1e-6 of the first and is skipped; the last is left out because
    // the list already holds its limit of 2.
    std::vector<aPoint> points;
    for (const double x : {0.0, 0.5e-6, 2e-6, 1.0})
        addUniquePoint({x, 0, 0}, points, 2);
    EXPECT_THAT(points, ElementsAre(originPoint, aPoint(2e-6, 0, 0)));
}

// Axes need not be unit length, and a zero axis gives the identity. About the centre (1, 1, 0),
// the point (2, 1, 0) has offset (1, 0, 0), which turns to (0, 1, 0) and lands on (1, 2, 0).
// Vectors ignore the centre.
TEST(GeometryMatrix, RotatesAboutAnAxisAndACentre) {
    const aMatrix3x3 quarter(PiOver2, {0, 0, 3});
    EXPECT_THAT(quarter * xAxis, IsAt(0, 1, 0));
    EXPECT_THAT(aMatrix3x3(TwoPi / 3, {1, 1, 1}) * yAxis, IsAt(0, 0, 1));
    EXPECT_EQ(aMatrix3x3(1, zeroVector).elements, identityMatrix3x3.elements);

    const aMatrix4x4 turn(quarter, {1, 1, 0});
    EXPECT_THAT(turn.transformPoint({2, 1, 0}), IsAt(1, 2, 0));
    EXPECT_THAT(turn.transformVector(xAxis), IsAt(0, 1, 0));
    aMatrix4x4 halving;
    halving.elements[15] = 2;
    EXPECT_EQ(halving.transformPoint({2, 4, 6}), aPoint(1, 2, 3));
}

// extend() changes the box itself, so the later checks see the grown one. Its sides are 1, 2 and
// 2, and 1 + 4 + 4 = 9.
TEST(GeometryBox, GrowsAndCountsTouchingAsOverlap) {
    aBoundingBox box({1, 1, 1});
    EXPECT_EQ(box.extend({2, 3, 3}).diagonalLengthSquared(), 9);
    EXPECT_TRUE(box.overlaps({}));
    EXPECT_FALSE(box.contains({1, 1, 3.1}));
}

// The guards need names, since an unnamed one would restore the tolerances at once. Negative
// values change nothing, so 5e-6 still coincides under the widened 1e-5.
TEST(GeometryTolerances, ComeBackAfterWidening) {
    {
        const ScopedTolerances wide = widenTolerances(10);
        aPoint::setCoincTol(-1);
        const ScopedTolerances ignored = widenTolerances(-2);
        EXPECT_TRUE(originPoint.isCoincident({5e-6, 0, 0}));
        EXPECT_DOUBLE_EQ(BasicDistanceSquaredTol, 0.002);
        EXPECT_EQ(BasicAngleTol, 0.001);
    }
    EXPECT_EQ(aPoint::getCoincTol(), 1e-6);
    EXPECT_EQ(BasicDistanceTol, 1e-6);
}

// A tolerance of 4 exceeds the length of any unit vector and the arc's middle weight of about
// 0.707, so neither may be judged against it.
TEST(GeometryTolerances, OfALargeModelLeaveDirectionsAndWeightsAlone) {
    const ScopedTolerances large({.distance = 4, .coincidence = 4});
    const c_Circle circle(originPoint, yAxis, xAxis, 5000);
    EXPECT_EQ(circle.getNormal(), xAxis);
    EXPECT_EQ(c_Line(originPoint, yAxis).getDirection(), yAxis);
    EXPECT_THAT(*c_ArcNURBSCurve(circle, 0, PiOver2).getControlPoint(1), IsAt(0, 5000, 5000, 0.01));
}

}  // namespace
}  // namespace vexal::test
