// The curves in which a plane cuts another plane, a sphere, a cylinder or a cone; and where a point
// lies on a cone.
#include "geometry/angles.h"
#include "geometry/intersect/old_predicates.h"

namespace vexal::geometry {

using namespace old;

namespace {

/// The frame in a plane whose first axis is the shadow of `axis` on it.
Frame frameUnder(const aVector& axis, const aVector& normal) {
    const aVector u = directionOf(normal.decompose(axis).rest);
    return {u, cross(normal, u), normal};
}

OldAnswer sectionAlongAxis(const OldPlane& plane, const OldCylinder& cylinder) {
    const double distance = plane.signedDistance(cylinder.basePoint);
    const aPoint foot = cylinder.basePoint - distance * plane.normal;
    const aVector& axis = cylinder.frame.w;
    if (isZeroLength(std::abs(distance) - cylinder.radius))
        return tangency(OldLine{foot, axis});
    if (!(std::abs(distance) < cylinder.radius))
        return noAnswer();
    const aVector offset = std::sqrt(cylinder.radius * cylinder.radius - distance * distance) *
                           directionOf(cross(axis, plane.normal));
    return two(OldLine{foot + offset, axis}, OldLine{foot - offset, axis});
}

OldAnswer sectionThroughApex(const OldPlane& plane, const OldCone& cone) {
    const Frame frame = frameUnder(cone.frame.w, plane.normal);
    const double sine = std::sin(cone.halfAngle);
    const double tilt = dot(cone.frame.w, plane.normal);
    const double opening = sine * sine - tilt * tilt;
    if (std::abs(opening) < oldStyleZeroTol)
        return tangency(OldLine{cone.apex, frame.u});
    if (opening < 0)
        return one(cone.apex);
    const aVector spread = std::sqrt(opening) / cone.cosHalfAngle * frame.v;
    return two(OldLine{cone.apex, directionOf(frame.u + spread)},
               OldLine{cone.apex, directionOf(frame.u - spread)});
}

OldAnswer obliqueSection(const OldPlane& plane, const OldCone& cone) {
    // The normal points from the apex to the plane, and the axis into the nappe on that side.
    const double apexSide = plane.signedDistance(cone.apex);
    const double distance = std::abs(apexSide);
    const aVector normal = apexSide > 0 ? -plane.normal : plane.normal;
    const aVector axis = dot(cone.frame.w, normal) < 0 ? -cone.frame.w : cone.frame.w;
    const Frame frame = frameUnder(axis, normal);
    const double tilt = dot(axis, normal);
    const double sine = std::sin(cone.halfAngle);

    if (std::abs(tilt - sine) < oldStyleZeroTol) {
        const aVector toVertex = normal + std::tan(PiOver2 - 2 * cone.halfAngle) * frame.u;
        return one(OldParabola{cone.apex + distance * toVertex,
                               {cross(frame.u, normal), frame.u, normal},
                               distance * cone.tanHalfAngle / 2});
    }
    const double closing = tilt * tilt - sine * sine;
    const aPoint center = cone.apex + distance / closing * (tilt * axis - sine * sine * normal);
    const double a = sine * cone.cosHalfAngle * distance / std::abs(closing);
    const double b = sine * distance / std::sqrt(std::abs(closing));
    return closing > 0 ? one(OldEllipse{center, frame, a, b})
                       : one(OldHyperbola{center, frame, a, b});
}

/// How far along the axis from `base` the plane lies.
double heightOf(const OldPlane& plane, const aPoint& base, const aVector& axis) {
    return -plane.signedDistance(base) / dot(axis, plane.normal);
}

}  // namespace

OldAnswer intersectOld(const OldPlane& first, const OldPlane& second) {
    if (areParallel(first.normal, second.normal))
        return liesOn(second.point, first) ? coincidence() : noAnswer(OldCode::ParallelPlanes);
    const aVector direction = directionOf(cross(first.normal, second.normal));
    const aVector across = cross(first.normal, direction);
    return one(OldLine{first.point + heightOf(second, first.point, across) * across, direction});
}

OldAnswer intersectOld(const OldPlane& plane, const OldSphere& sphere) {
    const double distance = plane.signedDistance(sphere.center);
    const aPoint foot = sphere.center - distance * plane.normal;
    if (isZeroLength(std::abs(distance) - sphere.radius))
        return tangency(foot);
    if (!(std::abs(distance) < sphere.radius))
        return noAnswer();
    return one(OldCircle{foot, makeOrthonormalFrame(zeroVector, plane.normal),
                         std::sqrt(sphere.radius * sphere.radius - distance * distance)});
}

OldAnswer intersectOld(const OldPlane& plane, const OldCylinder& cylinder) {
    const auto& [base, frame, radius] = cylinder;
    const double tilt = std::abs(dot(frame.w, plane.normal));
    if (tilt < oldStyleZeroTol)
        return sectionAlongAxis(plane, cylinder);
    const aPoint center = base + heightOf(plane, base, frame.w) * frame.w;
    if (areParallel(frame.w, plane.normal))
        return one(OldCircle{center, frame, radius});
    return one(OldEllipse{center, frameUnder(frame.w, plane.normal), radius / tilt, radius});
}

OldAnswer intersectOld(const OldPlane& plane, const OldCone& cone) {
    if (liesOn(cone.apex, plane))
        return sectionThroughApex(plane, cone);
    if (!areParallel(cone.frame.w, plane.normal))
        return obliqueSection(plane, cone);
    const double height = heightOf(plane, cone.apex, cone.frame.w);
    return one(OldCircle{cone.apex + height * cone.frame.w, cone.frame,
                         cone.tanHalfAngle * std::abs(height)});
}

ConeCoordinates coneCoordinates(const OldCone& cone, const aPoint& p) {
    const double height = dot(p - cone.apex, cone.frame.w);
    const aVector radial = cone.frame.w.decompose(height < 0 ? cone.apex - p : p - cone.apex).rest;
    if (isZeroLength(radial.length()))
        return {height, 0};
    return {height, std::atan2(dot(radial, cone.frame.v), dot(radial, cone.frame.u))};
}

aVector coneNormal(const OldCone& cone, const aPoint& p) {
    const double height = coneCoordinates(cone, p).height;
    if (isZeroLength(height))
        return cone.frame.u;
    const double normalMeetsAxis = height / (cone.cosHalfAngle * cone.cosHalfAngle);
    return directionOf(p - (cone.apex + normalMeetsAxis * cone.frame.w));
}

}  // namespace vexal::geometry
