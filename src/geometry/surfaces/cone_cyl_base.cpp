/*
 * Turns angles about the axis into lines through the virtual rulingAt, and writes the implicit
 * equation that circular cones and cylinders share.
 */
#include "geometry/surfaces/cone_cyl_base.h"

#include "geometry/angles.h"
#include "geometry/roots.h"

namespace vexal::geometry {

CurveList c_ConeCylBase::rulings(int count, double firstAngle) const {
    CurveList lines;
    // A count of 0 or less gives no lines, and the division by it is never reached.
    for (int i = 0; i < count; ++i)
        lines.push_back(std::make_unique<c_Line>(rulingAt(firstAngle + i * (TwoPi / count))));
    return lines;
}

// With z = tan(t/2), cos t is (1 - z²)/(1 + z²) and sin t is 2z/(1 + z²), which turns the
// condition into (c + a)z² - 2bz + (c - a) = 0. If solveAngleQuadratic fails, no rulings result.
CurveList c_ConeCylBase::rulingsWhere(double a, double b, double c) const {
    CurveList lines;
    for (const Root& angle : solveAngleQuadratic(c + a, -2 * b, c - a).roots)
        lines.push_back(std::make_unique<c_Line>(rulingAt(angle.value)));
    return lines;
}

// The order is x², y², z², xy, yz, zx, x, y, z and the constant.
QuadricCoefficients c_ConeCylBase::coefficientsAboutAxis(double k, double constant) const {
    const aVector& w = frame_.w;
    const aVector base(basePoint_);
    const double height = dot(base, w);
    const aVector linear = 2 * (height * w - k * base);
    return {k - w.x * w.x,  k - w.y * w.y,
            k - w.z * w.z,  -2 * w.x * w.y,
            -2 * w.y * w.z, -2 * w.z * w.x,
            linear.x,       linear.y,
            linear.z,       k * base.lengthSquared() - height * height - constant};
}

}  // namespace vexal::geometry
