/*
 * Turns ellipses, arcs, rounded rectangles and Bézier curves into runs of points, and applies and
 * inverts the transforms that carry such points. A curve first estimates its length in pixels,
 * gets its number of chords from one shared rule, and is then sampled at equal steps of its
 * parameter. Arcs and cubic curves take a scale in pixels to the unit, while quadratic ones are in
 * pixels already.
 */
#include "platform/portable/metafiles/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vexal::platform::emf {

namespace {

constexpr double WHOLE_TURN = 2 * std::numbers::pi;
constexpr double QUARTER_TURN = WHOLE_TURN / 4;

double length(PointF v) {
    return std::hypot(v.x, v.y);
}

/// A chord strays from its curve by the square of its length, so the count goes with the root.
int chordCount(double lengthInPixels) {
    // A length of 100 gives 1 + 20 = 21 chords, and a length of 0 still gives one. Comparing
    // before the cast keeps a huge or NaN length from an undefined conversion; both end at MOST.
    constexpr int MOST = 128;
    const double count = 2 * std::sqrt(lengthInPixels);
    return count < MOST ? 1 + static_cast<int>(count) : MOST;
}

PointF mix(PointF a, PointF b, double t) {
    return a + (b - a) * t;
}

PointF onQuadratic(PointF a, PointF b, PointF c, double t) {
    return mix(mix(a, b, t), mix(b, c, t), t);
}

}  // namespace

PointF Box::radii() const {
    return {std::abs(to.x - from.x) / 2, std::abs(to.y - from.y) / 2};
}

Polyline Affine::operator()(Polyline points) const {
    for (PointF& point : points)
        point = (*this)(point);
    return points;
}

double Affine::scale() const {
    return std::sqrt(std::abs(determinant()));
}

Affine Affine::inverse() const {
    const double factor = 1 / determinant();
    // The origin was added last, so it is taken away first, and then the linear part is undone.
    const Affine linear{PointF{yAxis.y, -xAxis.y} * factor, PointF{-yAxis.x, xAxis.x} * factor, {}};
    return translation(origin * -1).then(linear);
}

EllipticArc EllipticArc::whole(const Box& box) {
    return {box.centre(), box.radii(), 0, -WHOLE_TURN};
}

EllipticArc EllipticArc::between(const Box& box, PointF from, PointF to, bool clockwise) {
    EllipticArc arc = whole(box);
    const auto angleOf = [&arc](PointF point) {
        const PointF ray = point - arc.centre;
        // Weighting each coordinate by the other radius gives the angle that flatten() puts into
        // cos and sin, not the one seen on the page. With radii 20 and 10, the ray (10, 5) gives
        // atan2(100, 100), which is 45 degrees.
        return std::atan2(ray.y * arc.radii.x, ray.x * arc.radii.y);
    };
    arc.start = angleOf(from);
    arc.sweep = angleOf(to) - arc.start;
    // The plain difference may turn the wrong way: clockwise from 170 to -170 degrees it is -340,
    // and a whole turn more makes it 20.
    if (clockwise ? arc.sweep <= 0 : arc.sweep >= 0)
        arc.sweep += clockwise ? WHOLE_TURN : -WHOLE_TURN;
    return arc;
}

Polyline EllipticArc::flatten(double scale) const {
    const int count = chordCount(std::abs(sweep) * std::max(radii.x, radii.y) * scale);
    Polyline points;
    for (int i = 0; i <= count; ++i) {
        const double angle = start + sweep * i / count;
        points.push_back(centre + PointF{radii.x * std::cos(angle), radii.y * std::sin(angle)});
    }
    return points;
}

Polyline roundedCorners(const Box& box, PointF cornerSize, double scale) {
    const PointF half = box.radii();
    const PointF radii{std::min(std::abs(cornerSize.x) / 2, half.x),
                       std::min(std::abs(cornerSize.y) / 2, half.y)};
    const PointF reach = half - radii;
    Polyline outline;
    double angle = 0;
    // The corners come in the order of the quarter turns, beginning where x and y are both
    // largest. Joining the end of one arc to the start of the next draws the straight sides.
    for (const PointF corner : Box{reach, reach * -1}.corners()) {
        const Polyline arc =
            EllipticArc{box.centre() + corner, radii, angle, QUARTER_TURN}.flatten(scale);
        outline.insert(outline.end(), arc.begin(), arc.end());
        angle += QUARTER_TURN;
    }
    return outline;
}

Polyline flattenBeziers(std::span<const PointF> points, double scale) {
    Polyline line;
    if (!points.empty())
        line.push_back(points.front());
    // The last point of a curve is the first of the next, so seven points make two curves.
    for (; points.size() >= 4; points = points.subspan(3)) {
        const PointF a = points[0], b = points[1], c = points[2], d = points[3];
        const int count = chordCount((length(b - a) + length(c - b) + length(d - c)) * scale);
        for (int i = 1; i <= count; ++i) {
            const double t = static_cast<double>(i) / count;
            line.push_back(mix(onQuadratic(a, b, c, t), onQuadratic(b, c, d, t), t));
        }
    }
    return line;
}

void appendQuadratic(Polyline& line, PointF control, PointF end) {
    const PointF start = line.back();
    // A quarter of the length halves the root: 64 pixels give 1 + 8 chords. The line must already
    // hold its start point.
    const int count = chordCount((length(control - start) + length(end - control)) / 4);
    for (int i = 1; i <= count; ++i)
        line.push_back(onQuadratic(start, control, end, static_cast<double>(i) / count));
}

}  // namespace vexal::platform::emf
