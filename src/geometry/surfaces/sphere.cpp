/*
 * Makes the circles that show a sphere, and its quadric equation, from a centre and a radius.
 */
#include "geometry/surfaces/sphere.h"

#include "geometry/angles.h"
#include "geometry/curves/conic.h"
#include "geometry/printing.h"

namespace vexal::geometry {

c_Sphere::c_Sphere(const aPoint& center, double radius)
    : center_(center), radius_(usableLength(radius)) {}

CurveList c_Sphere::generateCircles(int count) const {
    // A little short of even spacing, so that no circle falls on an equator, where edges often are.
    constexpr double FIRST_OFFSET = 0.93;
    const double step = 2 * radius_ / (count + 1.0);
    CurveList circles;
    for (int i = 0; i < count; ++i) {
        // For radius 2 and count 3 the step is 1 and the heights are -1.07, -0.07 and 0.93. They
        // stay strictly between -radius and radius, so the root below is of a positive number.
        const double height = (FIRST_OFFSET + i) * step - radius_;
        const double radius = std::sqrt(radius_ * radius_ - height * height);
        for (const aVector& axis : {xAxis, yAxis, zAxis})
            circles.push_back(std::make_unique<c_Circle>(center_ + height * axis, axis, radius));
    }
    return circles;
}

std::ostream& c_Sphere::print(std::ostream& out) const {
    return printFields(out, className(), center_, toText(radius_));
}

CurveList c_Sphere::generateSilhouettes(const aVector& viewDirection) const {
    CurveList outline;
    // The great circle square to the view direction.
    outline.push_back(std::make_unique<c_Circle>(center_, viewDirection, radius_));
    return outline;
}

CurveList c_Sphere::generateIsoCurvesThrough(const aPoint& p, int count) const {
    constexpr double FIRST_TURN = 0.21552;
    constexpr double SECOND_TURN = 0.31124;
    const aVector radial = p - center_;
    aVector normal = radial.perpendicular();
    CurveList circles;
    const auto addTurnedBy = [&](double angle) {
        // Each turn starts from the previous normal, so the angles add up: for count 3 the totals
        // are about 0.216, 0.527 and 2.932. Turning about the radial keeps the normal square to
        // it, and each circle keeps passing through the direction of p.
        normal = aMatrix3x3(angle, radial) * normal;
        circles.push_back(std::make_unique<c_Circle>(center_, radial, normal, radius_));
    };
    addTurnedBy(FIRST_TURN);
    for (int i = 1; i < count; ++i)
        addTurnedBy(SECOND_TURN + (i - 1) * (TwoPi / count));
    return circles;
}

QuadricCoefficients c_Sphere::algebraicCoefficients() const {
    // The constant term is the power of the origin, |center|² - radius²: centre (1, 0, 0) and
    // radius 2 give -3.
    return {1, 1, 1, 0, 0, 0, -2 * center_.x, -2 * center_.y, -2 * center_.z, power(originPoint)};
}

}  // namespace vexal::geometry
