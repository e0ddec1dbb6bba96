// The B-spline basis of one parameter direction. Knots are kept as floats, like control points, but
// all arithmetic is in doubles: a Newton search cannot settle on a staircase.
#pragma once

#include "geometry/point.h"
#include "geometry/work_limit.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace vexal::geometry {

/// Beyond what any modeller writes. It bounds the cost of one evaluation.
inline constexpr int MAX_ORDER = 32;
inline constexpr int MAX_DERIVATIVE = 4;

/// For the derivatives of a quotient.
inline constexpr std::array<std::array<double, MAX_DERIVATIVE + 1>, MAX_DERIVATIVE + 1> BINOMIAL{
    {{1}, {1, 1}, {1, 2, 1}, {1, 3, 3, 1}, {1, 4, 6, 4, 1}}};

/// The first `order` entries belong to the control points span - order + 1 to span.
using BasisValues = std::array<double, MAX_ORDER>;
/// Row j holds the derivatives of order j.
using BasisDerivatives = std::array<BasisValues, MAX_DERIVATIVE + 1>;

/// The sum of the control points of a span, each times its basis value.
inline aHPoint combine(std::span<const sFloatHPoint> points, const BasisValues& factors) {
    countWork(points.size());
    aHPoint sum = zeroHPoint;
    for (std::size_t i = 0; i < points.size(); ++i)
        sum = sum + factors[i] * aHPoint(points[i]);
    return sum;
}

class c_BSplineBasisFcns {
public:
    static constexpr int NO_SPAN = -1;
    static constexpr float NO_KNOT = -9999;

    c_BSplineBasisFcns() = default;
    /// Without knots, all are 0. The basis is empty unless there are lastIndex + order + 1 finite
    /// knots that never decrease, and at least as many control points as the order.
    c_BSplineBasisFcns(int lastIndex, int order, std::span<const float> knots = {});
    /// The basis of `count` control points, whose order is what the knots leave over.
    static c_BSplineBasisFcns fromKnots(std::size_t count, std::span<const float> knots);
    /// `source` with one more knot; a plain copy when `u` is outside its domain.
    c_BSplineBasisFcns(const c_BSplineBasisFcns& source, float u);

    bool isEmpty() const { return knots_.empty(); }
    int getLastIndex() const { return lastIndex_; }
    int getOrder() const { return order_; }
    std::span<const float> getKnots() const { return knots_; }
    int getNumberOfKnots() const { return static_cast<int>(knots_.size()); }
    float getKnot(int i) const;
    int knotMultiplicity(double x) const;

    double minParam() const { return isEmpty() ? 0 : knot(order_ - 1); }
    double maxParam() const { return isEmpty() ? 0 : knot(lastIndex_ + 1); }
    bool inDomain(double x) const { return minParam() <= x && x <= maxParam(); }
    /// Knots are floats, so a parameter meant as an end of the domain may lie just outside it.
    double clampToDomain(double x) const { return std::clamp(x, minParam(), maxParam()); }
    /// The parameter after `step` of `steps` equal steps across the domain.
    double sampleParam(int step, int steps) const;

    /// A knot belongs to the span that starts there, the end of the domain to the last span.
    int findSpan(double x) const;
    /// Fills in the values of the basis functions that do not vanish at x, and returns the span.
    int Evaluate(double x, std::span<double> values) const;
    /// Fills in the rows 0 to `count`, which is at most `MAX_DERIVATIVE`, and returns the span.
    int evaluateDerivatives(double x, int count, BasisDerivatives& table) const;

private:
    double knot(int i) const { return knots_[static_cast<std::size_t>(i)]; }
    void raiseDegree(std::span<double> values, int degree, int span, double x) const;
    void differentiate(std::span<double> values, int degree, int span) const;

    int lastIndex_ = 0;
    int order_ = 0;
    std::vector<float> knots_;
};

}  // namespace vexal::geometry
