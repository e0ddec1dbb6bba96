// Real roots of polynomials, and the angles t at which a polynomial in tan(t/2) vanishes: what
// intersections and silhouettes come down to. Coefficients run from the constant term upwards.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace vexal::geometry {

struct Root {
    double value = 0;
    int multiplicity = 1;
};

struct Solution {
    static constexpr int DEGENERATE = -1;
    static constexpr int NO_REAL_ROOT = -2;
    static constexpr int DEGREE_TOO_HIGH = -3;

    /// One for each distinct root; none when there is a failure.
    std::vector<Root> roots;
    /// 0, or the negative code of why there is no answer.
    int failure = 0;
};

/// a·x² + b·x + c = 0, in ascending order.
Solution solveQuadratic(double a, double b, double c);

/// In ascending order, for degrees up to 20.
Solution solvePolynomial(std::span<const double> coefficients);

/// The angles in (-π, π] with a·z² + b·z + c = 0, in ascending order. The failure is the sum of a
/// code for each half turn on which the equation has no unknown: -1 and -2 where all of it
/// vanishes, -4 and -8 where a constant is left.
Solution solveAngleQuadratic(double a, double b, double c);

using Quartic = std::array<double, 5>;

/// The angles in (-π, π], in the order found.
Solution solveAngleQuartic(const Quartic& c);

/// The same for a quartic with c[3] = -c[1].
Solution solveAngleQuarticOdd(const Quartic& c);

}  // namespace vexal::geometry
