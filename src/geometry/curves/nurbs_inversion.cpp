// From a point to its parameter on a NURBS curve: the nearest of some samples, then Newton's method
// on the condition that the way from the curve to the point is square to the tangent.
#include "geometry/curves/inversion.h"
#include "geometry/curves/nurbs_curve.h"

namespace vexal::geometry {
namespace {

using Code = CurveInversion::Code;

double nearestSample(const c_NURBSCurve& curve, const aPoint& p, int steps) {
    double nearest = curve.minParam();
    double least = curve.getPointAt(nearest).distanceSquaredTo(p);
    for (int step = 1; step <= steps; ++step) {
        const double t = curve.getBasis().sampleParam(step, steps);
        const double distance = curve.getPointAt(t).distanceSquaredTo(p);
        if (distance < least) {
            least = distance;
            nearest = t;
        }
    }
    return nearest;
}

}  // namespace

CurveInversion c_NURBSCurve::try_getParameterOf(const aPoint& p, int effort) const {
    if (isEmpty())
        return {Code::NoBasis};
    const bool closed = isClosed();
    double t = nearestSample(*this, p, effort);
    for (int iteration = 0; iteration < inversion::MAX_ITERATIONS; ++iteration) {
        const std::optional<Derivatives> at = derivatives(t, 2);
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

        const double next = inversion::keepInDomain(t - lean / slope, basis_, closed);
        if (std::abs(next - t) * speed <= inversion::LEAST_STEP)
            return {Code::Settled, t};
        t = next;
    }
    return {Code::NoConvergence, t};
}

double c_NURBSCurve::getParameterOf(const aPoint& p) const {
    using inversion::Failure;
    for (const int effort : inversion::EFFORTS) {
        const auto [code, t] = try_getParameterOf(p, effort);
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
