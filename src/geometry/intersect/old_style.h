// Analytic shapes as plain records: the form in which curves and surfaces meet the old-style
// intersection routines, and in which those answer. All are values, so nothing is ever released.
#pragma once

#include "geometry/point.h"

#include <array>
#include <variant>

namespace vexal::geometry {

enum class OldStyleKind {
    NONE = 0,
    OLD_POINT = 6,
    OLD_LINE = 100,
    OLD_CIRCLE = 101,
    OLD_ELLIPSE = 102,
    OLD_PARABOLA = 103,
    OLD_HYPERBOLA = 104,
    OLD_PLANE = 500,
    OLD_CYLINDER = 501,
    OLD_SPHERE = 502,
    OLD_CONE = 503,
};

struct OldLine {
    aPoint point;
    aVector direction;

    aPoint at(double t) const { return point + t * direction; }
    aPoint closestPoint(const aPoint& p) const { return at(dot(p - point, direction)); }
};

struct OldCircle {
    aPoint center;
    Frame frame;
    double radius;
};

struct OldEllipse {
    aPoint center;
    Frame frame;
    double majorRadius;
    double minorRadius;

    std::array<aPoint, 2> foci() const;
};

/// The points vertex + 2·f·s·u + f·s²·v.
struct OldParabola {
    aPoint vertex;
    Frame frame;
    double focalLength;
};

/// The points center + (a / cos t)·u + b·tan t·v.
struct OldHyperbola {
    aPoint center;
    Frame frame;
    double a;
    double b;

    std::array<aPoint, 2> foci() const;
};

struct OldPlane {
    aPoint point;
    aVector normal;

    double signedDistance(const aPoint& p) const { return dot(p - point, normal); }
};

struct OldCylinder {
    aPoint basePoint;
    Frame frame;
    double radius;
};

struct OldSphere {
    aPoint center;
    double radius;
};

/// Both nappes.
struct OldCone {
    aPoint apex;
    Frame frame;
    double halfAngle;
    double tanHalfAngle = std::tan(halfAngle);
    double cosHalfAngle = std::cos(halfAngle);
};

/// A default one is the null entity, of a shape that has no old-style form.
using OldStyleEntity =
    std::variant<std::monostate, aPoint, OldLine, OldCircle, OldEllipse, OldParabola, OldHyperbola,
                 OldPlane, OldCylinder, OldSphere, OldCone>;

OldStyleKind kindOf(const OldStyleEntity& entity);

struct OldIntersectionItem {
    OldStyleEntity geometry;
    /// A double solution.
    bool tangent = false;
};

inline constexpr std::size_t MAX_INTERSECTIONS = 20;

/// Filled through the appenders, which keep it to `MAX_INTERSECTIONS` items.
using OldIntersectionList = std::vector<OldIntersectionItem>;

/// A full list drops the point and says so on standard output.
void appendOldPoint(const aPoint& point, bool tangent, OldIntersectionList& list);
/// A full list drops the curve.
void appendOldCurve(const OldStyleEntity& curve, bool tangent, OldIntersectionList& list);
/// Appends as many items as there is room for.
void appendOldList(const OldIntersectionList& from, OldIntersectionList& to);

enum class IntersectionStatus {
    /// Of a surface that has no routine of its own; no result ever holds it.
    Unsupported = 0,
    NotComputed = 1,
    Computed = 2,
};

/// For the routines that have an answer only when they found a point.
IntersectionStatus appendOldPoints(std::span<const aPoint> points, OldIntersectionList& list);

}  // namespace vexal::geometry
