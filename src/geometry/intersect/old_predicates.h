// What the old-style routines share: their tests of position, and the few shapes an answer takes.
#pragma once

#include "geometry/intersect/old_routines.h"

#include <type_traits>

namespace vexal::geometry::old {

template <class Shape, class... Shapes>
inline constexpr bool IS_ONE_OF = (std::is_same_v<Shape, Shapes> || ...);

template <class Shape>
inline constexpr bool IS_OLD_CURVE =
    IS_ONE_OF<Shape, OldLine, OldCircle, OldEllipse, OldParabola, OldHyperbola>;

inline bool isZeroLength(double length) {
    return std::abs(length) < OLD_LENGTH_TOL;
}

/// Of two unit vectors.
inline bool areParallel(const aVector& a, const aVector& b) {
    return 1 - std::abs(dot(a, b)) < oldStyleZeroTol;
}

inline OldPlane planeOf(const OldCircle& circle) {
    return {circle.center, circle.frame.w};
}

inline OldPlane planeOf(const OldEllipse& ellipse) {
    return {ellipse.center, ellipse.frame.w};
}

inline OldPlane planeOf(const OldParabola& parabola) {
    return {parabola.vertex, parabola.frame.w};
}

inline OldPlane planeOf(const OldHyperbola& hyperbola) {
    return {hyperbola.center, hyperbola.frame.w};
}

/// By the angle under which the point is seen from the plane's own point.
bool liesOn(const aPoint& p, const OldPlane& plane, double zeroTol = oldStyleZeroTol);
bool liesOn(const aPoint& p, const OldCircle& circle);
bool liesOn(const aPoint& p, const OldEllipse& ellipse);
bool liesOn(const aPoint& p, const OldParabola& parabola);
bool liesOn(const aPoint& p, const OldHyperbola& hyperbola);

inline OldAnswer noAnswer(OldCode why = OldCode::NoIntersection) {
    return {.code = why};
}

inline OldAnswer coincidence() {
    return {};
}

inline OldAnswer one(const OldStyleEntity& geometry) {
    return {.items = {{geometry}}};
}

inline OldAnswer two(const OldStyleEntity& first, const OldStyleEntity& second) {
    return {.items = {{first}, {second}}};
}

inline OldAnswer tangency(const OldStyleEntity& geometry) {
    return {.items = {{geometry, true}}};
}

/// An empty list is no answer here, not a coincidence.
inline OldAnswer found(OldIntersectionList items) {
    return items.empty() ? noAnswer() : OldAnswer{.items = std::move(items)};
}

inline const aPoint& pointOf(const OldIntersectionItem& item) {
    return std::get<aPoint>(item.geometry);
}

}  // namespace vexal::geometry::old
