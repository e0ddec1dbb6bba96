#include "entities/spline.h"

#include "engine/curves.h"
#include "engine/line_drawer.h"
#include "engine/work_budget.h"
#include "filelayer/database/kit.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace vexal {
namespace {

/// The highest that editors make. A point costs the square of the degree.
constexpr std::size_t MAX_DEGREE = 25;

/// However many spans a curve has, and however large each is in the picture: beyond this, each
/// span gets its share.
constexpr double MOST_SEGMENTS_OF_CURVE = 65536;

/// Stands between two samples that no segment joins.
constexpr Point3d GAP{std::numeric_limits<double>::quiet_NaN()};

/// Fit points without repetitions, and the parameter at which the curve passes each.
struct FitData {
    std::vector<Point3d> points;
    std::vector<double> parameters;
};

FitData parametrizeCentripetally(std::span<const Point3d> fitPoints) {
    FitData fit;
    for (const Point3d& point : fitPoints) {
        double parameter = 0;
        if (!fit.points.empty()) {
            parameter = fit.parameters.back() + std::sqrt(pointDistance(fit.points.back(), point));
            if (parameter == fit.parameters.back())
                continue;
        }
        fit.points.push_back(point);
        fit.parameters.push_back(parameter);
    }
    return fit;
}

/// The unit vector along a tangent, if it has a direction at all: none stands for a free end.
std::optional<Point3d> directionOf(const Point3d& tangent) {
    // Scaled first, so that a tiny length does not vanish when it is squared.
    const double largest =
        std::max({std::abs(tangent.x), std::abs(tangent.y), std::abs(tangent.z)});
    if (!(largest > 0) || !std::isfinite(largest))
        return std::nullopt;
    return normalizeVector(tangent / largest);
}

/// The control point next to an end. With a tangent the curve leaves along it, as fast as the
/// parameter runs over the first span; a free end leaves like the parabola through the next two
/// points, or straight towards the only other one.
Point3d endHandle(const FitData& fit, std::size_t end, std::size_t next,
                  std::optional<std::size_t> beyond, const std::optional<Point3d>& tangent) {
    const auto& [q, u] = fit;
    if (tangent)
        return q[end] + *tangent * (pointDistance(q[end], q[next]) / 3);
    if (!beyond)
        return lerp(q[end], q[next], 1.0 / 3);
    const std::size_t third = *beyond;
    const double d = (u[next] - u[end]) / (u[third] - u[end]);
    const double b = 1 - d;
    const Point3d apex = (q[next] - b * b * q[end] - d * d * q[third]) / (2 * b * d);
    return lerp(q[end], apex, 2 * d / 3);
}

/// Passing through a fit point ties three neighbouring control points together. With the two at
/// each end given, that is a tridiagonal system for the others.
void solveInnerControlPoints(const FitData& fit, SplineBody& cubic) {
    std::vector<Point3d>& p = cubic.controlPoints;
    const std::size_t last = fit.points.size() - 1;
    std::vector<double> shareOfNext(p.size());
    for (std::size_t i = 1; i < last; ++i) {
        const double* t = &cubic.knots[i + 3];
        const double alpha = (t[1] - t[0]) * (t[1] - t[0]) / ((t[1] - t[-2]) * (t[1] - t[-1]));
        const double gamma = (t[0] - t[-1]) * (t[0] - t[-1]) / ((t[2] - t[-1]) * (t[1] - t[-1]));
        const double pivot = 1 - alpha - gamma - alpha * shareOfNext[i];
        shareOfNext[i + 1] = gamma / pivot;
        p[i + 1] = (fit.points[i] - alpha * p[i]) / pivot;
    }
    for (std::size_t i = last; i > 1; --i)
        p[i] -= shareOfNext[i] * p[i + 1];
}

/// The clamped cubic through the fit points, with centripetal parameters, that leaves and arrives
/// along the tangents that the spline has. It has no control points when fewer than two of the
/// points are distinct.
SplineBody interpolateFitPoints(const SplineBody& spline) {
    const FitData fit = parametrizeCentripetally(spline.fitPoints);
    const std::vector<Point3d>& q = fit.points;
    SplineBody cubic{.degree = 3};
    if (q.size() < 2)
        return cubic;

    cubic.knots = fit.parameters;
    cubic.knots.insert(cubic.knots.begin(), 3, fit.parameters.front());
    cubic.knots.insert(cubic.knots.end(), 3, fit.parameters.back());

    const std::size_t last = q.size() - 1;
    const bool three = last > 1;
    const std::optional<Point3d> arrival = directionOf(spline.endTangent);
    std::vector<Point3d>& p = cubic.controlPoints;
    p.resize(last + 3);
    p.front() = q.front();
    p.back() = q.back();
    p[1] = endHandle(fit, 0, 1, three ? std::optional<std::size_t>(2) : std::nullopt,
                     directionOf(spline.startTangent));
    p[last + 1] = endHandle(fit, last, last - 1, three ? std::optional(last - 2) : std::nullopt,
                            arrival ? std::optional(-*arrival) : std::nullopt);
    solveInnerControlPoints(fit, cubic);
    return cubic;
}

std::vector<double> clampedUniformKnots(std::size_t pointCount, std::size_t degree) {
    const std::size_t spans = pointCount - degree;
    std::vector<double> knots(degree, 0.0);
    for (std::size_t k = 0; k <= spans; ++k)
        knots.push_back(static_cast<double>(k) / static_cast<double>(spans));
    knots.insert(knots.end(), degree, 1.0);
    return knots;
}

/// Evaluates a spline of more control points than its degree by de Boor's algorithm.
class SpanEvaluator {
public:
    SpanEvaluator(const SplineBody& spline, std::span<const double> knots)
        : spline_(spline), knots_(knots), degree_(static_cast<std::size_t>(spline.degree)),
          rational_(spline.flags.has(SplineFlag::Rational) &&
                    spline.weights.size() == spline.controlPoints.size()) {}

