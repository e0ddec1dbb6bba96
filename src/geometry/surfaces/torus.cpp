/*
 * Describes a torus by a frame, two radii and a kind, and makes its circles of latitude and
 * meridians. The constructor takes the signs off the radii and keeps them as the kind and the
 * infinite-volume flag, so later formulas work with magnitudes. `maxTheta` limits the circles of
 * latitude where the tube crosses the axis, and `spinePointNear` gives the tube's middle for
 * normals and for circles through a point.
 */
#include "geometry/surfaces/torus.h"

#include "geometry/angles.h"
#include "geometry/curves/line.h"
#include "geometry/printing.h"

#include <iostream>

namespace vexal::geometry {
namespace {

std::string_view nameOf(c_Torus::Kind kind) {
    switch (kind) {
    case c_Torus::Kind::Doughnut:
        return "doughnut";
    case c_Torus::Kind::Apple:
        return "apple";
    case c_Torus::Kind::Lemon:
        return "lemon";
    }
    // Reached only by a value outside the enumeration.
    return "BAD TORUS TYPE";
}

IntersectionStatus declineIntersection(const c_Curve& curve, OldIntersectionList& list) {
    if (trace.torus)
        std::cout << "----> c_Torus::intersect(" << curve << ") called\n";
    list.clear();
    return IntersectionStatus::NotComputed;
}

}  // namespace

c_Torus::c_Torus(const aPoint& center, const aVector& u, const aVector& axis, double majorRadius,
                 double minorRadius)
    : center_(center), frame_(makeOrthonormalFrame(u, axis)), majorRadius_(std::abs(majorRadius)),
      minorRadius_(std::abs(minorRadius)), infiniteVolume_(minorRadius < 0) {
    // The sign of the major radius is tested first, so -1 and 2 make a lemon although the tube is
    // wider than the ring. Equal radii stay a doughnut.
    if (majorRadius < 0)
        kind_ = Kind::Lemon;
    else if (majorRadius_ < minorRadius_)
        kind_ = Kind::Apple;
}

double c_Torus::maxTheta() const {
    // The angle at which majorRadius + minorRadius·cos(theta) is zero: radii 1 and 2 give 2π/3,
    // where 1 + 2·(-0.5) = 0. The test keeps the argument of acos at or below 1.
    return minorRadius_ > majorRadius_ ? Pi - std::acos(majorRadius_ / minorRadius_) : Pi;
}

bool c_Torus::reachesAxis() const {
    // A tube that only just touches the axis, within the angle tolerance, counts as not reaching
    // it.
    return maxTheta() < Pi - BasicAngleTol;
}

/// The middle of the tube on the meridian of `p`.
aPoint c_Torus::spinePointNear(const aPoint& p) const {
    return center_ + majorRadius_ * frame_.w.decompose(p - center_).rest.getUnitVector();
}

c_Circle c_Torus::majorCircle(double theta) const {
    constexpr double CLEARANCE = 0.02;
    if (reachesAxis() && std::abs(theta) >= maxTheta()) {
        if (trace.torus)
            std::cerr << "c_Torus::majorCircle: theta too "
                      << (theta > 0 ? "large.\n" : "small.\n");
        // Beyond the limit the radius below would become negative. The angle is pulled back to
        // just short of it, on the side it came from.
        theta = std::copysign(maxTheta() - CLEARANCE, theta);
    }
    return {center_ + minorRadius_ * std::sin(theta) * frame_.w, frame_.u, frame_.w,
            majorRadius_ + minorRadius_ * std::cos(theta)};
}

c_Circle c_Torus::meridianCircle(double phi) const {
    const aVector outward = frame_.radial(phi);
    return {center_ + majorRadius_ * outward, outward, cross(outward, frame_.w), minorRadius_};
}

CurveList c_Torus::generateCircles(int count) const {
    // Odd angles, so that the circles keep clear of the edges that modellers put at round ones.
    constexpr double FIRST_THETA = 0.21784;
    constexpr double FIRST_PHI = 0.38714;
    CurveList circles;
    if (count <= 0)
        return circles;
    if (trace.torus && kind_ == Kind::Lemon)
        std::cerr << "WARNING: 'lemon' in c_Torus::generateCircles\n";

    // For radii 1 and 2 and a count of 4, the reach is 3/4 of 2π/3, or π/2, and the angles are
    // -π/2, -π/4, 0 and π/4. All lie inside the limit, so `majorCircle` need not correct them. A
    // count of 1 gives a reach of 0 and one circle at theta 0.
    const double reach = reachesAxis() ? maxTheta() - maxTheta() / count : maxTheta();
    const double firstTheta = reachesAxis() ? -reach : FIRST_THETA;
    for (int i = 0; i < count; ++i) {
        const double theta = firstTheta + i * (2 * reach / count);
        const double phi = FIRST_PHI + i * (TwoPi / count);
        circles.push_back(std::make_unique<c_Circle>(majorCircle(theta)));
        circles.push_back(std::make_unique<c_Circle>(meridianCircle(phi)));
    }
    return circles;
}

IntersectionStatus c_Torus::intersect(const c_Circle& circle, OldIntersectionList& list) const {
    return declineIntersection(circle, list);
}

IntersectionStatus c_Torus::intersect(const c_Line& line, OldIntersectionList& list) const {
    return declineIntersection(line, list);
}

std::ostream& c_Torus::print(std::ostream& out) const {
    return printFields(out, className(), center_, frame_.u, frame_.v, frame_.w,
                       toText(majorRadius_), toText(minorRadius_), nameOf(kind_),
                       infiniteVolume_ ? "infinite volume" : "compact");
}

aVector c_Torus::normalAt(const aPoint& p) const {
    // The normal points away from the middle of the tube, and is reversed when the solid is what
    // lies outside it.
    const aVector outward = (p - spinePointNear(p)).getUnitVector();
    return infiniteVolume_ ? -outward : outward;
}

CurveList c_Torus::generateIsoCurvesThrough(const aPoint& p, int /*count*/) const {
    // Splits the way from the centre into a part along the axis, which places the circle of
    // latitude, and a part across it, whose length is that circle's radius.
    const auto [height, radial] = frame_.w.decompose(p - center_);
    const aPoint spine = spinePointNear(p);
    // On the crest of the tube, the way from the spine is along the axis and gives no plane.
    const aVector normal =
        directionOf(cross(frame_.w, p - spine), cross(frame_.w, radial), directionTol());
    CurveList circles;
    circles.push_back(
        std::make_unique<c_Circle>(center_ + height, radial, frame_.w, radial.length()));
    circles.push_back(std::make_unique<c_Circle>(spine, p - spine, normal, minorRadius_));
    return circles;
}

}  // namespace vexal::geometry
