// The old-style intersection routines: closed forms for lines and circles against conics and
// quadrics, and for the plane sections of quadrics. Their tolerances are fixed, not the model's.
#pragma once

#include "geometry/intersect/old_style.h"

namespace vexal::geometry {

/// Lengths below this are zero.
inline constexpr double OLD_LENGTH_TOL = 1e-7;
/// Cosines and other quantities of order one below this are zero.
inline constexpr double oldStyleZeroTol = 1e-8;

/// Anything but `Computed` is no answer, and says why.
enum class OldCode {
    Computed = 0,
    NoIntersection = 1,
    FirstCircleInside = -1,
    SecondCircleInside = -2,
    CircleParallelToPlane = -3,
    CircleInsideSphere = -4,
    LineInsideCylinder = -5,
    ParallelLines = -6,
    LineParallelToPlane = -7,
    ParallelPlanes = -8,
};

struct OldAnswer {
    OldCode code = OldCode::Computed;
    OldIntersectionList items = {};

    bool computed() const { return code == OldCode::Computed; }
    /// One operand lies in the other, so that there is nothing isolated to list.
    bool coincident() const { return computed() && items.empty(); }
    /// Replaces the list by the items.
    IntersectionStatus deliverTo(OldIntersectionList& list) && {
        list = std::move(items);
        return computed() ? IntersectionStatus::Computed : IntersectionStatus::NotComputed;
    }
};

/// A line or a circle with a line or any conic, in either order.
OldAnswer intersectOldCurves(const OldStyleEntity& a, const OldStyleEntity& b);
/// A line or a circle with a plane, a cylinder, a sphere or a cone.
OldAnswer intersectOldCurveSurface(const OldStyleEntity& curve, const OldStyleEntity& surface);
OldAnswer intersectOldPlanes(const OldStyleEntity& a, const OldStyleEntity& b);

OldAnswer intersectOld(const OldPlane& first, const OldPlane& second);
OldAnswer intersectOld(const OldPlane& plane, const OldSphere& sphere);
OldAnswer intersectOld(const OldPlane& plane, const OldCylinder& cylinder);
OldAnswer intersectOld(const OldPlane& plane, const OldCone& cone);

OldAnswer intersectOld(const OldLine& first, const OldLine& second,
                       double zeroTol = oldStyleZeroTol);
OldAnswer intersectOld(const OldLine& line, const OldCircle& circle);
OldAnswer intersectOld(const OldLine& line, const OldEllipse& ellipse);
OldAnswer intersectOld(const OldLine& line, const OldParabola& parabola);
OldAnswer intersectOld(const OldLine& line, const OldHyperbola& hyperbola);
OldAnswer intersectOld(const OldLine& line, const OldPlane& plane);
OldAnswer intersectOld(const OldLine& line, const OldSphere& sphere);
OldAnswer intersectOld(const OldLine& line, const OldCylinder& cylinder);
OldAnswer intersectOld(const OldLine& line, const OldCone& cone);

OldAnswer intersectOld(const OldCircle& first, const OldCircle& second);
OldAnswer intersectOld(const OldCircle& circle, const OldEllipse& ellipse);
OldAnswer intersectOld(const OldCircle& circle, const OldParabola& parabola);
OldAnswer intersectOld(const OldCircle& circle, const OldHyperbola& hyperbola);
OldAnswer intersectOld(const OldCircle& circle, const OldPlane& plane);
OldAnswer intersectOld(const OldCircle& circle, const OldSphere& sphere);
OldAnswer intersectOld(const OldCircle& circle, const OldCylinder& cylinder);
OldAnswer intersectOld(const OldCircle& circle, const OldCone& cone);

/// Where a line meets the ellipse when both are seen along the ellipse's normal: the crossings of
/// a line in its plane, and those of any line with the cylinder that stands on it.
OldAnswer intersectProjected(const OldLine& line, const OldEllipse& ellipse);

/// Where a circle meets the curves in which its own plane cuts a surface.
OldAnswer intersectSection(const OldCircle& circle, const OldIntersectionList& section);

struct ConeCoordinates {
    /// From the apex, along the axis.
    double height;
    /// Of the ruling, which is the same on both nappes.
    double angle;
};

ConeCoordinates coneCoordinates(const OldCone& cone, const aPoint& p);

/// The unit normal that points away from the axis; u at the apex.
aVector coneNormal(const OldCone& cone, const aPoint& p);

}  // namespace vexal::geometry
