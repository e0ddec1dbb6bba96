#include "geometry/curves/bspline_basis.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace vexal::geometry {
namespace {

constexpr int MAX_LAST_INDEX = std::numeric_limits<int>::max() / 2;

bool areKnots(std::span<const float> knots) {
    return std::ranges::all_of(knots, [](float knot) { return std::isfinite(knot); }) &&
           std::ranges::is_sorted(knots);
}

}  // namespace

c_BSplineBasisFcns::c_BSplineBasisFcns(int lastIndex, int order, std::span<const float> knots) {
    if (lastIndex <= 0 || lastIndex > MAX_LAST_INDEX || order <= 0 ||
        order > std::min(MAX_ORDER, lastIndex + 1))
        return;
    const auto count = static_cast<std::size_t>(lastIndex + order + 1);
    if (!knots.empty() && (knots.size() != count || !areKnots(knots)))
        return;
    lastIndex_ = lastIndex;
    order_ = order;
    knots_.assign(knots.begin(), knots.end());
    knots_.resize(count);
}

c_BSplineBasisFcns c_BSplineBasisFcns::fromKnots(std::size_t count, std::span<const float> knots) {
    if (knots.size() <= count || knots.size() > MAX_LAST_INDEX)
        return {};
    return {static_cast<int>(count) - 1, static_cast<int>(knots.size() - count), knots};
}

c_BSplineBasisFcns::c_BSplineBasisFcns(const c_BSplineBasisFcns& source, float u)
    : c_BSplineBasisFcns(source) {
    const int span = source.findSpan(u);
    if (span == NO_SPAN)
        return;
    // A parameter just short of a knot is found in the span after it, and must not break the order.
    knots_.insert(knots_.begin() + span + 1, std::clamp(u, getKnot(span), getKnot(span + 1)));
    ++lastIndex_;
}

float c_BSplineBasisFcns::getKnot(int i) const {
    return i >= 0 && i < getNumberOfKnots() ? knots_[static_cast<std::size_t>(i)] : NO_KNOT;
}

int c_BSplineBasisFcns::knotMultiplicity(double x) const {
    const auto isNear = [x](float value) { return std::abs(value - x) < BasicAngleTol; };
    return static_cast<int>(std::ranges::count_if(knots_, isNear));
}

double c_BSplineBasisFcns::sampleParam(int step, int steps) const {
    return step < steps ? minParam() + (maxParam() - minParam()) * step / steps : maxParam();
}

int c_BSplineBasisFcns::findSpan(double x) const {
    const double slack = (maxParam() - minParam()) * BasicUnitTol;
    if (!(slack > 0 && x >= minParam() - slack && x < maxParam() + slack))
        return NO_SPAN;
    // The spans that count end at these knots. The last is the last one that has any width.
    const auto firstEnd = knots_.begin() + order_;
    const auto lastEnd = std::lower_bound(firstEnd, knots_.begin() + lastIndex_ + 1, maxParam());
    const double reach = std::max(x + slack, minParam());
    return static_cast<int>(std::upper_bound(firstEnd, lastEnd, reach) - knots_.begin()) - 1;
}

/// From the values of the functions of degree - 1 to those of `degree`. Each lower function feeds
/// the two above it, in proportion to where x lies in its support.
void c_BSplineBasisFcns::raiseDegree(std::span<double> values, int degree, int span,
                                     double x) const {
    countWork(static_cast<Work>(degree));
    double carried = 0;
    int right = span + 1;
    for (double& value : values.first(static_cast<std::size_t>(degree))) {
        const double share = value / (knot(right) - knot(right - degree));
        value = carried + (knot(right) - x) * share;
        carried = (x - knot(right - degree)) * share;
        ++right;
    }
    values[static_cast<std::size_t>(degree)] = carried;
}

/// From the functions of degree - 1, or any of their derivatives, to the next derivative of those
/// of `degree`.
void c_BSplineBasisFcns::differentiate(std::span<double> values, int degree, int span) const {
    double carried = 0;
    int right = span + 1;
    for (double& value : values.first(static_cast<std::size_t>(degree))) {
        const double share = degree * value / (knot(right) - knot(right - degree));
        value = carried - share;
        carried = share;
        ++right;
    }
    values[static_cast<std::size_t>(degree)] = carried;
}

int c_BSplineBasisFcns::Evaluate(double x, std::span<double> values) const {
    if (values.empty() || values.size() < static_cast<std::size_t>(order_)) {
        std::cerr << "*** Warning: c_BSplineBasisFcns::Evaluate: N is NULL.\n";
        return NO_SPAN;
    }
    const int span = findSpan(x);
    if (span == NO_SPAN)
        return NO_SPAN;
    values[0] = 1;
    for (int degree = 1; degree < order_; ++degree)
        raiseDegree(values, degree, span, x);
    return span;
}

// The derivative of order j starts from the functions j degrees lower.
int c_BSplineBasisFcns::evaluateDerivatives(double x, int count, BasisDerivatives& table) const {
    const int span = findSpan(x);
    if (span == NO_SPAN || count < 0 || count > MAX_DERIVATIVE)
        return NO_SPAN;
    table = {};
    BasisValues values{1};
    for (int degree = 0; degree < order_; ++degree) {
        if (degree > 0)
            raiseDegree(values, degree, span, x);
        const int derivative = order_ - 1 - degree;
        if (derivative > count)
            continue;
        BasisValues& row = table[static_cast<std::size_t>(derivative)];
        row = values;
        for (int higher = degree + 1; higher < order_; ++higher)
            differentiate(row, higher, span);
    }
    return span;
}

}  // namespace vexal::geometry
