#include "geometry/curves/arc_nurbs.h"

#include "geometry/angles.h"

#include <algorithm>

namespace vexal::geometry {
namespace {

constexpr int ORDER = 3;

/// Into (0, 2π].
double positiveTurn(double angle) {
    const double rest = std::fmod(angle, TwoPi);
    return rest > 0 ? rest : rest + TwoPi;
}

}  // namespace

c_ArcNURBSCurve::c_ArcNURBSCurve(const c_Conic& conic, double start, double end)
    : conic_(conic), startAngle_(start) {
    setSweep(end);
    computeControlPoints();
    setKnots();
    discardIfUnsound();
}

/// No span is more than a quarter turn.
void c_ArcNURBSCurve::setSweep(double end) {
    const double given = end - startAngle_;
    const double sweep =
        given > 0 && std::isfinite(given) ? std::min(given, TwoPi) : positiveTurn(given);
    spanCount_ = sweep <= PiOver2 ? 1 : sweep <= Pi ? 2 : sweep <= ThreePiOver2 ? 3 : 4;
    spanAngle_ = sweep / spanCount_;
    specifyNCtlPtsAndOrder(2 * spanCount_ + 1, ORDER);
}

// The tangents at the ends of a span meet on the ray through its middle, at 1 / cos(half the span)
// of the way out. Unlike an intersection of the two, that holds for the shortest of arcs.
void c_ArcNURBSCurve::computeControlPoints() {
    const double halfSpan = spanAngle_ / 2;
    const aPoint center = conic_.getCenter();
    for (std::size_t i = 0; i < controlPoints_.size(); ++i) {
        const aPoint onConic = conic_.getPointAt(startAngle_ + static_cast<double>(i) * halfSpan);
        const double weight = i % 2 == 0 ? 1 : std::cos(halfSpan);
        controlPoints_[i] =
            (center + (onConic - center) / weight).toFloatHPoint(static_cast<float>(weight));
    }
}

void c_ArcNURBSCurve::setKnots() {
    std::vector<float> knots{0};
    for (int span = 0; span <= spanCount_; ++span)
        knots.insert(knots.end(), 2, static_cast<float>(span) / static_cast<float>(spanCount_));
    knots.push_back(1);
    basis_ = c_BSplineBasisFcns::fromKnots(controlPoints_.size(), knots);
}

double c_ArcNURBSCurve::getParameterOf(const aPoint& p) const {
    const double angle = positiveTurn(conic_.getParameterOf(p) - startAngle_);
    if (isEmpty() || std::isnan(angle))
        return NO_PARAMETER;
    // Rounding can put an end point of the arc just outside it.
    const double pastEnd = angle - spanAngle_ * spanCount_;
    const double beforeStart = TwoPi - angle;
    if (pastEnd >= 0 && std::min(pastEnd, beforeStart) >= BasicAngleTol)
        return NO_PARAMETER;
    if (pastEnd >= 0)
        return beforeStart <= pastEnd ? 0 : 1;

    const int span = std::min(static_cast<int>(angle / spanAngle_), spanCount_ - 1);
    const auto points = getControlPoints().subspan(2 * static_cast<std::size_t>(span)).first<3>();
    const double local = invertRationalQuadratic(p, points, conic_.getNormal());
    return std::isnan(local) ? NO_PARAMETER : (span + std::clamp(local, 0.0, 1.0)) / spanCount_;
}

void c_ArcNURBSCurve::transform(const aMatrix4x4& matrix) {
    c_NURBSCurve::transform(matrix);
    conic_.transform(matrix);
}

// With d the weighted ways from p to the control points, (1-t)² d0 + 2t(1-t) d1 + t² d2 is zero.
// Its part square to the factor of t² is linear in t.
double invertRationalQuadratic(const aPoint& p, std::span<const sFloatHPoint, 3> controlPoints,
                               const aVector& normal) {
    const auto wayTo = [&](const sFloatHPoint& point) { return point.w * (aPoint(point) - p); };
    const aVector d0 = wayTo(controlPoints[0]);
    const aVector d1 = wayTo(controlPoints[1]);
    const aVector across = cross(normal, d0 - 2 * d1 + wayTo(controlPoints[2]));
    return -dot(d0, across) / (2 * dot(d1 - d0, across));
}

}  // namespace vexal::geometry
