/*
 * Finds real roots by working down through derivatives: a polynomial is split at its critical
 * points, which are the roots of its derivative, found the same way, and each stretch between them
 * is searched for a sign change. Coefficients are first cleared of negligible leading terms and
 * divided by the leading one, as the inner functions count on a leading 1. The angle solvers put z
 * = tan(t/2) and solve twice, once about 0 and once about π, so that z stays small in both passes.
 * Both passes feed one list, where a root found twice is kept once.
 */
#include "geometry/roots.h"

#include "geometry/angles.h"
#include "geometry/printing.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace vexal::geometry {
namespace {

using Polynomial = std::vector<double>;

constexpr std::size_t MAX_DEGREE = 20;
constexpr double COEFFICIENT_TOL = 1e-6;
constexpr double DISCRIMINANT_TOL = 1e-8;
constexpr double ZERO_POLYNOMIAL_TOL = 1e-8;
constexpr double VALUE_TOL = 1e-13;
// Serves twice: as the overlap by which each half turn reaches past |z| = 1, so that rounding
// cannot lose a root at ±π/2 from both, and as the distance within which the two finds count as
// one.
constexpr double SAME_ANGLE_TOL = 1e-5;

/// 0 when any coefficient is not finite, so that such an equation counts as degenerate.
double largestMagnitude(std::span<const double> coefficients) {
    double largest = 0;
    for (const double c : coefficients) {
        // Without this test a NaN would go unnoticed, since std::max keeps `largest` when the
        // comparison with NaN is false.
        if (!std::isfinite(c))
            return 0;
        largest = std::max(largest, std::abs(c));
    }
    return largest;
}

/// A leading coefficient must be small in itself too: the 1 of x² - 10⁸ is not noise.
bool isNegligible(double coefficient, double largest) {
    // Below 1 the threshold shrinks with the equation: a largest coefficient of 0.001 gives 1e-9.
    // The comparison is strict, so nothing is negligible when `largest` is 0.
    return std::abs(coefficient) < COEFFICIENT_TOL * std::min(largest, 1.0);
}

struct ValueAndSlope {
    double value = 0;
    double slope = 0;
};

// Horner's scheme, from the highest coefficient down. The slope uses the value from before the
// step, as both are computed before `at` is assigned. For x² - 2 at 3 the pairs are (1, 0), (3, 1)
// and (7, 6).
ValueAndSlope evaluate(const Polynomial& p, double x) {
    ValueAndSlope at;
    for (auto c = p.rbegin(); c != p.rend(); ++c)
        at = {at.value * x + *c, at.slope * x + at.value};
    return at;
}

/// The root between two places of opposite sign: Newton's method, with a bisection in place of
/// every step that would leave the bracket.
double searchBracket(const Polynomial& p, double low, double high) {
    constexpr int MAX_STEPS = 200;
    constexpr double STOP_DISTANCE = 1e-12;
    const bool rising = evaluate(p, low).value < 0;
    double x = (low + high) / 2;
    for (int step = 0; step < MAX_STEPS; ++step) {
        const auto [value, slope] = evaluate(p, x);
        // A slope of 0 makes this infinite or NaN. Neither passes the tests below, so the step
        // becomes a bisection.
        const double next = x - value / slope;
        if (value == 0)
            return x;
        if (std::abs(next - x) <= STOP_DISTANCE * std::abs(x))
            return next;
        ((value < 0) == rising ? low : high) = x;
        // The bracket has just been narrowed to the side where the sign still changes, so the
        // midpoint always remains a usable fallback.
        x = low < next && next < high ? next : (low + high) / 2;
    }
    return x;
}

/// No root of a monic polynomial is this far from 0 (Fujiwara's bound, with room to spare).
double rootBound(const Polynomial& p) {
    // The leading 1 is left out of the maximum. For x² - 4 the bound is 3 · √4 = 6, well outside
    // the roots ±2.
    const std::size_t degree = p.size() - 1;
    double bound = 0;
    for (std::size_t i = 0; i < degree; ++i)
        bound = std::max(bound, std::pow(std::abs(p[i]), 1 / static_cast<double>(degree - i)));
    return 3 * bound;
}

// Dividing by the degree keeps the leading coefficient 1, as solveMonic needs: x³ - 3x gives x² -
// 1.
Polynomial monicDerivative(const Polynomial& p) {
    const std::size_t degree = p.size() - 1;
    Polynomial derivative(degree);
    for (std::size_t i = 1; i <= degree; ++i)
        derivative[i - 1] = static_cast<double>(i) * p[i] / static_cast<double>(degree);
    return derivative;
}

// Declared ahead because it and rootsBetweenCriticalPoints call each other; the degree falls by
// one each time, down to a linear equation.
std::vector<Root> solveMonic(Polynomial p);

/// Between two critical points a polynomial is monotonic, and so has one root at most.
std::vector<Root> rootsBetweenCriticalPoints(const Polynomial& p, double valueTol) {
    std::vector<Root> roots;
    const double bound = rootBound(p);
    double left = -bound;
    double leftValue = evaluate(p, left).value;
    // Moves the left end on to `right`, adding the root between if the signs differ. Going from
    // left to right is what keeps the roots in ascending order.
    const auto advanceTo = [&](double right, double rightValue) {
        if (leftValue * rightValue < 0)
            roots.push_back({searchBracket(p, left, right)});
        left = right;
        leftValue = rightValue;
    };
    for (const Root& critical : solveMonic(monicDerivative(p))) {
        const double value = evaluate(p, critical.value).value;
        // A critical point where the value is nearly 0 is itself a root, one degree more multiple
        // than in the derivative: (x - 1)³ has the derivative root 1 twice, and so the root 1
        // three times. Its value is passed on as exactly 0, so that rounding noise cannot produce
        // a sign change on either side, and a critical point directly after it is not counted
        // again.
        const bool touches = std::abs(value) < valueTol && leftValue != 0;
        advanceTo(critical.value, touches ? 0 : value);
        if (touches)
            roots.push_back({critical.value, critical.multiplicity + 1});
    }
    advanceTo(bound, evaluate(p, bound).value);
    return roots;
}

std::vector<Root> solveMonic(Polynomial p) {
    const double valueTol = VALUE_TOL * largestMagnitude(p);
    int zeroRoots = 0;
    // Each vanishing constant term is a factor x, taken out and counted as a root at 0. For x³ -
    // x² two are removed, x - 1 is left, and the result is 0 twice and 1 once.
    for (; p.size() > 1 && std::abs(p.front()) < valueTol; ++zeroRoots)
        p.erase(p.begin());

    std::vector<Root> roots;
    if (p.size() == 2)
        roots = {{-p[0]}};
    else if (p.size() > 2)
        roots = rootsBetweenCriticalPoints(p, valueTol);
    if (zeroRoots > 0)
        roots.insert(std::ranges::lower_bound(roots, 0.0, {}, &Root::value), {0, zeroRoots});
    return roots;
}

void printCoefficients(const Polynomial& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
        std::cout << "c[" << std::to_string(i) << "] = " << toFixedText(p[i]) << '\n';
}

/// Keeps only |z| ≤ 1, the half turn about `offset`, where z = tan(t/2) is well behaved.
void addAngleRoot(const Root& z, double offset, std::vector<Root>& angles) {
    // Written as a negation so that a NaN is dropped too.
    if (!(std::abs(z.value) < 1 + SAME_ANGLE_TOL))
        return;
    // About π the sum can pass π and is brought back into the range: z = 1 gives 3π/2, hence -π/2,
    // the same angle that z = -1 gives about 0.
    double angle = 2 * std::atan(z.value) + offset;
    if (angle > Pi)
        angle -= TwoPi;
    const auto isRepeat = [&](const Root& known) {
        return std::abs(known.value - angle) < SAME_ANGLE_TOL;
    };
    if (std::ranges::none_of(angles, isRepeat))
        angles.push_back({angle, z.multiplicity});
}

}  // namespace

