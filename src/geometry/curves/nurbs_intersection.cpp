// A NURBS curve against another one, span by span; against a line, cut to a segment; against a
// plane or a sphere, by the changes of side along it; against a conic, through the conic's plane.
#include "geometry/curves/nurbs_curve.h"

#include "geometry/curves/conic.h"
#include "geometry/curves/line.h"
#include "geometry/intersect/intersection.h"
#include "geometry/surfaces/plane.h"
#include "geometry/surfaces/sphere.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

namespace vexal::geometry {
namespace {

/// Zero on a surface, and of opposite signs on its two sides.
using SideFunction = std::function<double(const aPoint&)>;

/// The part of the line that is in the box. A margin keeps it from shrinking to a point in the flat
/// box of a planar curve.
std::optional<Segment> clipToBox(const c_Line& line, const aBoundingBox& box) {
    const double margin = coincTol + 0.01 * box.diagonalLength();
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const double low = box.lowCorner()[axis] - margin - line.getBasePoint()[axis];
        const double high = box.highCorner()[axis] + margin - line.getBasePoint()[axis];
        const double rate = line.getDirection()[axis];
        if (std::abs(rate) > BasicUnitTol) {
            enter = std::max(enter, std::min(low / rate, high / rate));
            leave = std::min(leave, std::max(low / rate, high / rate));
        } else if (low > 0 || high < 0) {
            return std::nullopt;
        }
    }
    if (!(enter < leave))
        return std::nullopt;
    return Segment{line.getPointAt(enter), line.getPointAt(leave)};
}

/// The plane through the first control point, the middle one, and one that is well off their line.
c_Plane planeThrough(std::span<const sFloatHPoint> points) {
    constexpr double WELL_OFF_COSINE = 0.7;
    const aPoint first(points.front());
    aPoint middle(points[points.size() / 2]);
    if (middle.isCoincident(first)) {
        const auto reach = [&](const sFloatHPoint& p) { return first.distanceTo(aPoint(p)); };
        middle = aPoint(*std::ranges::max_element(points, {}, reach));
    }

    const aVector toFirst = directionOf(first - middle);
    aVector toThird = toFirst;
    for (const sFloatHPoint& point : points) {
        const aVector candidate = directionOf(aPoint(point) - middle, toFirst, coincTol);
        if (std::abs(dot(toFirst, candidate)) < std::abs(dot(toFirst, toThird)))
            toThird = candidate;
        if (std::abs(dot(toFirst, toThird)) < WELL_OFF_COSINE)
            break;
    }
    // Any plane along it holds a straight curve.
    return {first, directionOf(cross(toThird, toFirst), toFirst.perpendicular(), BasicUnitTol)};
}

/// The point of the curve on which control point i has the most say (its Greville abscissa).
aPoint pointNearControlPoint(const c_NURBSCurve& curve, std::size_t i) {
    const auto degree = static_cast<std::size_t>(std::max(curve.getOrder() - 1, 1));
    const auto knots = curve.getKnots().subspan(i + 1, degree);
    const double t = std::accumulate(knots.begin(), knots.end(), 0.0) / static_cast<double>(degree);
    return curve.getPointAt(curve.getBasis().clampToDomain(t));
}

/// The control points on the surface that the curve passes through, its ends above all: there it
/// may touch without changing sides.
std::vector<aPoint> touchingControlPoints(const c_NURBSCurve& curve, const SideFunction& side,
                                          double tolerance) {
    countWork(curve.getControlPoints().size());
    std::vector<aPoint> points;
    for (std::size_t i = 0; i < curve.getControlPoints().size(); ++i) {
        const aPoint point(curve.getControlPoints()[i]);
        if (std::abs(side(point)) < tolerance &&
            pointNearControlPoint(curve, i).isCoincident(point))
            addUniquePoint(point, points, MAX_INTERSECTIONS);
    }
    return points;
}

bool hasControlPointBeyond(const c_NURBSCurve& curve, const SideFunction& side, double limit) {
    return std::ranges::any_of(curve.getControlPoints(), [&](const sFloatHPoint& point) {
        return side(aPoint(point)) / limit >= 1;
    });
}

aPoint bisect(const c_NURBSCurve& curve, const SideFunction& side, double from, double to) {
    constexpr int MAX_HALVINGS = 100;
    constexpr double RESOLUTION = 1e-10;
    const bool startsBelow = side(curve.getPointAt(from)) < 0;
    for (int halving = 0; halving < MAX_HALVINGS && to - from > RESOLUTION; ++halving) {
        const double middle = (from + to) / 2;
        const double value = side(curve.getPointAt(middle));
        if (std::abs(value) < RESOLUTION)
            break;
        ((value < 0) == startsBelow ? from : to) = middle;
    }
    return curve.getPointAt((from + to) / 2);
}

void addChangesOfSide(const c_NURBSCurve& curve, const SideFunction& side,
                      std::vector<aPoint>& points) {
    constexpr int STEPS = 79;
    double from = curve.minParam();
    double before = side(curve.getPointAt(from));
    for (int step = 1; step <= STEPS; ++step) {
        const double to = curve.getBasis().sampleParam(step, STEPS);
        const double after = side(curve.getPointAt(to));
        if (after == 0)
            continue;  // the next sample tells whether this one is a crossing
        if (before * after < 0)
            addUniquePoint(bisect(curve, side, from, to), points, MAX_INTERSECTIONS);
        from = to;
        before = after;
    }
}

/// Where the conic passes through the plane.
std::vector<aPoint> pierce(const c_Conic& conic, const c_Plane& plane) {
    const c_IntersectionResult planes(plane, c_Plane(conic.getCenter(), conic.getNormal()));
    const std::optional<c_Line> common = c_IntersectionItem(planes, 0).getLine();
    return common ? c_IntersectionResult(*common, conic).points() : std::vector<aPoint>();
}

}  // namespace