    /// Not finite where the weights cancel out or the knots are out of order.
    Point3d pointAt(std::size_t span, double parameter) {
        const std::size_t first = span - degree_;
        for (std::size_t i = 0; i <= degree_; ++i) {
            weights_[i] = weightOf(first + i);
            points_[i] = spline_.controlPoints[first + i] * weights_[i];
        }
        for (std::size_t level = 1; level <= degree_; ++level)
            for (std::size_t i = degree_; i >= level; --i) {
                const double from = knots_[first + i];
                const double t = (parameter - from) / (knots_[span + 1 + i - level] - from);
                points_[i] = lerp(points_[i - 1], points_[i], t);
                weights_[i] = weights_[i - 1] + (weights_[i] - weights_[i - 1]) * t;
            }
        return points_[degree_] / weights_[degree_];
    }

    /// A bound on the length of the second derivative over a span of degree 2 or more. Each
    /// derivative of a spline is a spline of its own, within the hull of its control points; a
    /// rational curve is the quotient of two of them, and bends as much as their derivatives and
    /// its lightest weight allow. Infinite when no weight is positive.
    double bendOf(std::size_t span) {
        const std::size_t first = span - degree_;
        // About the middle of the control points, so that the curve keeps within a short reach.
        Point3d origin;
        for (std::size_t i = 0; i <= degree_; ++i)
            origin += spline_.controlPoints[first + i] / static_cast<double>(degree_ + 1);
        double reach = 0, lightest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i <= degree_; ++i) {
            const Point3d offset = spline_.controlPoints[first + i] - origin;
            weights_[i] = weightOf(first + i);
            points_[i] = offset * weights_[i];
            reach = std::max(reach, length(offset));
            lightest = std::min(lightest, weights_[i]);
        }
        if (!(lightest > 0))
            return std::numeric_limits<double>::infinity();
        const auto [pointSpeed, weightSpeed] = differentiate(first, 1);
        const auto [pointBend, weightBend] = differentiate(first, 2);
        const double speed = (pointSpeed + reach * weightSpeed) / lightest;
        return (pointBend + 2 * speed * weightSpeed + reach * weightBend) / lightest;
    }

private:
    double weightOf(std::size_t point) const { return rational_ ? spline_.weights[point] : 1; }

    /// Turns the control points of one derivative into those of the next, the `order`th, and
    /// gives the largest lengths among them.
    std::pair<double, double> differentiate(std::size_t first, std::size_t order) {
        const std::size_t count = degree_ + 1 - order;
        const auto factor = static_cast<double>(count);
        double pointLargest = 0, weightLargest = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double step =
                factor / (knots_[first + i + degree_ + 1] - knots_[first + i + order]);
            points_[i] = (points_[i + 1] - points_[i]) * step;
            weights_[i] = (weights_[i + 1] - weights_[i]) * step;
            pointLargest = std::max(pointLargest, length(points_[i]));
            weightLargest = std::max(weightLargest, std::abs(weights_[i]));
        }
        return {pointLargest, weightLargest};
    }

    const SplineBody& spline_;
    std::span<const double> knots_;
    std::size_t degree_;
    bool rational_;
    std::array<Point3d, MAX_DEGREE + 1> points_;
    std::array<double, MAX_DEGREE + 1> weights_{};
};

