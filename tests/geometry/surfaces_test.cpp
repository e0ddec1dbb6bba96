// Planes, cones, cylinders, spheres and tori: the curves drawn on them, and their normals.
#include "geometry/random_shapes.h"
#include "geometry/surfaces/cone.h"
#include "geometry/surfaces/cylinder.h"
#include "geometry/surfaces/plane.h"
#include "geometry/surfaces/sphere.h"
#include "geometry/surfaces/torus.h"

#include <numeric>

namespace vexal::test {
namespace {

// Keeps the order of the curves, so a matcher on the result checks their count, their order and
// where each one's parameter starts. The parameter is a distance along a ruling and an angle on a
// circle.
std::vector<aPoint> pointsAt(double t, const CurveList& curves) {
    std::vector<aPoint> points;
    for (const auto& curve : curves)
        points.push_back(curve->getPointAt(t));
    return points;
}

// Terms pair with the coefficients by position, so this order must match that of
// algebraicCoefficients(). The start value is 0.0 because inner_product sums in its type; a plain
// 0 would truncate each partial sum to an integer.
double equationAt(const c_QuadricSurface& surface, const aPoint& p) {
    const QuadricCoefficients terms{p.x * p.x, p.y * p.y, p.z * p.z, p.x * p.y, p.y * p.z,
                                    p.z * p.x, p.x,       p.y,       p.z,       1};
    return std::inner_product(terms.begin(), terms.end(), surface.algebraicCoefficients().begin(),
                              0.0);
}

// One surface of each ruled kind on a shared base and axis. The random numbers are drawn into
// locals first, since the order in which call arguments are evaluated is not fixed and would
// change the shapes between compilers.
std::vector<std::unique_ptr<c_ConeCylBase>> ruledSurfaces(Dice& dice) {
    const aPoint base = dice.point();
    const Frame frame = dice.frame();
    const double halfAngle = dice.between(0.1, 1.2);
    const double ratio = dice.between(0.2, 1);
    const double radius = dice.radius();
    std::vector<std::unique_ptr<c_ConeCylBase>> surfaces;
    surfaces.push_back(std::make_unique<c_Cone>(base, frame.w, halfAngle));
    surfaces.push_back(std::make_unique<c_EllCone>(base, frame.u, frame.w, halfAngle, ratio));
    surfaces.push_back(std::make_unique<c_Cylinder>(base, frame.w, radius));
    // The elliptical cone takes the ratio itself, but the elliptical cylinder takes a second
    // radius, hence the product. A ratio of at most 1 keeps the second radius from exceeding the
    // first.
    surfaces.push_back(
        std::make_unique<c_EllCylinder>(base, frame.u, frame.w, radius, ratio * radius));
    return surfaces;
}

// The order of the three points sets the sign of the normal: y cross x is -z. A given normal is
// scaled to unit length, otherwise the distance 3 would come out as 15. Three points in a line
// have no normal of their own and get zAxis.
TEST(Plane, HasAUnitNormalAndNoCurves) {
    const c_Plane plane(originPoint, yUnitPoint, xUnitPoint);
    EXPECT_EQ(plane.normalAt({5, 5, 5}), -zAxis);
    EXPECT_EQ(c_Plane(xUnitPoint, {5, 0, 0}).signedDistance({4, 1, 1}), 3);
    EXPECT_EQ(c_Plane(originPoint, xUnitPoint, {2, 0, 0}).getNormal(), zAxis);
    EXPECT_THAT(plane.generateIsoCurves(4), IsEmpty());
    EXPECT_THAT(plane.generateSilhouettes(xAxis), IsEmpty());
}

// Unusable sizes are replaced, not kept: a half angle of 0 becomes Pi / 4 and a cylinder radius of
// -2 becomes 1. Radii 1 and 3 become 2 and 1 and are not swapped. For the torus a sign carries
// meaning: a negative first radius makes a lemon, a negative second one an infinite volume, and
// both print as magnitudes.
TEST(Surface, PrintsWhatBecameOfItsNumbers) {
    const std::string frame = "( (0,0,0) , (1,0,0) , (0,1,0) , (0,0,1) , ";
    EXPECT_EQ(printed(c_Cone(originPoint, zAxis, 0)), "c_Cone" + frame + "0.785398 )");
    EXPECT_EQ(printed(c_EllCone(originPoint, xAxis, zAxis, 0.5, 0)),
              "c_EllCone" + frame + "0.5 , 1 )");
    EXPECT_EQ(printed(c_Cylinder(originPoint, zAxis, -2)), "c_Cylinder" + frame + "1 )");
    EXPECT_EQ(printed(c_EllCylinder(originPoint, xAxis, zAxis, 1, 3)),
              "c_EllCylinder" + frame + "2 , 1 )");
    EXPECT_EQ(printed(c_Torus()), "c_Torus" + frame + "2 , 1 , doughnut , compact )");
    EXPECT_EQ(printed(c_Torus(originPoint, xAxis, zAxis, -0.5, -1)),
              "c_Torus" + frame + "0.5 , 1 , lemon , infinite volume )");
    EXPECT_EQ(printed(c_Sphere(xUnitPoint, 0)), "c_Sphere( (1,0,0) , 1 )");
    EXPECT_EQ(printed(c_Plane()), "c_Plane( (0,0,0) , (0,0,1) )");
}

// The rulings start at 0.2162 and lie a quarter turn apart, which turns (x, y) into (-y, x). For
// silhouettes only the part of the view square to the axis counts, and the first line lies towards
// view cross axis: (1, 1, 1) cross z is (1, -1, 0). A view along the axis has no such part, yet
// two lines still come back.
TEST(Cylinder, IsDrawnAsRulings) {
    const c_Cylinder cylinder(originPoint, zAxis, 2);
    const double x = 2 * std::cos(0.2162);
    const double y = 2 * std::sin(0.2162);
    EXPECT_THAT(pointsAt(1, cylinder.generateIsoCurves(4)),
                ElementsAre(IsAt(x, y, 1), IsAt(-y, x, 1), IsAt(-x, -y, 1), IsAt(y, -x, 1)));
    EXPECT_THAT(cylinder.generateIsoCurves(-3), IsEmpty());
    const double side = std::sqrt(2);
    EXPECT_THAT(pointsAt(0, cylinder.generateSilhouettes({1, 1, 1})),
                ElementsAre(IsAt(side, -side, 0), IsAt(-side, side, 0)));
    EXPECT_THAT(cylinder.generateSilhouettes(zAxis), SizeIs(2));
    EXPECT_THAT(
        pointsAt(0, c_EllCylinder(originPoint, xAxis, zAxis, 3, 1).generateSilhouettes(yAxis)),
        ElementsAre(IsAt(3, 0, 0), IsAt(-3, 0, 0)));
}

// The view (0, 1, 1) lies on the cone itself, so its two silhouettes merge into one. A point off
// the apex has a single ruling whatever count is asked for; only at the apex does the count
// matter.
TEST(Cone, IsDrawnAsRulingsThroughItsApex) {
    const c_Cone cone(originPoint, zAxis, PiOver4);
    EXPECT_THAT(cone.generateSilhouettes(zAxis), IsEmpty());
    EXPECT_THAT(pointsAt(std::sqrt(2), cone.generateSilhouettes({0, 1, 1})),
                ElementsAre(IsAt(0, 1, 1)));
    EXPECT_THAT(cone.generateIsoCurvesThrough({1, 0, 1}, 3), SizeIs(1));
    const CurveList fan = cone.generateIsoCurvesThrough(originPoint, 3);
    ASSERT_THAT(fan, SizeIs(3));
    EXPECT_TRUE(fan[0]->contains({std::cos(0.1334), std::sin(0.1334), 1}));

    // The apex has no normal, so getU() stands in. Elsewhere the round cone's normal points away
    // from the axis and the elliptical cone's towards it, even with ratio 1, where both have the
    // same shape. Code that relies on the sign must know which kind it has.
    EXPECT_EQ(cone.normalAt(originPoint), cone.getU());
    const c_EllCone same(originPoint, xAxis, zAxis, PiOver4, 1);
    for (const double z : {1, -1}) {
        EXPECT_THAT(std::sqrt(2) * cone.normalAt({1, 0, z}), IsAt(1, 0, -z));
        EXPECT_THAT(std::sqrt(2) * same.normalAt({1, 0, z}), IsAt(-1, 0, z));
    }
}

// The expected normal is the cross product of the ruling and a tiny step around the surface at the
// same parameter. That step is about 1e-7 long, so the product is normalized before comparing.
// isParallelTo accepts either sign, which the opposite normals of the two cones require.
TEST(RuledSurface, NormalsAreSquareToTheSurfaceAndOnSilhouettesToTheView) {
    Dice dice;
    int silhouettes = 0;
    for (int trial = 0; trial < 500; ++trial) {
        for (const auto& surface : ruledSurfaces(dice)) {
            SCOPED_TRACE(surface->className());
            const double angle = dice.angle();
            // Alternating signs reach both halves of a cone. Zero would land on its apex, where
            // the step around vanishes.
            const double along = trial % 2 == 0 ? 2 : -2;
            const c_Line ruling = surface->rulingAt(angle);
            const aPoint p = ruling.getPointAt(along);
            const aVector around = surface->rulingAt(angle + 1e-7).getPointAt(along) - p;
            ASSERT_TRUE(surface->normalAt(p).isParallelTo(
                directionOf(cross(ruling.getDirection(), around))));

            const aVector view = dice.direction();
            for (const aPoint& edge : pointsAt(along, surface->generateSilhouettes(view))) {
                ASSERT_NEAR(dot(surface->normalAt(edge), view), 0, 1e-5);
                ++silhouettes;
            }
        }
    }
    // Guards against passing with few silhouettes tested. At two per surface the ceiling is 4000,
    // of which the cylinders supply 2000, so the cones must contribute as well.
    EXPECT_GT(silhouettes, 3000);
}

TEST(Quadric, ItsEquationHoldsOnItsCurvesOnly) {
    Dice dice;
    const c_Cone cone{dice.point(), dice.direction(), 0.4};
    const c_Cylinder cylinder{dice.point(), dice.direction(), 1.5};
    const c_Sphere sphere{dice.point(), 2.5};
    // The list type is spelled out because pointers to three different classes give no common type
    // to deduce.
    for (const c_QuadricSurface* surface :
         std::initializer_list<const c_QuadricSurface*>{&cone, &cylinder, &sphere}) {
        const std::vector<aPoint> points = pointsAt(2, surface->generateSilhouettes({1, 2, 3}));
        // A cone can have no silhouettes for some views, and the loop below would then check
        // nothing.
        ASSERT_FALSE(points.empty());
        for (const aPoint& p : points) {
            EXPECT_NEAR(equationAt(*surface, p), 0, 1e-9);
            EXPECT_NEAR(dot(surface->normalAt(p), {1, 2, 3}), 0, 1e-9);
            // One unit along the normal the equation must be clearly positive. This ties its sign
            // to the outward side and rules out all-zero coefficients, which would satisfy the
            // check above everywhere.
            EXPECT_GT(equationAt(*surface, p + surface->normalAt(p)), 0.1);
        }
    }

    Overheard output(std::cout);
    Overheard errors(std::cerr);
    // The point (0, 3, 7) satisfies x^2 + y^2 = 9, the round cylinder of radius 3, and that is the
    // equation answered here.
    EXPECT_EQ(equationAt(c_EllCylinder(originPoint, xAxis, zAxis, 3, 1), {0, 3, 7}), 0);
    EXPECT_THAT(output.take(), ::testing::EndsWith("returning cylinder algebraic coefficients.\n"));
    EXPECT_EQ(c_EllCone(originPoint, xAxis, zAxis, 1, 2).algebraicCoefficients(),
              QuadricCoefficients{});
    EXPECT_THAT(errors.take(), ::testing::EndsWith("not yet implemented.\n"));
}

// The radius follows from the offset: 0.07 squared is 0.0049. Circles through a given point start
// there and reach the opposite point at Pi, so they are great circles, and neighbouring planes are
// 0.31124 apart.
TEST(Sphere, IsDrawnAsCircles) {
    const c_Sphere sphere;
    const CurveList latitudes = sphere.generateCircles(1);
    ASSERT_THAT(latitudes, SizeIs(3));
    EXPECT_TRUE(latitudes[1]->isEqual(c_Circle({0, -0.07, 0}, yAxis, std::sqrt(1 - 0.0049))));

    const CurveList rays = sphere.generateIsoCurvesThrough({0, 0.6, 0.8}, 7);
    EXPECT_THAT(pointsAt(0, rays), ::testing::AllOf(SizeIs(7), ::testing::Each(IsAt(0, 0.6, 0.8))));
    EXPECT_THAT(pointsAt(Pi, rays), ::testing::Each(IsAt(0, -0.6, -0.8)));
    EXPECT_NEAR(dot(asConic(*rays[0])->getNormal(), asConic(*rays[1])->getNormal()),
                std::cos(0.31124), 1e-12);
}

// Points follow x = major + minor * cos(theta), z = minor * sin(theta). The third doughnut circle
// has theta = Pi + 0.21784, on the inner side of the tube.
TEST(Torus, IsDrawnAsCirclesThatStopShortOfTheAxis) {
    const CurveList doughnut = c_Torus().generateCircles(2);
    ASSERT_THAT(doughnut, SizeIs(4));
    EXPECT_THAT(doughnut[2]->getPointAt(0), IsAt(2 - std::cos(0.21784), 0, -std::sin(0.21784)));
    EXPECT_THAT(doughnut[1]->getPointAt(PiOver2),
                IsAt(2 * std::cos(0.38714), 2 * std::sin(0.38714), 1));

    // With a tube wider than its distance from the axis, 1 + 2 * cos(theta) reaches 0 at theta = 2
    // Pi / 3, which is maxTheta(). The first circle sits at half that limit, -Pi / 3, giving x = 2
    // and z = -sqrt(3). An angle beyond the limit, such as -3, is pulled back to 0.02 inside it.
    const c_Torus apple(originPoint, xAxis, zAxis, 1, 2);
    EXPECT_EQ(apple.getKind(), c_Torus::Kind::Apple);
    EXPECT_NEAR(apple.maxTheta(), TwoPi / 3, 1e-12);
    const CurveList circles = apple.generateCircles(2);
    EXPECT_THAT(circles[0]->getPointAt(0), IsAt(2, 0, -std::sqrt(3)));
    EXPECT_THAT(circles[2]->getPointAt(0), IsAt(3, 0, 0));
    EXPECT_TRUE(apple.majorCircle(-3).isEqual(apple.majorCircle(0.02 - apple.maxTheta())));
}

// The negative second radius turns the normal inward, towards the tube's centre. Its size is 1, so
// centre minus point is already a unit vector. The count of 7 is ignored, as only two such circles
// pass through a point, and the one around the axis comes first.
TEST(Torus, HasTwoCirclesAndANormalAtEveryPoint) {
    const c_Torus torus({1, 2, 3}, xAxis, {1, 1, 1}, 3, -1);
    const c_Circle meridian = torus.meridianCircle(1);
    for (const double theta : {0.3, PiOver2, 2.5}) {
        const aPoint p = meridian.getPointAt(theta);
        const CurveList circles = torus.generateIsoCurvesThrough(p, 7);
        ASSERT_THAT(circles, SizeIs(2));
        EXPECT_TRUE(circles[0]->isEqual(torus.majorCircle(theta)));
        EXPECT_TRUE(circles[1]->isEqual(meridian));
        EXPECT_THAT(torus.normalAt(p), IsWithin(1e-9, meridian.getCenter() - p));
    }
}

}  // namespace
}  // namespace vexal::test
