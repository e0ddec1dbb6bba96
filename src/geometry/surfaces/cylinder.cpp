/*
 * Models cylinders as a frame about an axis with one radius, or with two for an elliptic
 * cross-section. The elliptic one works out its plane section itself: the axis meets the plane at
 * the centre, and sectionAbout finds the ellipse around it. A circle is intersected by way of the
 * section in the circle's own plane. Where a line or plane is parallel to the axis, the result is
 * NotComputed and the list, cleared at the start, stays empty.
 */
#include "geometry/surfaces/cylinder.h"

#include "geometry/angles.h"
#include "geometry/curves/conic.h"
#include "geometry/intersect/intersection.h"
#include "geometry/intersect/old_routines.h"
#include "geometry/printing.h"
#include "geometry/surfaces/plane.h"

#include <iostream>

namespace vexal::geometry {
namespace {

/// An odd angle, so that rulings keep clear of the seam that modellers put at a round one.
constexpr double FIRST_CYLINDER_RULING = 0.2162;

// Writes its reason whatever `trace.surface` says, while handleDegenerateSlice is silent unless
// that is set.
IntersectionStatus failSection(std::string_view reason) {
    std::cerr << "c_EllCylinder::intersect(plane): " << reason << '\n';
    return IntersectionStatus::NotComputed;
}

IntersectionStatus handleDegenerateSlice() {
    if (trace.surface)
        std::cerr << "*** Warning: c_EllCylinder::handleDegenerateSlice.\n";
    return IntersectionStatus::NotComputed;
}

}  // namespace

c_Cylinder::c_Cylinder(const aPoint& basePoint, const aVector& axis, double radius)
    : c_ConeCylBase(basePoint, zeroVector, axis), radius_(usableLength(radius)) {}

c_Line c_Cylinder::rulingAt(double angle) const {
    return {basePoint_ + radius_ * frame_.radial(angle), frame_.w};
}

std::ostream& c_Cylinder::print(std::ostream& out) const {
    return printFields(out, className(), basePoint_, frame_.u, frame_.v, frame_.w, toText(radius_));
}

CurveList c_Cylinder::generateSilhouettes(const aVector& viewDirection) const {
    // The silhouette lies on both sides, square to the view and the axis: with the axis along z
    // and the view along x, at ±radius in y. Looking along the axis the cross product vanishes, so
    // a direction square to the axis is supplied as a substitute.
    const aVector side = directionOf(cross(viewDirection, frame_.w),
                                     directionOf(frame_.w.perpendicular()), directionTol());
    CurveList lines;
    for (const double offset : {radius_, -radius_})
        lines.push_back(std::make_unique<c_Line>(basePoint_ + offset * side, frame_.w));
    return lines;
}

CurveList c_Cylinder::generateIsoCurves(int count) const {
    return rulings(count, FIRST_CYLINDER_RULING);
}

OldStyleEntity c_Cylinder::makeOldStyleEntity() const {
    return OldCylinder{basePoint_, frame_, radius_};
}

// Only the direction away from the axis counts, so the point need not lie on the surface.
aVector c_Cylinder::normalAt(const aPoint& p) const {
    return radialPart(p).getUnitVector();
}

// With k = 1 the left side is the squared distance from the axis.
QuadricCoefficients c_Cylinder::algebraicCoefficients() const {
    return coefficientsAboutAxis(1, radius_ * radius_);
}

c_EllCylinder::c_EllCylinder(const aPoint& basePoint, const aVector& u, const aVector& axis,
                             double radiusU, double radiusV)
    : c_ConeCylBase(basePoint, u, axis), radiusU_(radiusU), radiusV_(radiusV) {
    validateData();
}

// Keeps radiusU_ >= radiusV_ >= BasicDistanceTol, so that normalAt can divide by both. The radii
// are replaced together, never swapped: 1 and 3 become 2 and 1. The negated test catches a NaN
// too.
void c_EllCylinder::validateData() {
    if (!(radiusV_ >= BasicDistanceTol && radiusU_ >= radiusV_)) {
        radiusU_ = 2;
        radiusV_ = 1;
    }
}

// The angle is the ellipse's parameter, not the one seen from the axis: with radii 2 and 1, π/4
// gives the point (1.41, 0.71), seen at about 27°.
c_Line c_EllCylinder::rulingAt(double angle) const {
    return {basePoint_ + frame_.radial(angle, radiusU_, radiusV_), frame_.w};
}

std::ostream& c_EllCylinder::print(std::ostream& out) const {
    return printFields(out, className(), basePoint_, frame_.u, frame_.v, frame_.w, toText(radiusU_),
                       toText(radiusV_));
}

CurveList c_EllCylinder::generateSilhouettes(const aVector& viewDirection) const {
    // The normal at t is parallel to radiusV_·cos t·u + radiusU_·sin t·v, and the silhouette is
    // where its dot product with the view is 0.
    const double alongU = radiusV_ * dot(frame_.u, viewDirection);
    // Without a part along u, only sin t = 0 is left, which means the rulings at 0 and π. Looking
    // along the axis both terms vanish; rulingsWhere would then return nothing, but this still
    // gives two lines.
    if (std::abs(alongU) < directionTol())
        return rulings(2, 0);
    return rulingsWhere(alongU, radiusU_ * dot(frame_.v, viewDirection), 0);
}

CurveList c_EllCylinder::generateIsoCurves(int count) const {
    return rulings(count, 0);
}

IntersectionStatus c_EllCylinder::intersect(const c_Line& line, OldIntersectionList& list) const {
    list.clear();
    // Such a line lies on the cylinder or misses it, so there are no single crossing points to
    // list.
    if (line.getDirection().isParallelTo(frame_.w)) {
        if (trace.surface)
            std::cerr << "c_EllCylinder::intersect(line): line parallel to axis.\n";
        return IntersectionStatus::NotComputed;
    }
    return intersectProjected({line.getBasePoint(), line.getDirection()},
                              {basePoint_, frame_, radiusU_, radiusV_})
        .deliverTo(list);
}

/// The section is center + p·cos t + q·sin t, where p and q are the cylinder's semi-axes slid along
/// the axis into the plane. Its vertices are where that is farthest from the centre and nearest.
std::optional<OldEllipse> c_EllCylinder::sectionAbout(const aPoint& center,
                                                      const aVector& normal) const {
    // Moves v along the axis until it is square to the normal. The caller must have ruled out a
    // plane parallel to the axis, as the divisor would then be 0.
    const auto slide = [&](const aVector& v) {
        return v - dot(v, normal) / dot(frame_.w, normal) * frame_.w;
    };
    // Used for its radial(): u and v here are not unit vectors and need not be square to each
    // other.
    const Frame conjugate{slide(radiusU_ * frame_.u), slide(radiusV_ * frame_.v), normal};
    // The squared length of p·cos t + q·sin t varies as (|p|² - |q|²)/2·cos 2t + p·q·sin 2t, which
    // is greatest at this angle. With radii 2 and 1 and a plane that rises by 2 for each unit
    // along v, |p|² is 4, |q|² is 5 and p·q is 0. So 2t is π, t is π/2, and the major semi-axis is
    // q with length √5.
    const double farthest = std::atan2(2 * dot(conjugate.u, conjugate.v),
                                       conjugate.u.lengthSquared() - conjugate.v.lengthSquared()) /
                            2;
    const aVector major = conjugate.radial(farthest);
    const aVector minor = conjugate.radial(farthest + PiOver2);
    if (!std::isfinite(major.length()))
        return std::nullopt;
    return OldEllipse{center, makeOrthonormalFrame(major, normal), major.length(), minor.length()};
}

IntersectionStatus c_EllCylinder::intersect(const c_Plane& plane, OldIntersectionList& list) const {
    list.clear();
    // Must come before sectionAbout, which divides by this dot product.
    if (std::abs(dot(frame_.w, plane.getNormal())) < BasicUnitTol)
        return handleDegenerateSlice();
    const c_IntersectionResult axisCrossing(c_Line(basePoint_, frame_.w), plane);
    if (!axisCrossing.isComputed())
        return failSection("axis did not intersect plane.");
    const std::optional<aPoint> center = c_IntersectionItem(axisCrossing, 0).getPoint();
    if (!center)
        return failSection("no ellipse center.");
    const std::optional<OldEllipse> section = sectionAbout(*center, plane.getNormal());
    if (!section)
        return failSection("no maxima.");

    const auto& [middle, frame, major, minor] = *section;
    // A tilted plane can cut an elliptic cylinder in a circle: with radii 2 and 1, a slope of √3
    // along v stretches the shorter semi-axis to √(1 + 3) = 2. Semi-axes this close are stored as
    // a circle of their mean length.
    if (major - minor >= BasicDistanceTol) {
        appendOldCurve(*section, false, list);
    } else {
        if (trace.surface)  // an ellipse has four vertices, a circle none
            std::cerr << "c_EllCylinder::intersect(plane): 0 intersections.\n";
        appendOldCurve(OldCircle{middle, frame, (major + minor) / 2}, false, list);
    }
    return IntersectionStatus::Computed;
}

IntersectionStatus c_EllCylinder::intersect(const c_Circle& circle,
                                            OldIntersectionList& list) const {
    OldIntersectionList section;
    // The status is not looked at: a section that could not be computed reaches intersectSection
    // as an empty list.
    intersect(c_Plane(circle.getCenter(), circle.getNormal()), section);
    return intersectSection({circle.getCenter(), circle.getFrame(), circle.getRadius()}, section)
        .deliverTo(list);
}

OldStyleEntity c_EllCylinder::makeOldStyleEntity() const {
    if (trace.surface) {
        std::cerr << "*** Warning: c_EllCylinder::makeOldStyleEntity is generating "
                     "a right circular cylinder to pass to the old-style layer.\n";
    }
    return OldCylinder{basePoint_, frame_, (radiusU_ + radiusV_) / 2};
}

aVector c_EllCylinder::normalAt(const aPoint& p) const {
    const aVector radial = radialPart(p);
    // On the axis there is no direction to take an angle from.
    if (radial.length() < BasicDistanceTol) {
        if (trace.surface)
            std::cerr << "*** Warning: c_EllCylinder::normalAt: point on axis\n.";
        return zeroVector;
    }
    // Dividing by the radii recovers the parameter used by rulingAt. The radii then change places,
    // because the normal leans towards the flatter side: with radii 2 and 1 the point (1.41, 0.71)
    // has the normal (0.71, 1.41). Its length lies between the two radii.
    const double angle =
        std::atan2(dot(radial, frame_.v) / radiusV_, dot(radial, frame_.u) / radiusU_);
    return frame_.radial(angle, radiusV_, radiusU_);
}

QuadricCoefficients c_EllCylinder::algebraicCoefficients() const {
    std::cout << "*** Warning (c_EllCylinder::algebraicCoefficients): "
                 "returning cylinder algebraic coefficients.\n";
    // This takes the greater radius while makeOldStyleEntity takes the mean, so with radii 2 and 1
    // the two describe cylinders of radius 2 and 1.5.
    return coefficientsAboutAxis(1, radiusU_ * radiusU_);
}

}  // namespace vexal::geometry
