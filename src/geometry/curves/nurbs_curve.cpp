/*
 * Builds, evaluates, cuts and draws a rational B-spline curve kept as a basis and weighted control
 * points. The basis finds the span that holds a parameter, the span selects as many neighbouring
 * points as the order, and blending these by the basis values gives positions and derivatives.
 * Basis and points must fit each other, so numbers that come from outside pass a check that
 * empties both together when either is unsound. Cutting out a Bézier segment works on copies and
 * leaves the curve alone.
 */
#include "geometry/curves/nurbs_curve.h"

#include "geometry/gl_device.h"
#include "geometry/printing.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

namespace vexal::geometry {
namespace {

aBoundingBox hullOf(std::span<const sFloatHPoint> points) {
    countWork(points.size());
    return boxAround(points, [](const sFloatHPoint& p) { return aPoint(p); });
}

/// Inserts the knot at the start of a span until the span's first control point is on the curve.
/// `knots` are those that bear on the span: `degree` up to its start and as many from its end.
void clampStart(std::vector<aHPoint>& points, std::vector<double>& knots) {
    const std::size_t degree = points.size() - 1;
    const double start = knots[degree - 1];
    // Each level blends neighbours in place, and i must rise because point i needs point i + 1 as
    // the level before left it. For degree 2 and knots 0, 1, 2, 3 the start is 1, the ratio is (1
    // - 0) / (2 - 0) = 0.5, and point 0 moves halfway to point 1. The divisor is not zero as long
    // as the span has a length.
    for (std::size_t level = 1; level < degree; ++level) {
        for (std::size_t i = 0; i + level < degree; ++i) {
            const double left = knots[i + level - 1];
            points[i] =
                interpolate(points[i], points[i + 1], (start - left) / (knots[i + degree] - left));
        }
    }
    // The inserted knots now stand at the start, which the pass from the other end relies on.
    std::fill_n(knots.begin(), degree, start);
}

int countSteps(const c_NURBSCurve& curve, std::int64_t samples) {
    constexpr std::int64_t MAX_STEPS = 1'000'000;
    const int order = curve.getOrder();
    const std::int64_t legs = curve.getNumberCtlPts() - 1;
    // Five points have 4 legs: order 2 gives 8 steps, order 3 with 20 samples gives 40, and order
    // 4 gives 80. The products are formed in 64 bits so that the limit is applied before anything
    // is narrowed to int.
    std::int64_t steps = legs * order;
    if (order == 3 && samples > 0)
        steps = legs * samples / 2;
    else if (order > 3 && samples != 0)
        steps = legs * samples;
    return static_cast<int>(std::clamp<std::int64_t>(steps, 0, MAX_STEPS));
}

}  // namespace

c_NURBSCurve::c_NURBSCurve(std::span<const sFloatHPoint> controlPoints,
                           std::span<const float> knots)
    : basis_(c_BSplineBasisFcns::fromKnots(controlPoints.size(), knots)),
      controlPoints_(controlPoints.begin(), controlPoints.end()) {
    discardIfUnsound();
}

c_NURBSCurve::c_NURBSCurve(const aPoint& a, const aPoint& b)
    : c_NURBSCurve(std::array{a.toFloatHPoint(1), b.toFloatHPoint(1)},
                   std::array<float, 4>{0, 0, 1, 1}) {}

c_NURBSCurve::c_NURBSCurve(const c_RatBezierCurve& bezier) {
    for (const aHPoint& point : bezier.getControlPoints())
        controlPoints_.push_back(point.toFloatHPoint());
    // As many zeros as points, then as many ones: 4 points give 0, 0, 0, 0, 1, 1, 1, 1, a single
    // span of order 4 that starts and ends on the outer points.
    std::vector<float> knots(controlPoints_.size(), 0);
    knots.resize(2 * controlPoints_.size(), 1);
    basis_ = c_BSplineBasisFcns::fromKnots(controlPoints_.size(), knots);
    discardIfUnsound();
}

// Boehm's insertion: the inner legs of the span's control polygon each get a new point.
c_NURBSCurve::c_NURBSCurve(const c_NURBSCurve& source, float u)
    : basis_(source.basis_, u), controlPoints_(source.controlPoints_) {
    const int span = source.basis_.findSpan(u);
    if (span == c_BSplineBasisFcns::NO_SPAN)
        return;
    // Read back from the new basis, so that the points are blended for the knot it really holds.
    const double inserted = basis_.getKnot(span + 1);
    // Makes room first: points from the span's last one onwards move up by one, and the loop then
    // overwrites the inner ones. For order 4 and span 5 these are points 3, 4 and 5. The blends
    // read from the source, whose points stay unaltered.
    controlPoints_.insert(controlPoints_.begin() + span, source.pointsOfSpan(span).back());
    for (int j = span - getOrder() + 2; j <= span; ++j) {
        const double from = source.basis_.getKnot(j);
        const double to = source.basis_.getKnot(j + getOrder() - 1);
        const auto index = static_cast<std::size_t>(j);
        const aHPoint before(source.controlPoints_[index - 1]);
        const aHPoint after(source.controlPoints_[index]);
        controlPoints_[index] =
            interpolate(before, after, (inserted - from) / (to - from)).toFloatHPoint();
    }
}

void c_NURBSCurve::specifyNCtlPtsAndOrder(int count, int order) {
    if (!controlPoints_.empty()) {
        std::cerr << "*** Warning: c_NURBSCurve::specifyNCtlPtsAndOrder: "
                     "Overriding previous settings.\n";
    }
    // The basis is given the index of the last point, not the count.
    basis_ = c_BSplineBasisFcns(std::max(count, 0) - 1, order);
    allocateArrays(count, order);
    discardIfUnsound();
}

void c_NURBSCurve::allocateArrays(int count, int order) {
    if (count <= 0)
        std::cerr << "*** Warning: c_NURBSCurve::allocateArrays: mNumberCtlPts=0.\n";
    else if (order <= 0)
        std::cerr << "*** Warning: c_NURBSCurve::allocateArrays: order=0.\n";
    else
        controlPoints_.assign(static_cast<std::size_t>(count), {});
}

void c_NURBSCurve::discardIfUnsound() {
    // Both go together, because `isEmpty` looks at the basis alone.
    if (basis_.isEmpty() || !areFinite(controlPoints_)) {
        basis_ = {};
        controlPoints_.clear();
    }
}

/// None for an index that is no span of the curve.
std::span<const sFloatHPoint> c_NURBSCurve::pointsOfSpan(int span) const {
    if (isEmpty() || span < getOrder() - 1 || span >= getNumberCtlPts())
        return {};
    // With 6 points and order 4 the spans are 3, 4 and 5, and span 4 takes points 1 to 4.
    return getControlPoints().subspan(static_cast<std::size_t>(span - getOrder() + 1),
                                      static_cast<std::size_t>(getOrder()));
}

std::optional<aPoint> c_NURBSCurve::getControlPoint(int i) const {
    if (i < 0 || i >= getNumberCtlPts())
        return std::nullopt;
    return aPoint(controlPoints_[static_cast<std::size_t>(i)]);
}

aHPoint c_NURBSCurve::getHPointAt(double t) const {
    BasisValues values;
    const auto points = pointsOfSpan(basis_.Evaluate(t, values));
    return points.empty() ? aHPoint() : combine(points, values);
}

std::optional<c_NURBSCurve::Derivatives> c_NURBSCurve::derivatives(double t, int count) const {
    BasisDerivatives table;
    const auto points = pointsOfSpan(basis_.evaluateDerivatives(t, count, table));
    if (count < 1 || points.empty())
        return std::nullopt;

    // Leibniz's rule for weight × position, solved for the position's highest derivative.
    std::array<double, MAX_DERIVATIVE + 1> weights{};
    Derivatives result;
    // The order must rise, since each derivative is built from the lower ones. With weight 2,
    // position 3, weight derivative 1 and weighted derivative 7, the first derivative is (7 - 1 ×
    // 3) / 2 = 2.
    for (std::size_t j = 0; j <= static_cast<std::size_t>(count); ++j) {
        const aHPoint homogeneous = combine(points, table[j]);
        weights[j] = homogeneous.w;
        aVector rest = homogeneous.weighted();
        for (std::size_t i = 1; i <= j; ++i)
            rest = rest - BINOMIAL[j][i] * weights[i] * result[j - i];
        result[j] = rest / weights[0];
    }
    return result;
}

aVector c_NURBSCurve::tangentAt(double t) const {
    const std::optional<Derivatives> at = derivatives(t, 1);
    return at ? directionOf((*at)[1], zeroVector, directionTol()) : zeroVector;
}

aBoundingBox c_NURBSCurve::boundingBox() const {
    // With positive weights the curve stays within the hull of its control points, so this box
    // holds it but may be larger than need be.
    return hullOf(controlPoints_);
}

aBoundingBox c_NURBSCurve::spanBoundingBox(int i) const {
    return hullOf(pointsOfSpan(i));
}

// Only the span's own points and knots are refined, so the cost is the same for any size of curve.
std::optional<c_RatBezierCurve> c_NURBSCurve::getBezierSegment(int i) const {
    const auto spanPoints = pointsOfSpan(i);
    // The size test comes first, so that no knot is read for an index that is no span. The negated
    // comparison also turns away a length that is not a number.
    if (spanPoints.size() < 2 || !(basis_.getKnot(i + 1) - basis_.getKnot(i) >= BasicAngleTol))
        return std::nullopt;
    countWork(spanPoints.size() * spanPoints.size());
    std::vector<aHPoint> points(spanPoints.begin(), spanPoints.end());
    // From knot i - degree + 1 to knot i + degree: for order 4 and span 3, knots 1 to 6.
    const auto firstKnot = getKnots().begin() + (i - getOrder() + 2);
    std::vector<double> knots(firstKnot, firstKnot + 2 * (getOrder() - 1));
    // The end of the span is the start of the same span run backwards.
    for (int end = 0; end < 2; ++end) {
        // In the reversed pass the knots fall instead of rising, which changes the sign of both
        // differences in the ratio and so leaves it as it was. Two reversals restore the direction
        // of the curve.
        clampStart(points, knots);
        std::ranges::reverse(points);
        std::ranges::reverse(knots);
    }
    return c_RatBezierCurve(std::move(points));
}

std::ostream& c_NURBSCurve::print(std::ostream& out) const {
    constexpr int DIGITS = 14;
    // As strings the counts do not depend on the number format set on the stream.
    out << className() << ' ' << std::to_string(getNumberCtlPts()) << ' '
        << std::to_string(getOrder()) << "\n\t";
    for (const sFloatHPoint& p : controlPoints_) {
        printNumbers(out, std::array{p.x, p.y, p.z, p.w}, DIGITS);
        out << "\n\t";
    }
    printNumbers(out, getKnots(), DIGITS);
    return out << '\n';
}

std::unique_ptr<c_Curve> c_NURBSCurve::clone() const {
    return std::make_unique<c_NURBSCurve>(*this);
}

bool c_NURBSCurve::isClosed() const {
    // Compares the outer control points, which are the curve's own ends when the end knots are
    // repeated as often as the order.
    return !isEmpty() && aPoint(controlPoints_.front()).isCoincident(aPoint(controlPoints_.back()));
}

bool c_NURBSCurve::contains(const aPoint& p) const {
    const double t = getParameterOf(p);
    // A valid parameter alone does not put p on the curve, so the point found there is compared
    // with it.
    return isValidParameter(t) && getPointAt(t).isCoincident(p);
}

bool c_NURBSCurve::paramInInterval(double t, double t0, double t1, bool sense) const {
    // Against the curve the ends change places: from 0.8 to 0.2 with `sense` false, 0.5 is met.
    return sense ? t0 <= t && t <= t1 : t1 <= t && t <= t0;
}

void c_NURBSCurve::transform(const aMatrix4x4& matrix) {
    // The matrix acts on the position and the old weight is put back, so the knots still fit. A
    // result that is not finite empties the curve.
    for (sFloatHPoint& point : controlPoints_)
        point = matrix.transformPoint(aPoint(point)).toFloatHPoint(point.w);
    discardIfUnsound();
}

void tessellateNURBSCurve(aGLDevice& device, const c_NURBSCurve& curve) {
    const int steps = countSteps(curve, device.samplesPerSpan());
    if (steps == 0 || curve.minParam() == curve.maxParam())
        return;
    device.begin(PrimitiveMode::Strip);
    // Both ends are drawn, so n steps make n + 1 vertices. Running out of work shortens the strip,
    // but `end` is still reached to match `begin`.
    for (int step = 0; step <= steps && !isOutOfWork(); ++step) {
        const aHPoint at = curve.getHPointAt(curve.getBasis().sampleParam(step, steps));
        // A zero weight has no position to divide out, and the origin stands in for it.
        const aPoint p = at.w != 0 ? at.toPoint() : originPoint;
        device.vertex3d(p.x, p.y, p.z);
    }
    device.end();
}

}  // namespace vexal::geometry