/// How finely a spline is cut: a fixed number of segments for each span, or by its size in the
/// picture.
struct SpanDensity {
    const DrawContext& context;
    int resolution = 0;
};

/// Only the spans that have all their knots and control points belong to the curve.
std::vector<std::size_t> spansOfCurve(const SplineBody& spline, std::span<const double> knots) {
    const auto degree = static_cast<std::size_t>(spline.degree);
    std::vector<std::size_t> spans;
    for (std::size_t span = degree;
         span < spline.controlPoints.size() && span + degree < knots.size(); ++span)
        if (knots[span + 1] > knots[span])
            spans.push_back(span);
    return spans;
}

/// The segments of each span. When they come to more than any curve may have, every span gets
/// its share of those.
std::vector<int> segmentsOfSpans(SpanEvaluator& curve, std::span<const std::size_t> spans,
                                 std::span<const double> knots, const SpanDensity& density) {
    // A fixed count needs no measure of how the spans bend.
    const bool isFixed = fixedCurveResolution(density.context, density.resolution) > 0;
    std::vector<int> segments;
    segments.reserve(spans.size());
    double total = 0;
    for (const std::size_t span : spans) {
        const double range = knots[span + 1] - knots[span];
        const double bend = isFixed ? 0 : curve.bendOf(span);
        segments.push_back(spanSegmentCount(density.context, range, bend, density.resolution));
        total += segments.back();
    }
    if (total > MOST_SEGMENTS_OF_CURVE)
        for (int& count : segments)
            count = std::max(saturate<int>(count * (MOST_SEGMENTS_OF_CURVE / total)), 1);
    return segments;
}

std::vector<Point3d> sampleSpans(const SplineBody& spline, std::span<const double> knots,
                                 const SpanDensity& density) {
    const auto degree = static_cast<std::size_t>(spline.degree);
    SpanEvaluator curve(spline, knots);
    const std::vector<std::size_t> spans = spansOfCurve(spline, knots);
    const std::vector<int> segments = segmentsOfSpans(curve, spans, knots, density);
    std::vector<Point3d> samples;
    samples.reserve(2 * spans.size() +
                    std::accumulate(segments.begin(), segments.end(), std::size_t{0}));
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const std::size_t span = spans[i];
        const double from = knots[span], to = knots[span + 1];
        const int steps = segments[i];
        spendWork(static_cast<std::uint64_t>(steps));
        const bool continues = !samples.empty() && knots[span - degree] < from;
        if (!continues)
            samples.push_back(GAP);
        for (int step = continues ? 1 : 0; step <= steps; ++step)
            samples.push_back(curve.pointAt(span, from + (to - from) * step / steps));
    }
    return samples;
}

std::vector<Point3d> sampleControlPoints(const SplineBody& spline, const SpanDensity& density) {
    const std::vector<Point3d>& points = spline.controlPoints;
    if (std::adjacent_find(points.begin(), points.end(), std::not_equal_to{}) == points.end())
        return {};
    const auto degree = static_cast<std::size_t>(spline.degree);
    if (spline.degree < 1 || degree > MAX_DEGREE || degree >= points.size())
        return {};
    if (degree == 1)
        return points;
    if (spline.knots.empty())
        return sampleSpans(spline, clampedUniformKnots(points.size(), degree), density);
    return sampleSpans(spline, spline.knots, density);
}

std::vector<Point3d> sampleSpline(const SplineBody& spline, const SpanDensity& density) {
    if (spline.controlPoints.empty() && spline.knots.empty())
        return sampleControlPoints(interpolateFitPoints(spline), density);
    return sampleControlPoints(spline, density);
}

}  // namespace

std::vector<Point3d> splinePoints(const DrawContext& context, const SplineBody& spline,
                                  int resolution) {
    std::vector<Point3d> points = sampleSpline(spline, {context, resolution});
    std::erase_if(points, [](const Point3d& point) { return !isFinite(point); });
    return points;
}

bool drawSpline(const LineContext& line, const SplineBody& spline, int resolution) {
    return catchAllocationFailure(Error::SplineMemory, [&] {
        const std::vector<Point3d> samples = sampleSpline(spline, {*line.context, resolution});
        const SegmentOptions curve{line.context->nextPrimitiveId(), RUN_ON};
        // Runs of finite points, between the gaps that part the spans of the curve.
        const auto finite = [](const Point3d& point) { return isFinite(point); };
        for (auto run = std::ranges::find_if(samples, finite); run != samples.end();) {
            const auto end = std::find_if_not(run, samples.end(), finite);
            drawConnectedLines(line, std::span(run, end), curve);
            run = std::find_if(end, samples.end(), finite);
        }
    });
}

}  // namespace vexal
