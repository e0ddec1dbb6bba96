/*
 * Computes angles of directions and centres of circles from indirect descriptions. Degenerate
 * circles are let through the arithmetic and caught afterwards by a test for non-finite results.
 */
#include "math/angles.h"

namespace vexal {

double vectorAngle(Point2d v) {
    if (v.x == 0)
        return v.y >= 0 ? HALF_PI : -HALF_PI;
    const double angle = std::atan(v.y / v.x);
    if (v.x > 0)
        return angle;
    // `atan` covers only the right half-plane, so the left needs half a turn: (-1, 1) gives -π/4 +
    // π = 3π/4.
    return v.y > 0 ? angle + PI : angle - PI;
}

double directionAngle(Point2d a, Point2d b) {
    const Point2d v = b - a;
    // Differs from `vectorAngle` only at the lower left: (-1, -1) gives 5π/4, not -3π/4.
    return v.x < 0 ? std::atan(v.y / v.x) + PI : vectorAngle(v);
}

double angleAtVertex(Point2d a, Point2d b, Point2d c) {
    const double difference = std::abs(directionAngle(b, a) - directionAngle(b, c));
    // Directions of -π/4 and 5π/4 differ by 3π/2, which leaves an angle of π/2.
    return difference > PI ? TWO_PI - difference : difference;
}

bool isNotNearHorizontal(Point2d a, Point2d b) {
    constexpr double margin = PI / 12;
    const double angle = std::abs(vectorAngle(b - a));
    return angle > margin && angle < PI - margin;
}

Circle arcCenterFromChord(Point2d start, Point2d end, double includedAngle) {
    constexpr double shortestChord = 1e-14;
    const Point2d chord = end - start;
    if (std::abs(chord.x) < shortestChord && std::abs(chord.y) < shortestChord)
        return {start, 0};
    // Beyond half a turn the tangent is negative, which moves the centre across the chord. An
    // angle of 0 divides by zero and ends as the point `start`.
    const Point2d centre =
        midpoint(start, end) + perpendicular(chord) / (2 * std::tan(includedAngle / 2));
    const double radius = pointDistance(centre, end);
    return std::isfinite(radius) ? Circle{centre, radius} : Circle{start, 0};
}

Point3d circleCenterThroughPoints(const Point3d& a, const Point3d& b, const Point3d& c,
                                  const Point3d& normal) {
    // Walk along the bisector of a and b until b and c are equally far.
    const Point3d from = midpoint(a, b);
    const Point3d bisector = unitCrossProduct(a - b, normal);
    const Point3d centre =
        from + bisector * (dot(midpoint(b, c) - from, c - b) / dot(bisector, c - b));
    return isFinite(centre) ? centre : from;
}

double ellipseParameterToAngle(double parameter, double ratio) {
    return std::atan2(ratio * std::sin(parameter), std::cos(parameter));
}

double ellipseAngleToParameter(double angle, double ratio) {
    // Scaling the cosine instead of dividing the sine keeps the quadrant and allows a ratio of 0.
    return std::atan2(std::sin(angle), ratio * std::cos(angle));
}

}  // namespace vexal
