/*
 * Fallbacks for curve classes that do not override them: cloning and transforming only report on
 * standard error, and projecting goes from point to parameter and back.
 */
#include "geometry/curves/curve.h"

#include <iostream>

namespace vexal::geometry {

std::unique_ptr<c_Curve> c_Curve::clone() const {
    std::cerr << "Cannot clone instances of " << className() << '\n';
    return nullptr;
}

bool c_Curve::paramInInterval(double t, double t0, double t1, bool /*sense*/) const {
    return t0 <= t && t <= t1;
}

aPoint c_Curve::projectPoint(const aPoint& p) const {
    const double t = getParameterOf(p);
    // A failed search answers an invalid parameter, which must not be evaluated.
    return isValidParameter(t) ? getPointAt(t) : p;
}

void c_Curve::transform(const aMatrix4x4& /*matrix*/) {
    std::cerr << "Cannot transform instances of " << className() << '\n';
}

}  // namespace vexal::geometry
