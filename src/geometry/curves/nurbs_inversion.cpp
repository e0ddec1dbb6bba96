// From a point to its parameter on a NURBS curve: the nearest of some samples, then Newton's method
// on the condition that the way from the curve to the point is square to the tangent.
#include "geometry/curves/inversion.h"
#include "geometry/curves/nurbs_curve.h"

namespace vexal::geometry {
namespace {

using Code = CurveInversion::Code;

double nearestSample(const c_NURBSCurve& curve, const aPoint& p, double from, double to,
                     int steps) {
    double nearest = from;
    double least = curve.getPointAt(nearest).distanceSquaredTo(p);
    for (int step = 1; step <= steps; ++step) {
        const double t = std::lerp(from, to, static_cast<double>(step) / steps);
        const double distance = curve.getPointAt(t).distanceSquaredTo(p);
        if (distance < least) {
            least = distance;
            nearest = t;
        }
    }
    return nearest;
}

CurveInversion descend(const c_NURBSCurve& curve, const aPoint& p, double t, int iterations) {
    const bool closed = curve.isClosed();
    for (int iteration = 0; iteration < iterations; ++iteration) {
        const auto at = curve.derivatives(t, 2);
        if (!at)
            return {Code::NoTangent, t};
        const aVector offset = (*at)[0] - aVector(p);
        if (offset.length() < coincTol)
            return {Code::Coincident, t};

        const aVector& velocity = (*at)[1];
        const double speed = velocity.length();
        if (!(speed >= BasicUnitTol))
            return {Code::NoTangent, t};
        const double lean = dot(velocity, offset);
        if (std::abs(lean) <= inversion::SQUARE_COSINE * offset.length() * speed)
            return {Code::AtFootPoint, t};
        const double slope = dot((*at)[2], offset) + speed * speed;
        if (!(std::abs(slope) >= BasicUnitTol * speed * speed))
            return {Code::Singular, t};

        const double next = inversion::keepInDomain(t - lean / slope, curve.getBasis(), closed);
        if (std::abs(next - t) * speed <= inversion::LEAST_STEP)
            return {Code::Settled, t};
        t = next;
    }
    return {Code::NoConvergence, t};
}

/// Where a curve coils or has a corner, the nearest sample may lead to the wrong stretch of it. A
/// point of the curve is in the box of its span, so those spans get a search of their own.
std::optional<double> searchSpansAround(const c_NURBSCurve& curve, const aPoint& p) {
    constexpr int MAX_SPANS = 16;
    constexpr int SAMPLES = 16;
    constexpr int ITERATIONS = 20;
    countWork(curve.getKnots().size());
    int searched = 0;
    for (int span = 0; span < curve.numberOfSpans() && searched < MAX_SPANS; ++span) {
        const int i = span + curve.getOrder() - 1;
        const double from = curve.getBasis().getKnot(i);
        const double to = curve.getBasis().getKnot(i + 1);
        if (from >= to || !curve.spanBoundingBox(i).overlaps(aBoundingBox(p), coincTol))
            continue;
        ++searched;
        // The ends of the span are left out: at a corner they have the tangent of the next one.
        const double inset = (to - from) / (2 * SAMPLES);
        const double start = nearestSample(curve, p, from + inset, to - inset, SAMPLES - 1);
        if (const auto [code, t] = descend(curve, p, start, ITERATIONS); code == Code::Coincident)
            return t;
    }
    return std::nullopt;
}

}  // namespace

CurveInversion c_NURBSCurve::try_getParameterOf(const aPoint& p, int effort) const {
    if (isEmpty())
        return {Code::NoBasis};
    const double start = nearestSample(*this, p, minParam(), maxParam(), effort);
    return descend(*this, p, start, inversion::MAX_ITERATIONS);
}

double c_NURBSCurve::getParameterOf(const aPoint& p) const {
    using inversion::Failure;
    for (const int effort : inversion::EFFORTS) {
        const auto [code, t] = try_getParameterOf(p, effort);
        if (code != Code::Coincident && effort == inversion::EFFORTS.front()) {
            if (const std::optional<double> exact = searchSpansAround(*this, p))
                return *exact;
        }
        switch (code) {
        case Code::Coincident:
        case Code::AtFootPoint:
        case Code::Settled:
            return t;
        case Code::NoBasis:
            return parameterBeyond(basis_, Failure::NoBasis);
        case Code::NoTangent:
            return parameterBeyond(basis_, Failure::NoTangent);
        case Code::Singular:
            return parameterBeyond(basis_, Failure::Singular);
        case Code::NoConvergence:
            break;
        }
    }
    return parameterBeyond(basis_, Failure::NoConvergence);
}

}  // namespace vexal::geometry
