// What the searches for the parameters of a point have in common, on curves and on surfaces.
#pragma once

#include "geometry/curves/bspline_basis.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vexal::geometry::inversion {

/// How finely the start is looked for, in the first attempt and in those after it.
inline constexpr std::array EFFORTS{100, 155, 210};
inline constexpr int MAX_ITERATIONS = 500;
/// The cosine below which the way to the point is square to a tangent.
inline constexpr double SQUARE_COSINE = 1e-10;
/// A step no longer than this gains nothing.
inline constexpr double LEAST_STEP = 1e-8;

/// Why a search failed, as the multiple of the domain's end that it answers.
enum class Failure { NoBasis = 10, NoTangent = 20, Singular = 30, NoConvergence = 50 };

inline double parameterBeyond(const c_BSplineBasisFcns& basis, Failure failure) {
    return static_cast<int>(failure) * std::max(1.0, std::floor(basis.maxParam()) + 1);
}

/// A step past an end comes in again at the other end of a closed direction, and stops at the end
/// of an open one.
inline double keepInDomain(double t, const c_BSplineBasisFcns& basis, bool closed) {
    const double start = basis.minParam();
    const double end = basis.maxParam();
    if (t < start)
        return closed ? end - std::fmod(start - t, end - start) : start;
    if (t > end)
        return closed ? start + std::fmod(t - end, end - start) : end;
    return t;
}

}  // namespace vexal::geometry::inversion
