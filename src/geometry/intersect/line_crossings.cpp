// Where a line meets another line, a conic or a quadric. Each routine measures along the line from
// its point nearest to the other shape, so that the answer does not depend on where the line was
// given: from far away, any two crossings look like one.
#include "geometry/intersect/old_predicates.h"
#include "geometry/roots.h"

#include <algorithm>

namespace vexal::geometry {

using namespace old;

namespace {

// Compared with squares, not lengths: at radius 1, half a chord of about 0.0014 still counts as
// touching.
constexpr double TANGENCY_TOL = 2e-6;

/// The crossings of a round shape whose middle the line passes at `nearest`, a distance `miss`
/// away. `stride` is the way along the line that takes it one unit across the shape.
OldAnswer chordAbout(const aPoint& nearest, const aVector& stride, double miss, double radius) {
    const double halfChordSquared = radius * radius - miss * miss;
    // The bound shrinks with small shapes, to 2e-8 at radius 0.1, but stops growing at radius 1.
    if (std::abs(halfChordSquared) < TANGENCY_TOL * std::min(radius * radius, 1.0))
        return tangency(nearest);
    if (!(halfChordSquared > 0))
        return noAnswer();
    // For a radius of 5 and a miss of 3 this is 4 strides, which need not be of unit length.
    const aVector halfChord = std::sqrt(halfChordSquared) * stride;
    return two(nearest + halfChord, nearest - halfChord);
}

/// A line in the coordinates in which a conic has its simplest equation: (x + s·dx, y + s·dy).
class ScaledLine {
public:
    ScaledLine(const OldLine& line, const aPoint& origin, const Frame& frame, double unitU,
               double unitV) {
        // Serves offsets and directions alike; the part along frame.w is lost, so this is a
        // projection into the conic's plane.
        const auto scale = [&](const aVector& v) {
            return aVector(dot(v, frame.u) / unitU, dot(v, frame.v) / unitV, 0);
        };
        const aVector given = scale(line.point - origin);
        const aVector heading = scale(line.direction);
        // A line perpendicular to that plane has no heading, and this would divide by zero. From
        // (-10, 2) with heading (1, 0) the result is 10, which moves the start to (0, 2).
        const double toNearest = -dot(given, heading) / heading.lengthSquared();
        start = given + toNearest * heading;
        // A step as long as the start is far keeps the coefficients of the quadratic alike in size.
        const double stride = std::max(start.length(), 1.0) / heading.length();
        step = stride * heading;
        // Scaling keeps the parameter, so a root s found in scaled coordinates gives the point in
        // space at the same s. Start and stride must therefore match those of the scaled line.
        inSpace_ = {line.at(toNearest), stride * line.direction};
    }

    // Solves a·s² + b·s + c = 0; a double root is a tangency.
    OldAnswer pointsWhere(double a, double b, double c) const {
        OldIntersectionList points;
        for (const Root& s : solveQuadratic(a, b, c).roots)
            appendOldPoint(inSpace_.at(s.value), s.multiplicity > 1, points);
        return found(std::move(points));
    }

    /// On x² + sign·y² = 1.
    OldAnswer crossCentralConic(double sign) const {
        // Putting start + s·step into the equation gives the three coefficients below. For start
        // (0, 0.6), step (1, 0) and sign 1 they are 1, 0 and -0.64, so s is 0.8 or -0.8.
        const auto product = [sign](const aVector& p, const aVector& q) {
            return p.x * q.x + sign * p.y * q.y;
        };
        return pointsWhere(product(step, step), 2 * product(start, step),
                           product(start, start) - 1);
    }

