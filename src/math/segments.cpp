/*
 * Finds where two lines or segments meet, and tests points for closeness to each other or to a
 * segment. `solveLineIntersection` does the shared work: one finder keeps just its point, the
 * other also requires both parameters to lie within the segments.
 */
#include "math/segments.h"

#include <algorithm>

namespace vexal {

bool nearlyEqual(Point2d a, Point2d b) {
    const auto near = [](double u, double v) {
        // The margin grows with the coordinates, about 2e-6 at 1000, while 1e-10 takes over near
        // zero, where a relative margin would vanish.
        return std::abs(u - v) < (std::abs(u) + std::abs(v)) * 1e-9 + 1e-10;
    };
    return near(a.x, b.x) && near(a.y, b.y);
}

bool LineIntersection::isOnBothSegments() const {
    // Measured in the parameter, not in distance: on a segment 1000 long it allows 1e-9.
    constexpr double slack = 1e-12;
    return t >= -slack && t <= 1 + slack && u >= -slack && u <= 1 + slack;
}

std::optional<LineIntersection> solveLineIntersection(Point2d p1, Point2d p2, Point2d q1,
                                                      Point2d q2) {
    const Point2d d = p2 - p1;
    const Point2d e = q2 - q1;
    const double turn = cross(d, e);
    // Cross over dot is the tangent of the angle, so the test does not depend on the segments'
    // lengths. A segment of no length makes both zero and falls through to the end points.
    if (std::abs(turn) > 1e-9 * std::abs(dot(d, e))) {
        // Crossing with `e` eliminates `u`. For (0,0)-(4,0) and (1,-1)-(1,1), `turn` is 8, `t` is
        // 2/8 and `u` is 4/8, which meet at (1,0).
        const double t = cross(q1 - p1, e) / turn;
        return LineIntersection{p1 + d * t, t, cross(q1 - p1, d) / turn};
    }
    // Parallel lines that overlap without sharing a given point yield nothing.
    for (const double t : {0, 1})
        for (const double u : {0, 1})
            if (const Point2d p = t == 0 ? p1 : p2; nearlyEqual(p, u == 0 ? q1 : q2))
                return LineIntersection{p, t, u};
    return std::nullopt;
}

std::optional<Point2d> findLineIntersection(Point2d p1, Point2d p2, Point2d q1, Point2d q2) {
    const auto meeting = solveLineIntersection(p1, p2, q1, q2);
    return meeting ? std::optional(meeting->point) : std::nullopt;
}

std::optional<Point2d> findSegmentCrossing(Point2d p1, Point2d p2, Point2d q1, Point2d q2) {
    const auto meeting = solveLineIntersection(p1, p2, q1, q2);
    return meeting && meeting->isOnBothSegments() ? std::optional(meeting->point) : std::nullopt;
}

bool pointNearSegment(Point2d p, Point2d a, Point2d b, double tolerance) {
    const Point2d along = b - a;
    const double squaredLength = dot(along, along);
    const double squaredTolerance = tolerance * tolerance;
    // A segment no longer than the tolerance counts as the point `a`, which also avoids dividing
    // by zero. Clamping makes an end the nearest point for anything beyond it.
    const double t = squaredLength > squaredTolerance
                         ? std::clamp(dot(p - a, along) / squaredLength, 0.0, 1.0)
                         : 0.0;
    const Point2d miss = p - (a + along * t);
    return dot(miss, miss) <= squaredTolerance;
}

}  // namespace vexal
