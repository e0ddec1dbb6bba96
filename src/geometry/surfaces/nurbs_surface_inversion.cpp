// From a point to its parameters on a NURBS surface: the nearest point of a grid, then Newton's
// method on the condition that the way from the surface to the point is square to both tangents.
#include "geometry/curves/inversion.h"
#include "geometry/surfaces/nurbs_surface.h"

#include <limits>

namespace vexal::geometry {
namespace {

using Code = SurfaceInversion::Code;

// One parameter with its span and basis values, kept together because `blend` needs the span to
// know which net points the values belong to.
struct GridLine {
    double parameter = 0;
    int span = 0;
    BasisValues values{};
};

/// The basis is evaluated once for each line of the grid, not for each point.
std::vector<GridLine> gridLines(const c_BSplineBasisFcns& basis, int count) {
    std::vector<GridLine> lines;
    for (int i = 0; i < count; ++i) {
        GridLine& line = lines.emplace_back();
        // Dividing by count - 1 includes both ends: a count of 5 takes the steps 0 to 4 of 4.
        line.parameter = basis.sampleParam(i, count - 1);
        line.span = basis.Evaluate(line.parameter, line.values);
    }
    return lines;
}

bool isSquareTo(const aVector& offset, const aVector& tangent) {
    // Compares the cosine of the angle without dividing by the offset's length, so a zero offset
    // passes instead of giving NaN.
    return std::abs(dot(offset, directionOf(tangent))) <=
           inversion::SQUARE_COSINE * offset.length();
}

/// Nothing where the system is singular.
std::optional<SurfaceParameters> newtonStep(const c_NURBSSurface::Derivatives& s,
                                            const aVector& offset) {
    constexpr double SINGULAR = 1e-7;
    const aVector& alongU = s[1][0];
    const aVector& alongV = s[0][1];
    // These are the second derivatives of half the squared distance. The terms with the offset
    // bring in the curvature of the surface.
    const double uu = alongU.lengthSquared() + dot(offset, s[2][0]);
    const double uv = dot(alongU, alongV) + dot(offset, s[1][1]);
    const double vv = alongV.lengthSquared() + dot(offset, s[0][2]);
    const double determinant = uu * vv - uv * uv;
    // The limit is relative to the tangents' lengths, so the scale of the parameters does not
    // matter. The negated form also rejects a NaN determinant, and a zero tangent fails because
    // the comparison is strict.
    if (!(std::abs(determinant) > SINGULAR * alongU.lengthSquared() * alongV.lengthSquared()))
        return std::nullopt;
    const double leanU = dot(offset, alongU);
    const double leanV = dot(offset, alongV);
    // Cramer's rule for the step that brings both leans to zero. On a flat patch with unit
    // tangents along x and y and an offset of (3, 4, 0), the step is (-3, -4).
    return SurfaceParameters{(leanV * uv - leanU * vv) / determinant,
                             (leanU * uv - leanV * uu) / determinant};
}

}  // namespace

SurfaceParameters c_NURBSSurface::nearestGridPoint(const aPoint& p, int effort) const {
    const std::vector<GridLine> rows = gridLines(basisV_, effort);
    // Stands as the answer if no sample gets a distance below infinity, for instance when `effort`
    // is 0.
    SurfaceParameters nearest{basisU_.minParam(), basisV_.minParam()};
    double least = std::numeric_limits<double>::infinity();
    for (const GridLine& column : gridLines(basisU_, effort)) {
        for (const GridLine& row : rows) {
            const aPoint sample = blend(column.span, column.values, row.span, row.values).toPoint();
            // The strict comparison keeps the first of equally near samples and passes over a NaN
            // distance.
            if (const double distance = sample.distanceSquaredTo(p); distance < least) {
                least = distance;
                nearest = {column.parameter, row.parameter};
            }
        }
    }
    return nearest;
}

SurfaceInversion c_NURBSSurface::try_getParameterOf(const aPoint& p, int effort) const {
    if (isEmpty())
        return {Code::NoBasis};
    SurfaceParameters at = nearestGridPoint(p, effort);
    for (int iteration = 0; iteration < inversion::MAX_ITERATIONS; ++iteration) {
        const std::optional<Derivatives> s = getDerivativesAt(at.u, at.v, 2);
        if (!s)
            return {Code::Singular, at};
        // Points from p to the surface; `newtonStep` depends on this sign.
        const aVector offset = (*s)[0][0] - aVector(p);
        if (offset.length() < coincTol)
            return {Code::Coincident, at};
        const aVector& alongU = (*s)[1][0];
        const aVector& alongV = (*s)[0][1];
        // Tested after coincidence, because the direction of a vanishing offset says nothing.
        if (isSquareTo(offset, alongU) && isSquareTo(offset, alongV))
            return {Code::AtFootPoint, at};

        const std::optional<SurfaceParameters> step = newtonStep(*s, offset);
        if (!step)
            return {Code::Singular, at};
        const SurfaceParameters next{inversion::keepInDomain(at.u + step->u, basisU_, isClosedU()),
                                     inversion::keepInDomain(at.v + step->v, basisV_, isClosedV())};
        // The movement is measured in space, not in parameters, and after `keepInDomain`: a step
        // that is undone there counts as none and ends the search.
        if (((next.u - at.u) * alongU + (next.v - at.v) * alongV).length() <= inversion::LEAST_STEP)
            return {Code::Settled, at};
        at = next;
    }
    return {Code::NoConvergence, at};
}

SurfaceParameters c_NURBSSurface::getParametersOf(const aPoint& p) const {
    using inversion::Failure;
    // Turns a failure into one parameter for each direction, so callers learn of it from the
    // values alone.
    const auto beyond = [&](Failure failure) {
        return SurfaceParameters{parameterBeyond(basisU_, failure),
                                 parameterBeyond(basisV_, failure)};
    };
    // Another grid gives Newton's method another start, which can help after a singular system or
    // too many iterations. A missing basis ends the loop at once, since no start can mend it.
    for (const int effort : inversion::EFFORTS) {
        const auto [code, at] = try_getParameterOf(p, effort);
        if (code == Code::NoBasis)
            return beyond(Failure::NoBasis);
        // A foot point and a settled search are accepted as well as coincidence, so p need not lie
        // on the surface.
        if (code != Code::Singular && code != Code::NoConvergence)
            return at;
    }
    return beyond(Failure::NoConvergence);
}

}  // namespace vexal::geometry