Solution solveQuadratic(double a, double b, double c) {
    const double largest = largestMagnitude(std::array{a, b, c});
    // `largest` is also 0 when a coefficient is not finite.
    if (largest == 0 || (isNegligible(a, largest) && isNegligible(b, largest)))
        return {.failure = Solution::DEGENERATE};
    // The square term can be left out only if it is still negligible at the root.
    if (isNegligible(a, largest) && std::abs(a * c) <= COEFFICIENT_TOL * b * b)
        return {.roots = {{-c / b}}};

    const double discriminant = b * b - 4 * a * c;
    // Rounding can push the discriminant of a double root to either side of 0, so a small one
    // counts as 0 and gives one root of multiplicity 2.
    if (std::abs(discriminant) < DISCRIMINANT_TOL * largest * std::abs(a))
        return {.roots = {{-b / (2 * a), 2}}};
    if (!(discriminant > 0))
        return {.failure = Solution::NO_REAL_ROOT};
    // This form never subtracts two numbers that are nearly equal.
    const double q = -(b + std::copysign(std::sqrt(discriminant), b)) / 2;
    // The roots' product is c/a, which gives the second as c / q. For x² - 3x + 2, q is 2 and the
    // roots are 1 and 2. q cannot be 0, because the discriminant is positive here.
    return {.roots = {{std::min(q / a, c / q)}, {std::max(q / a, c / q)}}};
}

