/*
 * Evaluates a rational B-spline surface as a tensor product of two one-dimensional bases over a
 * net of homogeneous control points. Points and derivatives take the same path: each basis finds a
 * knot span and its values, and `blend` sums the net points under both spans. Iso-curves instead
 * collapse the net in one direction and keep the other's knots. An input that the constructor
 * rejects leaves an empty surface, and a parameter without a span gives a default point, no
 * derivatives or an empty curve. `normalAt` and `generateIsoCurvesThrough` first need the
 * parameter search of `getParametersOf`.
 */
#include "geometry/surfaces/nurbs_surface.h"

#include "geometry/printing.h"

#include <cstdint>

namespace vexal::geometry {
namespace {

constexpr int NO_SPAN = c_BSplineBasisFcns::NO_SPAN;

/// The curve across the net at one parameter of `fixed`. `pointAt` takes an index in that direction
/// and one in the direction of the curve.
template <class PointAt>
c_NURBSCurve isoCurve(const c_BSplineBasisFcns& fixed, double at, const c_BSplineBasisFcns& running,
                      PointAt pointAt) {
    BasisValues values;
    const int span = fixed.Evaluate(at, values);
    if (span == NO_SPAN)
        return {};
    // The work is booked only once a span is found, as running knots times fixed order.
    countWork(running.getKnots().size() * static_cast<Work>(fixed.getOrder()));
    std::vector<sFloatHPoint> points;
    for (int along = 0; along <= running.getLastIndex(); ++along) {
        aHPoint sum = zeroHPoint;
        // Only `order` net points have influence at one parameter, and the span is the index of
        // the last: order 4 and span 5 take the points 2 to 5.
        int across = span - fixed.getOrder() + 1;
        for (std::size_t k = 0; across <= span; ++k, ++across)
            sum = sum + values[k] * aHPoint(pointAt(across, along));
        points.push_back(sum.toFloatHPoint());
    }
    // The running direction is not evaluated, so its knots carry over unchanged and one new point
    // stands for each of its indices.
    return {points, running.getKnots()};
}

/// Whether the two borders that `pointAt` gives, by side and index, coincide point for point.
template <class PointAt>
bool bordersMeet(int lastSide, int count, PointAt pointAt) {
    for (int i = 0; i < count; ++i) {
        if (!aPoint(pointAt(0, i)).isCoincident(aPoint(pointAt(lastSide, i))))
            return false;
    }
    // With no points to compare the answer is no. An empty surface thus counts as open, and
    // `pointAt` is never called with its last side of -1.
    return count > 0;
}

}  // namespace

c_NURBSSurface::c_NURBSSurface(std::span<const sFloatHPoint> controlNet, int countU, int countV,
                               std::span<const float> knotsU, std::span<const float> knotsV) {
    // The product is taken in 64 bits because two large int counts could overflow before the
    // comparison with the net's size.
    if (countU <= 0 || countV <= 0 || std::int64_t{countU} * countV != std::ssize(controlNet) ||
        !areFinite(controlNet))
        return;
    auto basisU = c_BSplineBasisFcns::fromKnots(static_cast<std::size_t>(countU), knotsU);
    auto basisV = c_BSplineBasisFcns::fromKnots(static_cast<std::size_t>(countV), knotsV);
    if (basisU.isEmpty() || basisV.isEmpty())
        return;
    // Members are assigned only after every check has passed, so a rejected input leaves the net,
    // counts and bases all at their empty defaults.
    controlNet_.assign(controlNet.begin(), controlNet.end());
    countU_ = countU;
    countV_ = countV;
    basisU_ = std::move(basisU);
    basisV_ = std::move(basisV);
}

const sFloatHPoint& c_NURBSSurface::controlPoint(int i, int j) const {
    // Neighbours in u are adjacent in memory: with countU 4, the point (1, 2) is at 1 + 2·4 = 9.
    // `blend` relies on this when it views a run of points along u as one span.
    return controlNet_[static_cast<std::size_t>(i + j * countU_)];
}

// Compares the first and last net points in u for each j. The result is kept from the first call
// on, which holds because no method changes the net after construction.
bool c_NURBSSurface::isClosedU() const {
    if (!closedU_)
        closedU_ =
            bordersMeet(countU_ - 1, countV_, [&](int i, int j) { return controlPoint(i, j); });
    return *closedU_;
}

bool c_NURBSSurface::isClosedV() const {
    if (!closedV_)
        closedV_ =
            bordersMeet(countV_ - 1, countU_, [&](int j, int i) { return controlPoint(i, j); });
    return *closedV_;
}

/// The tensor product over the patch of two spans; (0, 0, 0, 1) when either is none.
aHPoint c_NURBSSurface::blend(int spanU, const BasisValues& alongU, int spanV,
                              const BasisValues& alongV) const {
    if (spanU == NO_SPAN || spanV == NO_SPAN)
        return {};
    const auto orderU = static_cast<std::size_t>(basisU_.getOrder());
    const int firstU = spanU - basisU_.getOrder() + 1;
    // The sum must start from `zeroHPoint`, since a default aHPoint has a weight of 1 that would
    // be added to the result.
    aHPoint sum = zeroHPoint;
    int j = spanV - basisV_.getOrder() + 1;
    // Each pass reduces one run of `orderU` net points to a single point with the u values, then
    // weights it by the v value of that run.
    for (std::size_t k = 0; j <= spanV; ++k, ++j)
        sum = sum + alongV[k] * combine({&controlPoint(firstU, j), orderU}, alongU);
    return sum;
}

aHPoint c_NURBSSurface::getHPointAt(double u, double v) const {
    BasisValues alongU;
    BasisValues alongV;
    const int spanU = basisU_.Evaluate(u, alongU);
    const int spanV = basisV_.Evaluate(v, alongV);
    return blend(spanU, alongU, spanV, alongV);
}

std::optional<c_NURBSSurface::Derivatives> c_NURBSSurface::getDerivativesAt(double u, double v,
                                                                            int count) const {
    if (count != 1 && count != 2)
        return std::nullopt;
    BasisDerivatives alongU;
    BasisDerivatives alongV;
    const int spanU = basisU_.evaluateDerivatives(u, count, alongU);
    const int spanV = basisV_.evaluateDerivatives(v, count, alongV);
    if (spanU == NO_SPAN || spanV == NO_SPAN)
        return std::nullopt;

    // Leibniz's rule for weight × position, solved for the position's highest derivative. That is
    // still zero when the sum reaches it.
    std::array<std::array<double, 3>, 3> weights{};
    Derivatives result;
    const auto highest = static_cast<std::size_t>(count);
    // The order of the loops matters: entry [k][l] uses the results with smaller indices, so
    // [1][1] needs [0][0], [0][1] and [1][0] first. Entries with k + l above `count` stay zero.
    for (std::size_t k = 0; k <= highest; ++k) {
        for (std::size_t l = 0; k + l <= highest; ++l) {
            const aHPoint homogeneous = blend(spanU, alongU[k], spanV, alongV[l]);
            // Stored before the sum, which reads this very weight when i = k and j = l.
            weights[k][l] = homogeneous.w;
            aVector lower;
            for (std::size_t i = 0; i <= k; ++i) {
                for (std::size_t j = 0; j <= l; ++j)
                    lower += BINOMIAL[k][i] * BINOMIAL[l][j] * weights[i][j] * result[k - i][l - j];
            }
            // For k = 1 and l = 0 this is (A' - w'·S) / w, where A is weight times position, w the
            // weight and S the point already found in [0][0].
            result[k][l] = (homogeneous.weighted() - lower) / weights[0][0];
        }
    }
    return result;
}

c_NURBSCurve c_NURBSSurface::isoCurveAtU(double u) const {
    return isoCurve(basisU_, u, basisV_, [&](int i, int j) { return controlPoint(i, j); });
}

c_NURBSCurve c_NURBSSurface::isoCurveAtV(double v) const {
    // The lambda swaps its indices because `isoCurve` passes the fixed direction first, which here
    // is v.
    return isoCurve(basisV_, v, basisU_, [&](int j, int i) { return controlPoint(i, j); });
}

std::ostream& c_NURBSSurface::print(std::ostream& out) const {
    out << className();
    // The header gives the last index in each direction, not the count, followed by the two
    // orders. An empty surface therefore shows -1 for both indices.
    for (const int number : {countU_ - 1, countV_ - 1, basisU_.getOrder(), basisV_.getOrder()})
        out << ' ' << std::to_string(number);
    // One line for each i with all its j, which is across the order of storage.
    for (int i = 0; i < countU_; ++i) {
        out << "\n\t";
        for (int j = 0; j < countV_; ++j) {
            const sFloatHPoint& p = controlPoint(i, j);
            printNumbers(out, std::array{p.x, p.y, p.z, p.w});
        }
    }
    out << "\n\t";
    for (const c_BSplineBasisFcns* basis : {&basisU_, &basisV_}) {
        printNumbers(out, basis->getKnots());
        out << '\n';
    }
    return out;
}

CurveList c_NURBSSurface::generateIsoCurves(int count) const {
    CurveList curves;
    // Samples 0 and count + 1 are left out: a count of 3 takes the steps 1, 2 and 3 of 4.
    for (int i = 1; i <= count; ++i)
        curves.push_back(isoCurveAtU(basisU_.sampleParam(i, count + 1)).clone());
    for (int i = 1; i <= count; ++i)
        curves.push_back(isoCurveAtV(basisV_.sampleParam(i, count + 1)).clone());
    return curves;
}

aVector c_NURBSSurface::normalAt(const aPoint& p) const {
    const auto [u, v] = getParametersOf(p);
    const std::optional<Derivatives> at = getDerivativesAt(u, v, 1);
    // A failed search gives parameters outside the domain, for which there are no derivatives, and
    // the normal is then the zero vector. Otherwise it is the u tangent crossed with the v
    // tangent, so its side depends on the directions of the parameters.
    return at ? directionOf(cross((*at)[1][0], (*at)[0][1])) : zeroVector;
}

CurveList c_NURBSSurface::generateIsoCurvesThrough(const aPoint& p, int count) const {
    CurveList curves;
    if (count < 1)
        return curves;
    const auto [u, v] = getParametersOf(p);
    curves.push_back(isoCurveAtU(u).clone());
    // Two curves are the most there can be, whatever the count, because a point has one curve in
    // each direction.
    if (count > 1)
        curves.push_back(isoCurveAtV(v).clone());
    return curves;
}

}  // namespace vexal::geometry
