/*
 * Works out curves and normals of a surface of revolution from its profile and axis. The
 * constructor sets up a frame whose w runs along the axis and whose u marks angle zero, and the
 * rotations and angles of the other methods refer to it. Meridians are turned copies of the
 * profile; parallels are circles about the axis through points of the profile.
 */
#include "solids/model/revolution.h"

#include "geometry/angles.h"
#include "geometry/matrix.h"
#include "solids/sat/diagnostics.h"

namespace vexal::solids {
namespace {

/// An angle at which no edge is likely to lie.
constexpr double FIRST_MERIDIAN = -2.141382;

/// The share of the profile that the parallels leave free at either end.
constexpr double PARALLEL_MARGIN = 1.0 / 11;

aPoint pointAtShare(const acis_Curve& curve, double share) {
    return curve.getPointAt(std::lerp(curve.minParam(), curve.maxParam(), share))
        .value_or(originPoint);
}

}  // namespace

Revolution::Revolution(std::unique_ptr<acis_Curve> profile, const c_Line& axis)
    : profile_(std::move(profile)), axis_(axis) {
    const aPoint middle = profile_ ? pointAtShare(*profile_, 0.5) : axis.getBasePoint();
    aVector outwards = middle - axis.closestPoint(middle);
    // A middle on the axis gives no outward direction. A null profile ends up here too, because
    // its middle is the axis's own base point.
    if (outwards.length() < BasicDistanceTol) {
        reportError("zero U vector in acis_spl_sur::restore_rot_sur.");
        outwards = zeroVector;
    }
    frame_ = makeOrthonormalFrame(outwards, axis.getDirection());
}

CurveList Revolution::generateRotSurIsoCurves(int count) const {
    CurveList curves;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<c_Curve> meridian = rotatedProfile(FIRST_MERIDIAN + i * TwoPi / count);
        // A null profile leaves here, before the parallels below dereference it.
        if (!meridian)
            return curves;
        curves.push_back(std::move(meridian));
    }
    // For a count of 3 the step is (9/11) / 2, so the parallels lie at 1/11, 1/2 and 10/11 of the
    // profile. A count of 1 would divide by zero and takes a step of 0 instead.
    const double step = count > 1 ? (1 - 2 * PARALLEL_MARGIN) / (count - 1) : 0;
    for (int i = 0; i < count; ++i)
        curves.push_back(circleThroughPoint(pointAtShare(*profile_, PARALLEL_MARGIN + i * step)));
    return curves;
}

std::unique_ptr<c_Curve> Revolution::circleThroughPoint(const aPoint& p) const {
    if (!profile_)
        return nullptr;
    const aPoint foot = axis_.closestPoint(p);
    return std::make_unique<c_Circle>(foot, p - foot, frame_.w, p.distanceTo(foot));
}

std::unique_ptr<c_Curve> Revolution::rotatedProfile(double angle) const {
    const c_Curve* curve = profile_ ? profile_->getGeomCurve() : nullptr;
    std::unique_ptr<c_Curve> copy = curve ? curve->clone() : nullptr;
    if (copy)
        copy->transform(rotation(angle));
    return copy;
}

aVector Revolution::rotSurNormal(const aPoint& p) const {
    // On the axis there is neither an outward direction nor an angle, so the axis direction stands
    // in for the normal.
    const aVector outwards = p - axis_.closestPoint(p);
    if (outwards.length() < BasicDistanceTol)
        return frame_.w;

    // Turning the point to the profile is cheaper than turning the profile to the point.
    const double angle = std::atan2(dot(outwards, frame_.v), dot(outwards, frame_.u));
    // A point a quarter turn from u is turned back by pi/2, the tangent is taken there, and that
    // tangent is turned forward by pi/2 again.
    const aVector profileTangent =
        profile_ ? profile_->tangentAt(rotation(-angle).transformPoint(p)) : zeroVector;
    const aVector tangent = rotation(angle).transformVector(profileTangent);
    return -tangent.decompose(outwards).rest.getUnitVector();
}

aMatrix4x4 Revolution::rotation(double angle) const {
    return {aMatrix3x3(angle, frame_.w), axis_.getBasePoint()};
}

}  // namespace vexal::solids