Solution solvePolynomial(std::span<const double> coefficients) {
    constexpr double SUSPECT_LEADING_COEFFICIENT = 0.001;
    const double largest = largestMagnitude(coefficients);
    // An empty list stops here as well, before p.back() is called.
    if (largest < ZERO_POLYNOMIAL_TOL)
        return {.failure = Solution::DEGENERATE};

    Polynomial p(coefficients.begin(), coefficients.end());
    // Ends at the largest coefficient at the latest, as that is never negligible against itself; p
    // cannot run empty.
    while (isNegligible(p.back(), largest))
        p.pop_back();
    if (p.size() < 2)
        return {.failure = Solution::DEGENERATE};
    if (p.size() - 1 > MAX_DEGREE)
        return {.failure = Solution::DEGREE_TOO_HIGH};

    const double leading = p.back();
    if (std::abs(leading) < SUSPECT_LEADING_COEFFICIENT)
        printCoefficients(p);
    for (double& c : p)
        c /= leading;
    // Without real roots this is an empty list with failure 0, whereas solveQuadratic reports
    // NO_REAL_ROOT.
    return {.roots = solveMonic(std::move(p))};
}

Solution solveAngleQuadratic(double a, double b, double c) {
    constexpr int ALL_VANISHES = -1;
    constexpr int CONSTANT_LEFT = -4;
    const double largest = largestMagnitude(std::array{a, b, c});
    Solution angles;
    const auto solveHalfTurn = [&](double square, double linear, double constant, int half) {
        // When `largest` is 0 these divisions give no finite number, which solveQuadratic reports
        // as DEGENERATE; both halves then fail and the codes add up to -1 - 2 = -3.
        const Solution z = solveQuadratic(square / largest, linear / largest, constant / largest);
        if (z.failure == Solution::DEGENERATE)
            angles.failure += (largest == 0 ? ALL_VANISHES : CONSTANT_LEFT) * (half + 1);
        for (const Root& root : z.roots)
            addAngleRoot(root, half * Pi, angles.roots);
    };
    solveHalfTurn(a, b, c, 0);
    solveHalfTurn(c, -b, a, 1);  // half a turn on, z is -1/z

    // One degenerate half turn discards the roots of the other too, so a caller that reads only
    // `roots` sees none.
    if (angles.failure != 0)
        angles.roots.clear();
    std::ranges::sort(angles.roots, {}, &Root::value);
    return angles;
}

// Failures of solvePolynomial are not passed on: such a half turn adds no angles and `failure`
// stays 0. The angles about 0 come first, then those about π, unsorted.
Solution solveAngleQuartic(const Quartic& c) {
    Solution angles;
    for (const Root& z : solvePolynomial(c).roots)
        addAngleRoot(z, 0, angles.roots);
    // Half a turn on, z is -1/z.
    for (const Root& z : solvePolynomial(Quartic{c[4], -c[3], c[2], -c[1], c[0]}).roots)
        addAngleRoot(z, Pi, angles.roots);
    return angles;
}

Solution solveAngleQuarticOdd(const Quartic& c) {
    return solveAngleQuartic(c);
}

}  // namespace vexal::geometry
