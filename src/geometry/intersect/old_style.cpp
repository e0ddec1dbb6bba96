#include "geometry/intersect/old_style.h"

#include <iostream>

namespace vexal::geometry {
namespace {

std::array<aPoint, 2> fociAbout(const aPoint& center, const aVector& axis, double distanceSquared) {
    const aVector offset = std::sqrt(distanceSquared) * axis;
    return {center - offset, center + offset};
}

}  // namespace

std::array<aPoint, 2> OldEllipse::foci() const {
    return fociAbout(center, frame.u,
                     std::abs(majorRadius * majorRadius - minorRadius * minorRadius));
}

std::array<aPoint, 2> OldHyperbola::foci() const {
    return fociAbout(center, frame.u, a * a + b * b);
}

OldStyleKind kindOf(const OldStyleEntity& entity) {
    using Kind = OldStyleKind;
    constexpr std::array<OldStyleKind, std::variant_size_v<OldStyleEntity>> KINDS{
        Kind::NONE,         Kind::OLD_POINT,    Kind::OLD_LINE,      Kind::OLD_CIRCLE,
        Kind::OLD_ELLIPSE,  Kind::OLD_PARABOLA, Kind::OLD_HYPERBOLA, Kind::OLD_PLANE,
        Kind::OLD_CYLINDER, Kind::OLD_SPHERE,   Kind::OLD_CONE};
    return KINDS[entity.index()];
}

void appendOldPoint(const aPoint& point, bool tangent, OldIntersectionList& list) {
    if (list.size() < MAX_INTERSECTIONS)
        list.push_back({point, tangent});
    else
        std::cout << "*\n*\n*\n***** TOO MANY INTERSECTION POINTS\n*\n*\n*\n\n";
}

void appendOldCurve(const OldStyleEntity& curve, bool tangent, OldIntersectionList& list) {
    if (list.size() < MAX_INTERSECTIONS)
        list.push_back({curve, tangent});
}

void appendOldList(const OldIntersectionList& from, OldIntersectionList& to) {
    for (const OldIntersectionItem& item : from)
        appendOldCurve(item.geometry, item.tangent, to);
}

IntersectionStatus appendOldPoints(std::span<const aPoint> points, OldIntersectionList& list) {
    for (const aPoint& point : points)
        appendOldPoint(point, false, list);
    return points.empty() ? IntersectionStatus::NotComputed : IntersectionStatus::Computed;
}

}  // namespace vexal::geometry