    // The point at s = 0, nearest to the origin in scaled coordinates and not necessarily in
    // space.
    aVector start;
    aVector step;

private:
    OldLine inSpace_;
};

OldAnswer intersectProjected(const OldLine& line, const OldHyperbola& hyperbola) {
    return ScaledLine(line, hyperbola.center, hyperbola.frame, hyperbola.a, hyperbola.b)
        .crossCentralConic(-1);
}

OldAnswer intersectProjected(const OldLine& line, const OldParabola& parabola) {
    // On y = x².
    const double f = parabola.focalLength;
    // The different units turn the point (2f·s, f·s²) into (s, s²).
    const ScaledLine scaled(line, parabola.vertex, parabola.frame, 2 * f, f);
    const aVector& p = scaled.start;
    const aVector& d = scaled.step;
    // For a line along the parabola's axis d.x is 0 and the equation becomes linear. At x = 3 with
    // d = (0, 3) it is -3s + 9 = 0, so s = 3 and y = 9.
    return scaled.pointsWhere(d.x * d.x, 2 * p.x * d.x - d.y, p.x * p.x - p.y);
}

template <class Conic>
OldAnswer intersectConic(const OldLine& line, const Conic& conic) {
    OldAnswer crossing = intersectOld(line, planeOf(conic));
    if (crossing.coincident())
        return intersectProjected(line, conic);
    // The order of the two tests matters, as the first item may be read once a crossing is known
    // to be computed. A parallel line also ends with the plain code NoIntersection.
    if (!crossing.computed() || !liesOn(pointOf(crossing.items.front()), conic))
        crossing.code = OldCode::NoIntersection;
    return crossing;
}

}  // namespace

// Does not check that the line lies in the ellipse's plane: the points returned are on the line
// itself, where its projection meets the ellipse.
OldAnswer intersectProjected(const OldLine& line, const OldEllipse& ellipse) {
    return ScaledLine(line, ellipse.center, ellipse.frame, ellipse.majorRadius, ellipse.minorRadius)
        .crossCentralConic(1);
}

OldAnswer intersectOld(const OldLine& first, const OldLine& second, double zeroTol) {
    const aVector normal = cross(first.direction, second.direction);
    // The square of the sine of the angle between the lines, given unit directions. It divides
    // below, so nearly parallel lines must leave first.
    const double sineSquared = normal.lengthSquared();
    if (sineSquared < zeroTol) {
        const bool same = isZeroLength(first.closestPoint(second.point).distanceTo(second.point));
        return same ? coincidence() : noAnswer(OldCode::ParallelLines);
    }
    // Lines that are not parallel meet if the second one's point lies in the plane through the
    // first one along both directions; otherwise they are skew.
    if (!liesOn(second.point, OldPlane{first.point, directionOf(normal)}, zeroTol))
        return noAnswer();
    // For the x axis and a line along y through (3, -2, 0), the normal is (0, 0, 1) and the
    // parameter is 3, which gives (3, 0, 0).
    return one(
        first.at(dot(cross(second.point - first.point, second.direction), normal) / sineSquared));
}

OldAnswer intersectOld(const OldLine& line, const OldCircle& circle) {
    constexpr double IN_PLANE_TOL = 1e-5;
    const OldPlane plane = planeOf(circle);
    // A steeper line pierces the plane once. The first item is read unchecked, so this tolerance
    // must not be smaller than the one the plane routine uses for parallel lines.
    if (std::abs(dot(line.direction, plane.normal)) >= IN_PLANE_TOL) {
        OldAnswer crossing = intersectOld(line, plane);
        return liesOn(pointOf(crossing.items.front()), circle) ? crossing : noAnswer();
    }
    if (!(std::abs(plane.signedDistance(line.point)) <= IN_PLANE_TOL))
        return noAnswer();
    // A line this close to the plane is treated as lying in it, where the sphere and the circle
    // have the same crossings.
    return intersectOld(line, OldSphere{circle.center, circle.radius});
}

OldAnswer intersectOld(const OldLine& line, const OldEllipse& ellipse) {
    return intersectConic(line, ellipse);
}

OldAnswer intersectOld(const OldLine& line, const OldParabola& parabola) {
    return intersectConic(line, parabola);
}

OldAnswer intersectOld(const OldLine& line, const OldHyperbola& hyperbola) {
    return intersectConic(line, hyperbola);
}

OldAnswer intersectOld(const OldLine& line, const OldPlane& plane) {
    // The change of signed distance per unit of the line: from distance 6 at a rate of -0.5, the
    // plane is reached after 12.
    const double rate = dot(line.direction, plane.normal);
    const double distance = plane.signedDistance(line.point);
    if (std::abs(rate) >= oldStyleZeroTol)
        return one(line.at(-distance / rate));
    return isZeroLength(distance) ? coincidence() : noAnswer(OldCode::LineParallelToPlane);
}

OldAnswer intersectOld(const OldLine& line, const OldSphere& sphere) {
    const aPoint nearest = line.closestPoint(sphere.center);
    return chordAbout(nearest, line.direction, nearest.distanceTo(sphere.center), sphere.radius);
}

OldAnswer intersectOld(const OldLine& line, const OldCylinder& cylinder) {
    const aVector& axis = cylinder.frame.w;
    const aVector offset = axis.decompose(line.point - cylinder.basePoint).rest;
    // Must come first, because a parallel line has no part across the axis and the divisions below
    // would fail.
    if (areParallel(line.direction, axis)) {
        if (isZeroLength(offset.length() - cylinder.radius))
            return coincidence();
        const bool inside = offset.length() < cylinder.radius;
        return noAnswer(inside ? OldCode::LineInsideCylinder : OldCode::NoIntersection);
    }
    const aVector across = axis.decompose(line.direction).rest;
    const double toNearest = -dot(offset, across) / across.lengthSquared();
    // At 30 degrees to the axis, one unit of the line moves 0.5 across it, so the stride is 2 long
    // and half a chord of 4 takes 8 along the line.
    return chordAbout(line.at(toNearest), line.direction / across.length(),
                      (offset + toNearest * across).length(), cylinder.radius);
}

OldAnswer intersectOld(const OldLine& line, const OldCone& cone) {
    const OldLine beside{line.closestPoint(cone.apex), line.direction};
    const aVector offset = beside.point - cone.apex;
    const double cosineSquared = cone.cosHalfAngle * cone.cosHalfAngle;
    const double climb = dot(line.direction, cone.frame.w);
    const double height = dot(offset, cone.frame.w);
    // The line meets the cone where (height + s·climb)² = cos²·(|offset|² + s²); starting nearest
    // to the apex removes the mixed term on the right. For a half angle of 45 degrees and a level
    // line crossing the axis at height 1, a = -0.5, b = 0 and c = 0.5, so s is 1 or -1.
    const double a = climb * climb - cosineSquared;
    const double b = 2 * climb * height;
    const double c = height * height - cosineSquared * offset.lengthSquared();

    if (std::abs(a) < oldStyleZeroTol)  // parallel to a ruling
        return isZeroLength(b) ? coincidence() : one(beside.at(-c / b));
    // Through the apex b and c are 0, so both roots fall on it.
    if (isZeroLength(offset.length()))
        return tangency(cone.apex);
    const double middle = -b / (2 * a);
    const double discriminant = b * b - 4 * a * c;
    // Both terms of the bound grow with the square of the height, as the discriminant does with
    // the size of the figure, so the test does not depend on scale.
    if (std::abs(discriminant) <= TANGENCY_TOL * std::max(b * b, 4 * std::abs(a) * height * height))
        return tangency(beside.at(middle));
    if (!(discriminant > 0))
        return noAnswer();
    // The absolute value keeps the smaller parameter first, even when a is negative.
    const double half = std::sqrt(discriminant) / std::abs(2 * a);
    return two(beside.at(middle - half), beside.at(middle + half));
}

}  // namespace vexal::geometry
