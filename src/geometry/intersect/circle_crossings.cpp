// Where a circle meets a conic or a quadric. A surface is first cut with the circle's plane, so
// that all comes down to a circle and a curve in one plane.
#include "geometry/intersect/old_predicates.h"
#include "geometry/roots.h"

#include <algorithm>

namespace vexal::geometry {

using namespace old;

namespace {

// In the circle's plane, a sphere of the same centre and radius cuts out exactly the circle, so
// the sphere routine answers for it.
OldAnswer intersectCoplanar(const OldCircle& circle, const OldLine& line) {
    return intersectOld(line, OldSphere{circle.center, circle.radius});
}

OldAnswer intersectCoplanar(const OldCircle& first, const OldCircle& second) {
    const double r1 = first.radius;
    const double r2 = second.radius;
    const double distance = first.center.distanceTo(second.center);
    const aVector toSecond = directionOf(second.center - first.center);
    // Equal circles have to be caught before the tangency test, which they would pass too: with
    // distance 0 and r1 = r2, distance - |r1 - r2| is also 0.
    if (isZeroLength(distance) && isZeroLength(r1 - r2))
        return coincidence();
    // Measured from the centre of the larger circle, one formula serves touching from outside and
    // from inside: with r1 = 5 and r2 = 2 the point is 5 from the first centre, whether the
    // distance is 7 or 3.
    if (isZeroLength(distance - (r1 + r2)) || isZeroLength(distance - std::abs(r1 - r2)))
        return tangency(r1 > r2 ? first.center + r1 * toSecond : second.center - r2 * toSecond);
    if (!(distance < r1 + r2))
        return noAnswer();
    // The code tells which circle is inside; the sphere routine below relies on it.
    if (distance < std::abs(r1 - r2))
        return noAnswer(r1 > r2 ? OldCode::SecondCircleInside : OldCode::FirstCircleInside);

    // The distance from the first centre to the common chord. For r1 = r2 = 5 and distance 6 it is
    // 36 / 12 = 3, and half the chord is 4. The max keeps rounding from giving the root a negative
    // number.
    const double along = (r1 * r1 + distance * distance - r2 * r2) / (2 * distance);
    const aPoint middle = first.center + along * toSecond;
    const aVector halfChord = std::sqrt(std::max(r1 * r1 - along * along, 0.0)) *
                              directionOf(cross(first.frame.w, toSecond));
    return two(middle + halfChord, middle - halfChord);
}

// The parameters mean what pointAt takes them for, an angle or a plain number. A multiple root
// marks its point as a tangency.
template <class PointAt>
OldAnswer pointsAt(const Solution& parameters, PointAt pointAt) {
    OldIntersectionList points;
    for (const Root& root : parameters.roots)
        appendOldPoint(pointAt(root.value), root.multiplicity > 1, points);
    return found(std::move(points));
}

/// A circle in a conic's frame. The solvers' tolerances are absolute, so its equations are set up
/// in a unit of the conic's size.
struct ScaledCircle {
    // The part of the centre along frame.w is dropped, so the circle must already lie in the
    // conic's plane. One unit for both axes keeps it a circle.
    ScaledCircle(const OldCircle& circle, const aPoint& origin, const Frame& frame, double unit)
        : x(dot(circle.center - origin, frame.u) / unit),
          y(dot(circle.center - origin, frame.v) / unit), radius(circle.radius / unit) {}

    /// Zero at the z = tan(t/2) where the circle meets the ellipse (cos t, b·sin t), for sign 1, or
    /// the hyperbola (1 / cos t, b·tan t), for sign -1.
    Quartic againstCentralConic(double b, double sign) const {
        // Comes from putting cos t = (1 - z²) / (1 + z²) and sin t = 2z / (1 + z²) into the
        // circle's equation and clearing the denominators; coefficients run from the constant up.
        // With x = 2, y = 0 and radius 1 the constant is 1 - 1 = 0, giving the root z = 0, the
        // point (1, 0). The leading coefficient vanishes when the circle passes through (-1, 0),
        // where z is infinite.
        const double toRight = 1 - x;
        const double toLeft = 1 + x;
        const double rest = y * y - radius * radius;
        return {toRight * toRight + rest, -4 * b * y,
                4 * b * b + 2 * sign * (rest - toRight * toLeft), -4 * sign * b * y,
                toLeft * toLeft + rest};
    }

