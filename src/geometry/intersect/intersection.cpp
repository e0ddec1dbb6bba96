/*
 * Constructing a c_IntersectionResult does all the work: a dispatcher picks a routine, which fills
 * the list and returns the status. NURBS curves go to routines of their own, lines and circles go
 * to the methods of an elliptical cylinder or torus, and what remains is converted to old-style
 * entities, whose answer is delivered into the same list. A c_IntersectionItem then reads one
 * entry through a pointer into that list, so the result must outlive it. Callers should check the
 * status first, since an empty list means different things for a computed and a failed result.
 */
#include "geometry/intersect/intersection.h"

#include "geometry/angles.h"
#include "geometry/curves/arc_nurbs.h"
#include "geometry/curves/line.h"
#include "geometry/intersect/old_routines.h"
#include "geometry/surfaces/cylinder.h"
#include "geometry/surfaces/plane.h"
#include "geometry/surfaces/sphere.h"
#include "geometry/surfaces/torus.h"

#include <iostream>

namespace vexal::geometry {
namespace {

IntersectionStatus intersectTwoNURBS(const c_NURBSCurve& a, const c_NURBSCurve& b,
                                     OldIntersectionList& list) {
    // So many points mean that the curves run along each other.
    constexpr std::size_t TOO_MANY = 15;
    const std::vector<aPoint> points = a.intersect(b, TOO_MANY);
    // Up to 14 points are passed on; from 15 the list is left as it was.
    return points.size() < TOO_MANY ? appendOldPoints(points, list)
                                    : IntersectionStatus::NotComputed;
}

IntersectionStatus intersectNURBS(const c_NURBSCurve& nurbs, const c_Curve& other,
                                  OldIntersectionList& list) {
    if (const auto* second = other.as<c_NURBSCurve>())
        return intersectTwoNURBS(nurbs, *second, list);
    if (const auto* line = other.as<c_Line>())
        return nurbs.intersectLine(*line, list);
    if (const auto* circle = other.as<c_Circle>())
        return nurbs.intersectConic(*circle, list);
    // The ellipse becomes a NURBS curve over the full turn, so the limit on the number of points
    // holds here as well.
    if (const auto* ellipse = other.as<c_Ellipse>())
        return intersectTwoNURBS(nurbs, c_ArcNURBSCurve(*ellipse, 0, TwoPi), list);
    std::cerr << "**** ERROR: Bad type in c_IntersectionResult::(curve,curve)\n";
    return IntersectionStatus::NotComputed;
}

// Planes and spheres are supported; another surface is reported on the error stream and leaves the
// list untouched.
IntersectionStatus intersectNURBS(const c_NURBSCurve& nurbs, const c_Surface& surface,
                                  OldIntersectionList& list) {
    if (const auto* plane = surface.as<c_Plane>())
        return appendOldPoints(nurbs.intersectPlane(*plane), list);
    if (const auto* sphere = surface.as<c_Sphere>())
        return appendOldPoints(nurbs.intersectSphere(*sphere), list);
    std::cerr << "Cannot intersect a NURBS curve with a " << surface.className() << '\n';
    return IntersectionStatus::NotComputed;
}

// Crossings do not depend on the order of the operands, so a NURBS curve in second place is moved
// to the first. The old routines get a pair in which neither is NURBS.
IntersectionStatus intersect(const c_Curve& a, const c_Curve& b, OldIntersectionList& list) {
    if (const auto* nurbs = a.as<c_NURBSCurve>())
        return intersectNURBS(*nurbs, b, list);
    if (const auto* nurbs = b.as<c_NURBSCurve>())
        return intersectNURBS(*nurbs, a, list);
    return intersectOldCurves(a.makeOldStyleEntity(), b.makeOldStyleEntity()).deliverTo(list);
}

// A line or circle that meets neither a cylinder nor a torus falls through to the old routines. A
// NURBS curve is taken out before them, whatever the surface.
IntersectionStatus intersect(const c_Curve& curve, const c_Surface& surface,
                             OldIntersectionList& list) {
    const auto* cylinder = surface.as<c_EllCylinder>();
    const auto* torus = surface.as<c_Torus>();
    if (const auto* line = curve.as<c_Line>(); line && (cylinder || torus))
        return surface.intersect(*line, list);
    // The condition ensures that torus is set whenever cylinder is null.
    if (const auto* circle = curve.as<c_Circle>(); circle && (cylinder || torus))
        return cylinder ? cylinder->intersect(*circle, list) : torus->intersect(*circle, list);
    if (const auto* nurbs = curve.as<c_NURBSCurve>())
        return intersectNURBS(*nurbs, surface, list);
    return intersectOldCurveSurface(curve.makeOldStyleEntity(), surface.makeOldStyleEntity())
        .deliverTo(list);
}

}  // namespace

// The list is filled while status_ is being initialised, so list_ must stay declared before
// status_ in the class.
c_IntersectionResult::c_IntersectionResult(const c_Curve& a, const c_Curve& b)
    : status_(intersect(a, b, list_)) {}

c_IntersectionResult::c_IntersectionResult(const c_Curve& curve, const c_Surface& surface)
    : status_(intersect(curve, surface, list_)) {}

c_IntersectionResult::c_IntersectionResult(const c_Surface& a, const c_Surface& b)
    : status_(intersectOldPlanes(a.makeOldStyleEntity(), b.makeOldStyleEntity()).deliverTo(list_)) {
}

int c_IntersectionResult::numberOfItems() const {
    return isComputed() && list_.empty() ? 1 : static_cast<int>(list_.size());
}

// Reading through c_IntersectionItem filters the entries: curves, the single Empty item and the
// entries of a result that is not computed yield no point.
std::vector<aPoint> c_IntersectionResult::points() const {
    std::vector<aPoint> points;
    for (int i = 0; i < numberOfItems(); ++i) {
        if (const std::optional<aPoint> point = c_IntersectionItem(*this, i).getPoint())
            points.push_back(*point);
    }
    return points;
}

// An index out of range leaves the geometry null without an error. If a computed list is empty,
// any index gives the kind Empty.
c_IntersectionItem::c_IntersectionItem(const c_IntersectionResult& result, int index) {
    if (!result.isComputed())
        return;
    empty_ = result.list_.empty();
    if (index >= 0 && index < std::ssize(result.list_))
        geometry_ = &result.list_[static_cast<std::size_t>(index)].geometry;
}

IntersectionKind c_IntersectionItem::kind() const {
    if (!geometry_)
        return empty_ ? IntersectionKind::Empty : IntersectionKind::None;
    switch (kindOf(*geometry_)) {
    case OldStyleKind::OLD_POINT:
        return IntersectionKind::Point;
    case OldStyleKind::OLD_LINE:
    case OldStyleKind::OLD_CIRCLE:
    case OldStyleKind::OLD_ELLIPSE:
        return IntersectionKind::Curve;
    // Such an item has geometry and still reports None.
    default:
        return IntersectionKind::None;
    }
}

// std::get_if accepts a null pointer and returns null, so an item without geometry needs no check
// of its own.
std::optional<aPoint> c_IntersectionItem::getPoint() const {
    const auto* point = std::get_if<aPoint>(geometry_);
    return point ? std::optional(*point) : std::nullopt;
}

// Circles and ellipses share the kind Curve with lines but give nothing here.
std::optional<c_Line> c_IntersectionItem::getLine() const {
    const auto* line = std::get_if<OldLine>(geometry_);
    return line ? std::optional(c_Line(line->point, line->direction)) : std::nullopt;
}

}  // namespace vexal::geometry
