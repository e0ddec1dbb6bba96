#include "geometry/intersect/old_predicates.h"

namespace vexal::geometry::old {

bool liesOn(const aPoint& p, const OldPlane& plane, double zeroTol) {
    const double distance = p.distanceTo(plane.point);
    return isZeroLength(distance) || std::abs(plane.signedDistance(p)) < zeroTol * distance;
}

bool liesOn(const aPoint& p, const OldCircle& circle) {
    const double distance = p.distanceTo(circle.center);
    return !isZeroLength(distance) && isZeroLength(distance - circle.radius) &&
           liesOn(p, planeOf(circle));
}

bool liesOn(const aPoint& p, const OldEllipse& ellipse) {
    const auto [first, second] = ellipse.foci();
    return isZeroLength(p.distanceTo(first) + p.distanceTo(second) - 2 * ellipse.majorRadius) &&
           liesOn(p, planeOf(ellipse));
}

bool liesOn(const aPoint& p, const OldParabola& parabola) {
    const aVector toFocus = parabola.focalLength * parabola.frame.v;
    const OldLine directrix{parabola.vertex - toFocus, parabola.frame.u};
    return isZeroLength(p.distanceTo(parabola.vertex + toFocus) -
                        p.distanceTo(directrix.closestPoint(p))) &&
           liesOn(p, planeOf(parabola));
}

bool liesOn(const aPoint& p, const OldHyperbola& hyperbola) {
    const auto [first, second] = hyperbola.foci();
    return isZeroLength(std::abs(p.distanceTo(first) - p.distanceTo(second)) - 2 * hyperbola.a) &&
           liesOn(p, planeOf(hyperbola));
}

}  // namespace vexal::geometry::old
