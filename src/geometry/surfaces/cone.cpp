/*
 * Describes a cone by its apex, a frame about its axis, the half angle towards u and a factor that
 * widens or narrows it towards v. The shared base turns an angle into a ruling and builds
 * silhouettes by solving for the angles where the surface is seen edge-on. A circular cone takes
 * the same path with the factor 1 and adds its own normal and coefficients. For the old-style
 * layer both become circular cones.
 */
#include "geometry/surfaces/cone.h"

#include "geometry/angles.h"
#include "geometry/intersect/old_routines.h"
#include "geometry/printing.h"

#include <iostream>

namespace vexal::geometry {
namespace {

// Odd angles, so that rulings keep clear of the seams and vertices that modellers put at round
// ones.
constexpr double FIRST_RULING = 0.21678;
constexpr double FIRST_RULING_THROUGH_APEX = 0.1334;

}  // namespace

c_ConeBase::c_ConeBase(const aPoint& apex, const aVector& u, const aVector& axis, double halfAngle,
                       double factor)
    : c_ConeCylBase(apex, u, axis), halfAngle_(halfAngle), factor_(factor) {
    validateData();
}

// The comparisons are negated so that a NaN is replaced as well.
void c_ConeBase::validateData() {
    if (!(halfAngle_ >= BasicAngleTol))
        halfAngle_ = PiOver4;
    if (!(factor_ >= directionTol()))
        factor_ = 1;
}

// One unit along the axis goes with tan(halfAngle_) sideways, so at angle 0 and a half angle of
// π/4 the direction is w + u. It is not of unit length.
c_Line c_ConeBase::rulingAt(double angle) const {
    return {basePoint_, frame_.w + std::tan(halfAngle_) * frame_.radial(angle, 1, factor_)};
}

// Along the ruling at t the normal is parallel to factor·cos t·u + sin t·v -
// tan(halfAngle_)·factor·w. Setting its dot product with the view direction to 0 gives these three
// terms. Looking straight down the axis a and b are 0 but c is not, so there is no silhouette.
CurveList c_ConeBase::generateSilhouettes(const aVector& viewDirection) const {
    return rulingsWhere(factor_ * dot(frame_.u, viewDirection), dot(frame_.v, viewDirection),
                        std::tan(halfAngle_) * factor_ * dot(frame_.w, viewDirection));
}

OldStyleEntity c_ConeBase::makeOldStyleEntity() const {
    return OldCone{basePoint_, frame_, halfAngle_};
}

// At the apex p - basePoint_ gives no direction, and every ruling passes through it, hence the
// evenly spread set. Elsewhere `count` is not used, and the point is taken to lie on the cone
// without a check.
CurveList c_ConeBase::generateIsoCurvesThrough(const aPoint& p, int count) const {
    if (p.isCoincident(basePoint_))
        return rulings(count, FIRST_RULING_THROUGH_APEX);
    CurveList ruling;
    ruling.push_back(std::make_unique<c_Line>(p, p - basePoint_));
    return ruling;
}

std::ostream& c_Cone::print(std::ostream& out) const {
    return printFields(out, className(), basePoint_, frame_.u, frame_.v, frame_.w,
                       toText(halfAngle_));
}

CurveList c_Cone::generateIsoCurves(int count) const {
    return rulings(count, FIRST_RULING);
}

aVector c_Cone::normalAt(const aPoint& p) const {
    return coneNormal({basePoint_, frame_, halfAngle_}, p);
}

// A point is on the cone when (d·axis)² = cos²(halfAngle_)·|d|². At π/4 about the z axis this
// gives 0.5x² + 0.5y² - 0.5z² = 0.
QuadricCoefficients c_Cone::algebraicCoefficients() const {
    const double cosine = std::cos(halfAngle_);
    return coefficientsAboutAxis(cosine * cosine, 0);
}

std::ostream& c_EllCone::print(std::ostream& out) const {
    return printFields(out, className(), basePoint_, frame_.u, frame_.v, frame_.w,
                       toText(halfAngle_), toText(factor_));
}

// Starting at 0 puts rulings on the axes of the ellipse: a count of 4 gives those at u, v, -u and
// -v.
CurveList c_EllCone::generateIsoCurves(int count) const {
    return rulings(count, 0);
}

OldStyleEntity c_EllCone::makeOldStyleEntity() const {
    if (trace.surface) {
        std::cerr << "*** Warning: c_EllCone::makeOldStyleEntity is generating "
                     "a right circular cone to pass to the old-style layer.\n";
    }
    return c_ConeBase::makeOldStyleEntity();
}

aVector c_EllCone::normalAt(const aPoint& p) const {
    const aVector way = p - basePoint_;
    // Dividing by the factor turns the position into the angle that rulingAt takes, which is not
    // the angle seen about the axis unless the factor is 1.
    const double angle = std::atan2(dot(way, frame_.v) / factor_, dot(way, frame_.u));
    // The sign follows the nappe, so that the normal points inwards on both. With factor 1 and
    // half angle π/4, the point u + w from the apex gives the direction of w - u.
    const double opening = std::copysign(std::tan(halfAngle_) * factor_, dot(way, frame_.w));
    return directionOf(opening * frame_.w - frame_.radial(angle, factor_, 1));
}

QuadricCoefficients c_EllCone::algebraicCoefficients() const {
    std::cerr << "*** Warning: c_EllCone::algebraicCoefficients not yet implemented.\n";
    return {};
}

}  // namespace vexal::geometry
