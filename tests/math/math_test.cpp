/*
 * Pins down the numeric helpers with small cases that can be worked out by hand: saturating casts,
 * angles, matrices, vectors, circles and the colour table. Many cases sit on the edge of a range
 * or on degenerate input, where a rewritten formula would first go astray.
 */
#include "math/angles.h"
#include "math/matrix.h"
#include "math/palette.h"
#include "support/geometry.h"

namespace vexal::test {
namespace {

TEST(Numbers, SaturateStopsAtTheEndsOfTheRange) {
    // The fraction is cut off towards zero, not rounded; NaN, which has no nearest end, becomes 0.
    EXPECT_EQ(saturate<int>(-2.9), -2);
    EXPECT_EQ(saturate<int>(1e308), 2147483647);
    EXPECT_EQ(saturate<std::int16_t>(-INFINITY), -32768);
    EXPECT_EQ(saturate<std::size_t>(-1), 0u);
    EXPECT_EQ(saturate<int>(NAN), 0);
}

TEST(Numbers, AnyAngleReducesToOneTurn) {
    EXPECT_NEAR(normalizeAngle(-HALF_PI), 3 * HALF_PI, 1e-12);
    // Adding a full turn to -1e-300 rounds to exactly TWO_PI, which the half-open range excludes;
    // NaN too must land inside it.
    for (const double angle : {TWO_PI, -1e-300, 1e308, double{NAN}})
        EXPECT_THAT(normalizeAngle(angle), testing::AllOf(testing::Ge(0), testing::Lt(TWO_PI)));
}

TEST(Matrix, PreOperationsActFirstAndPostOperationsLast) {
    Matrix4 m;
    matrixPreTranslate({5, 6, 7}, m);
    matrixPreRotateZ(HALF_PI, m);
    matrixPreScale({2, 3, 4}, m);
    // The last pre-operation acts first: scaling gives (2, 3, 4), the quarter turn (-3, 2, 4), the
    // translation (2, 8, 11).
    EXPECT_THAT(transformPoint(Point3d{1, 1, 1}, m), IsAt(2, 8, 11));
    // Takes sine and cosine, and adds its turn after what m already does: (2, 8, 11) becomes (2,
    // -11, 8).
    rotationMatrix(1, 0, m, Axis::X);
    EXPECT_THAT(transformPoint(Point3d{1, 1, 1}, m), IsAt(2, -11, 8));
    rotationMatrix(1, 0, m, Axis::Y);
    matrixPostTranslate({1, 1, 1}, m);
    EXPECT_THAT(transformPoint(Point4d{1, 1, 1, 1}, m).xyz(), IsAt(9, -10, -1));
}

TEST(Matrix, InverseUndoesAMatrixThatNeedsPivoting) {
    // The leading element is 0, so elimination without exchanging rows would divide by zero.
    const Matrix4 m = matrixFromAxes({0, 0, 2}, {3, 0, 1}, {1, -5, 0}, {7, 8, 9});
    EXPECT_THAT(transformPoint(Point3d{1, 2, 3}, m * matrixInvert(m).value()), IsAt(1, 2, 3));
    EXPECT_FALSE(matrixInvert(matrixFromAxes(X_AXIS, X_AXIS, Z_AXIS)));
}

TEST(Matrix, ObjectCoordinatesFollowTheArbitraryAxisRule) {
    EXPECT_EQ(ocsMatrix(Z_AXIS), matrixIdentity());
    EXPECT_THAT(transformPoint(Point3d{1, 2, 3}, ocsMatrix(-Z_AXIS)), IsAt(-1, 2, -3));
    // For a normal along X the local axes are Y, Z and X, so (1, 2, 3) becomes 1 Y + 2 Z + 3 X =
    // (3, 1, 2).
    EXPECT_THAT(transformPoint(Point3d{1, 2, 3}, ocsMatrix(X_AXIS)), IsAt(3, 1, 2));
}

TEST(Vectors, TurnCounterClockwise) {
    EXPECT_THAT(rotateAboutAxis({2, 1, 5}, {1, 1, 0}, {0, 0, 3}, HALF_PI), IsAt(1, 2, 5));
    EXPECT_THAT(triangleNormal({0, 0, 0}, {2, 0, 0}, {2, 2, 0}), IsAt(0, 0, 1));
    EXPECT_EQ(crossProductHomogeneous({2, 0, 0, 0}, {0, 3, 0, 0}), (Point4d{0, 0, 6, 1}));
}

TEST(Angles, KeepTheirRanges) {
    EXPECT_EQ(vectorAngle({-1, 0}), -PI);
    EXPECT_EQ(vectorAngle({0, 0}), HALF_PI);
    EXPECT_DOUBLE_EQ(directionAngle({1, 1}, {0, 0}), 1.25 * PI);
    EXPECT_DOUBLE_EQ(angleAtVertex({1, -1}, {0, 0}, {-1, -1}), HALF_PI);
    // -166 degrees is 14 from the horizontal and still counts as near; 16 does not.
    EXPECT_FALSE(isNotNearHorizontal({0, 0}, polar(toRadians(-166))));
    EXPECT_TRUE(isNotNearHorizontal({0, 0}, polar(toRadians(16))));
    // The tangent is divided by the axis ratio: 1 / 0.5 = 2.
    EXPECT_DOUBLE_EQ(ellipseAngleToParameter(PI / 4, 0.5), std::atan(2));
    EXPECT_DOUBLE_EQ(ellipseParameterToAngle(std::atan(2), 0.5), PI / 4);
}

TEST(Circles, AreFoundFromChordsAndFromThreePoints) {
    EXPECT_THAT(arcCenterFromChord({0, 0}, {2, 0}, PI).centre, IsAt(1, 0));
    EXPECT_THAT(arcCenterFromChord({1, 0}, {0, 1}, HALF_PI).centre, IsAt(0, 0));
    // The sign of the sweep chooses the side of the chord on which the centre lies.
    EXPECT_THAT(arcCenterFromChord({1, 0}, {0, 1}, -HALF_PI).centre, IsAt(1, 1));
    EXPECT_EQ(arcCenterFromChord({3, 3}, {3, 3}, 1).radius, 0);
    EXPECT_THAT(circleCenterThroughPoints({6, 2, 0}, {1, 2, 5}, {-2, 2, -4}, Y_AXIS),
                IsAt(1, 2, 0));
}

TEST(Palette, HoldsTheWellKnownColours) {
    const std::pair<std::size_t, Rgb> colours[] = {
        {5, {0, 0, 255}},  {11, {255, 128, 128}}, {13, {166, 83, 83}},  {22, {166, 41, 0}},
        {28, {38, 10, 0}}, {130, {0, 255, 255}},  {210, {255, 0, 255}}, {250, {84, 84, 84}}};
    for (const auto& [number, colour] : colours)
        EXPECT_EQ(ACI_PALETTE[number], colour) << number;
}

}  // namespace
}  // namespace vexal::test