    // The parabola overload unpacks these three fields by position, so their order matters.
    double x;
    double y;
    double radius;
};

OldAnswer intersectCoplanar(const OldCircle& circle, const OldEllipse& ellipse) {
    const double a = ellipse.majorRadius;
    const double b = ellipse.minorRadius;
    // Dividing by a turns radii 10 and 5 into 1 and 0.5. The angle t is unchanged by this, so the
    // points can be taken from the ellipse at full size.
    const ScaledCircle scaled(circle, ellipse.center, ellipse.frame, a);
    return pointsAt(solveAngleQuartic(scaled.againstCentralConic(b / a, 1)),
                    [&](double t) { return ellipse.center + ellipse.frame.radial(t, a, b); });
}

OldAnswer intersectCoplanar(const OldCircle& circle, const OldHyperbola& hyperbola) {
    // Both branches are covered by one range of angles: where cos t is negative, the point is on
    // the branch opposite to frame.u.
    const ScaledCircle scaled(circle, hyperbola.center, hyperbola.frame, hyperbola.a);
    const Quartic quartic = scaled.againstCentralConic(hyperbola.b / hyperbola.a, -1);
    return pointsAt(solveAngleQuarticOdd(quartic), [&](double t) {
        return hyperbola.center + hyperbola.a / std::cos(t) * hyperbola.frame.u +
               hyperbola.b * std::tan(t) * hyperbola.frame.v;
    });
}

OldAnswer intersectCoplanar(const OldCircle& circle, const OldParabola& parabola) {
    const double f = parabola.focalLength;
    const auto [x, y, r] = ScaledCircle(circle, parabola.vertex, parabola.frame, f);
    // In units of f the parabola is (2s, s²), and this is (2s - x)² + (s² - y)² = r² multiplied
    // out. With x = 0 and y = r = 1 it is s⁴ + 2s², whose double root at 0 is the contact at the
    // vertex.
    const Quartic quartic{x * x + y * y - r * r, -4 * x, 4 - 2 * y, 0, 1};
    return pointsAt(solvePolynomial(quartic), [&](double s) {
        return parabola.vertex + 2 * f * s * parabola.frame.u + f * s * s * parabola.frame.v;
    });
}

/// No answer for an item that is not a curve.
OldAnswer intersectCoplanar(const OldCircle& circle, const OldIntersectionItem& item) {
    return std::visit(
        [&]<class Shape>(const Shape& shape) {
            // Chosen at compile time, because a shape such as a point has no overload to call.
            if constexpr (IS_OLD_CURVE<Shape>)
                return intersectCoplanar(circle, shape);
            else
                return noAnswer();
        },
        item.geometry);
}

template <class Conic>
OldAnswer intersectConic(const OldCircle& circle, const Conic& conic) {
    // Outside a common plane, the circle can meet the conic just where it pierces the conic's
    // plane. Those points are on the circle already, so it is enough to test them against the
    // conic.
    OldAnswer crossings = intersectOld(circle, planeOf(conic));
    if (crossings.coincident())
        return intersectCoplanar(circle, conic);
    std::erase_if(crossings.items,
                  [&](const OldIntersectionItem& item) { return !liesOn(pointOf(item), conic); });
    // A lone point counts as a tangency, except between two circles.
    if (crossings.items.size() == 1)
        crossings.items.front().tangent = !std::is_same_v<Conic, OldCircle>;
    return found(std::move(crossings.items));
}

}  // namespace

OldAnswer intersectOld(const OldCircle& first, const OldCircle& second) {
    return intersectConic(first, second);
}

OldAnswer intersectOld(const OldCircle& circle, const OldEllipse& ellipse) {
    return intersectConic(circle, ellipse);
}

OldAnswer intersectOld(const OldCircle& circle, const OldParabola& parabola) {
    return intersectConic(circle, parabola);
}

OldAnswer intersectOld(const OldCircle& circle, const OldHyperbola& hyperbola) {
    return intersectConic(circle, hyperbola);
}

OldAnswer intersectOld(const OldCircle& circle, const OldPlane& plane) {
    // Parallel planes have to leave here, since the code below takes the common line from the
    // first item of the planes' intersection.
    if (areParallel(circle.frame.w, plane.normal)) {
        return liesOn(circle.center, plane) ? coincidence()
                                            : noAnswer(OldCode::CircleParallelToPlane);
    }
    // The common line starts at its point nearest to the centre.
    const auto line =
        std::get<OldLine>(intersectOld(planeOf(circle), plane).items.front().geometry);
    const double miss = line.point.distanceTo(circle.center);
    // Tested before the comparison below, so that a near contact gives one point instead of two
    // close ones or none.
    if (isZeroLength(miss - circle.radius))
        return tangency(line.point);
    if (!(miss < circle.radius))
        return noAnswer();
    // With radius 5 and a miss of 3, the points are 4 to either side of the nearest one. The
    // line's direction must have unit length for this.
    const double halfChord = std::sqrt(circle.radius * circle.radius - miss * miss);
    return two(line.at(halfChord), line.at(-halfChord));
}

OldAnswer intersectOld(const OldCircle& circle, const OldSphere& sphere) {
    OldAnswer section = intersectOld(planeOf(circle), sphere);
    if (!section.computed())
        return section;
    const OldIntersectionItem& item = section.items.front();
    if (item.tangent)
        return liesOn(pointOf(item), circle) ? section : noAnswer();
    // The given circle goes first, so FirstCircleInside means that it lies within the section and
    // hence within the sphere. The opposite code speaks of a section the caller has not seen, and
    // becomes a plain lack of an answer.
    OldAnswer answer = intersectCoplanar(circle, item);
    if (answer.code == OldCode::FirstCircleInside)
        return noAnswer(OldCode::CircleInsideSphere);
    return answer.computed() ? answer : noAnswer();
}

OldAnswer intersectOld(const OldCircle& circle, const OldCylinder& cylinder) {
    return intersectSection(circle, intersectOld(planeOf(circle), cylinder).items);
}

OldAnswer intersectOld(const OldCircle& circle, const OldCone& cone) {
    return intersectSection(circle, intersectOld(planeOf(circle), cone).items);
}

// Gathers the crossings with each curve of the section. Two parallel lines, each 3 from the centre
// of a circle of radius 5, give four points.
OldAnswer intersectSection(const OldCircle& circle, const OldIntersectionList& section) {
    OldIntersectionList points;
    for (const OldIntersectionItem& curve : section) {
        const OldAnswer answer = intersectCoplanar(circle, curve);
        // Lying along one curve settles the whole answer, and points found on earlier curves are
        // dropped.
        if (answer.coincident())
            return coincidence();
        appendOldList(answer.items, points);
    }
    return found(std::move(points));
}

}  // namespace vexal::geometry