std::vector<aPoint> c_NURBSCurve::intersect(const c_NURBSCurve& other, std::size_t max) const {
    std::vector<aPoint> points;
    if (isEmpty() || other.isEmpty())
        return points;
    const ScopedWorkLimit limit(MAX_INTERSECTION_WORK);
    const aBoundingBox otherBox = other.boundingBox();
    for (int i = getOrder() - 1; i < getNumberCtlPts(); ++i) {
        const aBoundingBox box = spanBoundingBox(i);
        const auto segment = box.overlaps(otherBox, coincTol) ? getBezierSegment(i) : std::nullopt;
        for (int j = other.getOrder() - 1; segment && j < other.getNumberCtlPts(); ++j) {
            if (points.size() >= max || isOutOfWork())
                return points;
            if (!box.overlaps(other.spanBoundingBox(j), coincTol))
                continue;
            if (const auto otherSegment = other.getBezierSegment(j))
                segment->intersect(*otherSegment, points, max);
        }
    }
    return points;
}

IntersectionStatus c_NURBSCurve::intersectLine(const c_Line& line,
                                               OldIntersectionList& list) const {
    const std::optional<Segment> segment = clipToBox(line, boundingBox());
    if (!segment)
        return IntersectionStatus::NotComputed;
    const auto points = intersect(c_NURBSCurve(segment->start, segment->end), MAX_INTERSECTIONS);
    // So many points mean that the curve runs along the line.
    if (points.size() == MAX_INTERSECTIONS)
        return IntersectionStatus::NotComputed;
    return appendOldPoints(points, list);
}

std::optional<c_Plane> c_NURBSCurve::isPlanar() const {
    if (isEmpty())
        return std::nullopt;
    countWork(controlPoints_.size());
    const c_Plane plane = planeThrough(controlPoints_);
    const auto isInPlane = [&](const sFloatHPoint& p) {
        return std::abs(plane.signedDistance(aPoint(p))) <= nurbsPlanarTol;
    };
    if (getNumberCtlPts() <= 3 || std::ranges::all_of(controlPoints_, isInPlane))
        return plane;
    return std::nullopt;
}

IntersectionStatus c_NURBSCurve::intersectConic(const c_Conic& conic,
                                                OldIntersectionList& list) const {
    constexpr double PLANAR_TOL_PER_RADIUS = 0.0001;
    nurbsPlanarTol = conic.getMajorRadius() * PLANAR_TOL_PER_RADIUS;
    const std::optional<c_Plane> plane = isPlanar();
    if (plane && plane->getNormal().isParallelTo(conic.getNormal())) {
        const bool coplanar = std::abs(plane->signedDistance(conic.getCenter())) < BasicDistanceTol;
        return coplanar ? coplanarIntersect(conic, list) : IntersectionStatus::NotComputed;
    }

    std::vector<aPoint> points =
        plane ? pierce(conic, *plane) : intersectPlane({conic.getCenter(), conic.getNormal()});
    std::erase_if(points,
                  [&](const aPoint& p) { return plane ? !contains(p) : !conic.contains(p); });
    return appendOldPoints(points, list);
}

IntersectionStatus c_NURBSCurve::coplanarIntersect(const c_Conic& /*conic*/,
                                                   OldIntersectionList& /*list*/) const {
    return IntersectionStatus::NotComputed;
}

std::vector<aPoint> c_NURBSCurve::intersectPlane(const c_Plane& plane) const {
    const SideFunction side = [&](const aPoint& p) { return plane.signedDistance(p); };
    std::vector<aPoint> points = touchingControlPoints(*this, side, BasicDistanceTol);
    if (hasControlPointBeyond(*this, side, BasicDistanceTol) &&
        hasControlPointBeyond(*this, side, -BasicDistanceTol))
        addChangesOfSide(*this, side, points);
    return points;
}

std::vector<aPoint> c_NURBSCurve::intersectSphere(const c_Sphere& sphere) const {
    const SideFunction side = [&](const aPoint& p) { return sphere.power(p); };
    std::vector<aPoint> points = touchingControlPoints(*this, side, BasicDistanceSquaredTol);
    // A sphere that holds all the control points holds the curve, but one that holds none may
    // still be crossed by it.
    if (hasControlPointBeyond(*this, side, BasicDistanceSquaredTol))
        addChangesOfSide(*this, side, points);
    return points;
}

}  // namespace vexal::geometry
