/*
 * Evaluates, differentiates and splits a rational Bézier curve by interpolating again and again
 * between neighbouring homogeneous control points. Points and derivatives come from the last two
 * points of that reduction, while split also keeps what the levels leave behind. The reduction
 * relies on the constructor, which leaves a curve either empty or with at least two points.
 * Containment and parameter search are handed to a temporary NURBS curve.
 */
#include "geometry/curves/bezier.h"

#include "geometry/curves/nurbs_curve.h"
#include "geometry/printing.h"

#include <iostream>

namespace vexal::geometry {
namespace {

/// One level of de Casteljau's algorithm, which leaves one point fewer.
void reduce(std::vector<aHPoint>& points, double t) {
    // Going upwards allows the work to be done in place: point i + 1 still holds its value from
    // the level before when point i is replaced.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        points[i] = interpolate(points[i], points[i + 1], t);
    points.pop_back();
}

/// The two points between which the last level interpolates. They span the tangent.
std::pair<aHPoint, aHPoint> lastLeg(std::vector<aHPoint> points, double t) {
    if (points.empty())
        return {};
    while (points.size() > 2)
        reduce(points, t);
    return {points[0], points[1]};
}

}  // namespace

c_RatBezierCurve::c_RatBezierCurve(std::vector<aHPoint> controlPoints) {
    if (controlPoints.size() >= 2)
        points_ = std::move(controlPoints);
}

aHPoint c_RatBezierCurve::getControlPoint(int i) const {
    return i >= 0 && i < std::ssize(points_) ? points_[static_cast<std::size_t>(i)] : aHPoint();
}

aHPoint c_RatBezierCurve::evaluate(double t) const {
    const auto [from, to] = lastLeg(points_, t);
    return interpolate(from, to, t);
}

aVector c_RatBezierCurve::derivativeAt(double t) const {
    const auto [from, to] = lastLeg(points_, t);
    const double weight = interpolate(from, to, t).w;
    // The quotient rule in terms of the last leg. With degree 2 and both weights 1, it is twice
    // the way from one point to the other.
    return getDegree() / (weight * weight) * (from.w * to.weighted() - to.w * from.weighted());
}

std::pair<c_RatBezierCurve, c_RatBezierCurve> c_RatBezierCurve::split(double t) const {
    // The points that each level leaves behind at its end are those of the second part.
    std::vector<aHPoint> first = points_;
    std::vector<aHPoint> second = points_;
    for (std::size_t level = 1; level < points_.size(); ++level) {
        // With three points, level 1 rewrites second[0] and second[1], level 2 only second[0], and
        // second[2] stays the end of the curve. The final second[0] is the point at t, shared by
        // both parts.
        for (std::size_t i = 0; i + level < points_.size(); ++i)
            second[i] = interpolate(second[i], second[i + 1], t);
        first[level] = second[0];
    }
    return {c_RatBezierCurve(std::move(first)), c_RatBezierCurve(std::move(second))};
}

aBoundingBox c_RatBezierCurve::boundingBox() const {
    return boxAround(points_, [](const aHPoint& p) { return p.toFinitePoint(); });
}

std::ostream& c_RatBezierCurve::print(std::ostream& out) const {
    constexpr int DIGITS = 13;
    out << className() << ' ' << std::to_string(getDegree());
    for (const aHPoint& point : points_)
        out << '\n' << toText(point, DIGITS);
    return out << '\n';
}

bool c_RatBezierCurve::contains(const aPoint& p) const {
    constexpr double CONTAINMENT_WIDENING = 2500;
    const ScopedTolerances wide = widenTolerances(CONTAINMENT_WIDENING);
    return c_NURBSCurve(*this).contains(p);
}

double c_RatBezierCurve::getParameterOf(const aPoint& p) const {
    return c_NURBSCurve(*this).getParameterOf(p);
}

aVector c_RatBezierCurve::tangentAt(const aPoint& /*p*/) const {
    std::cerr << "*** c_RatBezierCurve::tangentAt(const aPoint& p) const called\n";
    return zeroVector;
}

}  // namespace vexal::geometry
