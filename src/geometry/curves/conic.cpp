/*
 * Handles circles and ellipses as a center, a frame of axes u, v and w, and two radii, with points
 * addressed by an angle that starts at u. getPointAt and getParameterOf convert between points and
 * angles, and tessellate walks along the angle in even steps. The ellipse constructor keeps the
 * larger radius along u, an order that its test by foci depends on.
 */
#include "geometry/curves/conic.h"

#include "geometry/angles.h"
#include "geometry/printing.h"

#include <algorithm>

namespace vexal::geometry {
namespace {

constexpr double DEFAULT_MAJOR_RADIUS = 1.5;

bool areSameLength(double a, double b) {
    return std::abs(a - b) < BasicDistanceTol;
}

/// Ends closer than the tolerance mean the whole conic; an arc may pass the seam at π.
bool isOnArc(double t, double t0, double t1, bool increasing, double tolerance) {
    if (std::abs(t0 - t1) < tolerance)
        return true;
    const double from = increasing ? t0 : t1;
    const double to = increasing ? t1 : t0;
    // An arc with from = 3 and to = -3 passes the seam, so 3.1 and -3.1 are on it and 0 is not.
    return from < to ? from <= t && t <= to : t >= from || t <= to;
}

/// Into [-π, π].
double normalizeAngle(double angle) {
    // The remainder is taken to the nearest whole turn, so 3π/2 becomes -π/2. An angle that is not
    // finite counts as 0.
    return std::isfinite(angle) ? std::remainder(angle, TwoPi) : 0;
}

double sweepOf(const AngleRange& range, bool clockwise) {
    const double sweep = range.end - range.start;
    // Ends that coincide give a whole turn, and a sweep against the wanted direction is led round
    // the other way. Counterclockwise from 3 to -3 is -6 at first, then about 0.28.
    const bool wraps = std::abs(sweep) < BasicAngleTol || (clockwise ? sweep > 0 : sweep < 0);
    return wraps ? sweep + (clockwise ? -TwoPi : TwoPi) : sweep;
}

int countSamples(double sweep, double radius, const ConicSampling& sampling) {
    const double tolerance = sampling.tolerance;
    const bool byChordHeight = tolerance < radius && tolerance > BasicDistanceTol;
    // A chord over the angle s rises radius * (1 - cos(s / 2)) at its middle, solved here for s. A
    // tolerance of half the radius gives steps of 2π/3, so a whole turn takes three chords and
    // four points.
    const double step = byChordHeight ? 2 * std::acos(1 - tolerance / radius) : Pi;
    // No chord spans half a turn.
    const double chords = std::max(std::floor(sweep / Pi) + 1, std::floor(sweep / step + 0.5));
    // Compared as doubles before the cast, since a tiny step can make the number of chords too
    // large for an int, or infinite.
    return chords < sampling.maxCount ? static_cast<int>(chords) + 1 : sampling.maxCount;
}

}  // namespace

bool c_Conic::isInPlane(const aPoint& p) const {
    return std::abs(dot(p - center_, frame_.w)) < BasicDistanceTol;
}

std::vector<aPoint> c_Conic::tessellate(const ConicSampling& sampling) const {
    // Without a range the two ends are equal, which sweepOf turns into the whole conic.
    const AngleRange given = sampling.range.value_or(AngleRange{-Pi, -Pi});
    const AngleRange range{normalizeAngle(given.start), normalizeAngle(given.end)};
    const double sweep = sweepOf(range, sampling.clockwise);
    const int count = countSamples(std::abs(sweep), majorRadius_, sampling);

    std::vector<aPoint> points;
    // Both ends of the range are sampled, so a whole conic repeats its first point at the end. The
    // lower bound of 1 avoids a division by zero when there is a single sample.
    for (int i = 0; i < count; ++i)
        points.push_back(getPointAt(range.start + sweep * i / std::max(count - 1, 1)));
    return points;
}

double c_Conic::getParameterOf(const aPoint& p) const {
    const aVector d = p - center_;
    // Dividing by the radii turns the ellipse into a unit circle, so this is not the angle seen
    // from the center. With radii 2 and 1, the point (√2, √2/2) has the parameter π/4, though it
    // is seen at about 27 degrees.
    return std::atan2(dot(d, frame_.v) / minorRadius_, dot(d, frame_.u) / majorRadius_);
}

aPoint c_Conic::getPointAt(double t) const {
    return center_ + frame_.radial(t, majorRadius_, minorRadius_);
}

void c_Conic::transform(const aMatrix4x4& matrix) {
    center_ = matrix.transformPoint(center_);
    for (aVector* axis : {&frame_.u, &frame_.v, &frame_.w})
        *axis = matrix.transformVector(*axis);
}

c_Circle::c_Circle(const aPoint& center, const aVector& u, const aVector& normal, double radius)
    : c_Conic(center, makeOrthonormalFrame(u, normal), usableLength(radius), usableLength(radius)) {
}

std::ostream& c_Circle::print(std::ostream& out) const {
    return out << className() << "( C=" << center_ << " , u=" << frame_.u << " , v=" << frame_.v
               << " , w=" << frame_.w << " , r=" << toText(getRadius()) << " )";
}

bool c_Circle::contains(const aPoint& p) const {
    // Every point of the sphere around the center passes this comparison, and the plane test
    // narrows it down to the circle.
    const double power = p.distanceSquaredTo(center_) - getRadius() * getRadius();
    return std::abs(power) < BasicDistanceSquaredTol && isInPlane(p);
}

OldStyleEntity c_Circle::makeOldStyleEntity() const {
    return OldCircle{center_, frame_, getRadius()};
}

bool c_Circle::paramInInterval(double t, double t0, double t1, bool sense) const {
    return isOnArc(t, t0, t1, sense, BasicAngleTol);
}

aPoint c_Circle::projectPoint(const aPoint& p) const {
    const aVector d = p - center_;
    // At the center no direction leads to the circle, so the point comes back unchanged.
    return d.length() > BasicDistanceTol ? center_ + getRadius() * directionOf(d) : p;
}

bool c_Circle::isEqual(const c_Curve& other) const {
    const auto* circle = other.as<c_Circle>();
    // The u axes are not compared: they only decide where the angle starts, not which points
    // belong to the circle.
    return circle && center_.isCoincident(circle->center_) &&
           frame_.w.isParallelTo(circle->frame_.w) &&
           areSameLength(getRadius(), circle->getRadius());
}

aVector c_Circle::tangentAt(const aPoint& p) const {
    return cross(frame_.w, p - center_).getUnitVector();
}

c_Ellipse::c_Ellipse() : c_Conic(originPoint, {}, DEFAULT_MAJOR_RADIUS, 1) {}

c_Ellipse::c_Ellipse(const aPoint& center, const aVector& u, const aVector& normal, double a,
                     double b)
    : c_Conic(center, makeOrthonormalFrame(u, normal), usableLength(a, DEFAULT_MAJOR_RADIUS),
              usableLength(b)) {
    // Radii of 1 and 3 become 3 and 1, with the old v as the new u. Swapping two axes reverses the
    // handedness of the frame, so w is negated to restore it. A point once at the angle t is now
    // at π/2 - t.
    if (majorRadius_ < minorRadius_) {
        std::swap(majorRadius_, minorRadius_);
        frame_ = {frame_.v, frame_.u, -frame_.w};
    }
}

std::array<aPoint, 2> c_Ellipse::getFoci() const {
    return OldEllipse{center_, frame_, majorRadius_, minorRadius_}.foci();
}

aVector c_Ellipse::tangentAtParam(double t) const {
    return directionOf(minorRadius_ * std::cos(t) * frame_.v -
                       majorRadius_ * std::sin(t) * frame_.u);
}

std::ostream& c_Ellipse::print(std::ostream& out) const {
    return printFields(out, className(), center_, frame_.u, frame_.v, frame_.w,
                       toText(majorRadius_), toText(minorRadius_));
}

std::unique_ptr<c_Curve> c_Ellipse::clone() const {
    return std::make_unique<c_Ellipse>(*this);
}

bool c_Ellipse::contains(const aPoint& p) const {
    const auto [first, second] = getFoci();
    // The distances to the foci add up to twice the major radius anywhere on the ellipse. With
    // radii 5 and 3 the foci are 4 from the center, and an end of the minor axis is 5 from each.
    return areSameLength(p.distanceTo(first) + p.distanceTo(second), 2 * majorRadius_) &&
           isInPlane(p);
}

OldStyleEntity c_Ellipse::makeOldStyleEntity() const {
    return OldEllipse{center_, frame_, majorRadius_, minorRadius_};
}

bool c_Ellipse::paramInInterval(double t, double t0, double t1, bool sense) const {
    // A change of the parameter moves a point by at most the major radius times as much, so the
    // division bounds the gap between the ends as a length.
    return isOnArc(t, t0, t1, sense, BasicAngleTol / majorRadius_);
}

bool c_Ellipse::isEqual(const c_Curve& other) const {
    const auto* ellipse = other.as<c_Ellipse>();
    return ellipse && center_.isCoincident(ellipse->center_) &&
           frame_.u.isParallelTo(ellipse->frame_.u) && frame_.v.isParallelTo(ellipse->frame_.v) &&
           areSameLength(majorRadius_, ellipse->majorRadius_) &&
           areSameLength(minorRadius_, ellipse->minorRadius_);
}

aVector c_Ellipse::tangentAt(const aPoint& p) const {
    return tangentAtParam(getParameterOf(p));
}

// The result is null for a curve of another kind. Otherwise it points to the curve itself, and
// must not outlive it.
const c_Conic* asConic(const c_Curve& curve) {
    if (const auto* circle = curve.as<c_Circle>())
        return circle;
    return curve.as<c_Ellipse>();
}

}  // namespace vexal::geometry
