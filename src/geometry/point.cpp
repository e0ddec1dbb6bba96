#include "geometry/point.h"

#include "geometry/printing.h"

#include <algorithm>

namespace vexal::geometry {

aPoint::aPoint(const sFloatHPoint& weighted) : aPoint(aHPoint(weighted).toFinitePoint()) {}

sFloatHPoint aPoint::toFloatHPoint(float weight) const {
    return (weight * aHPoint(x, y, z, 1)).toFloatHPoint();
}

void aPoint::setCoincTol(double tolerance) {
    if (tolerance >= 0)
        coincTol = tolerance;
}

void addUniquePoint(const aPoint& p, std::vector<aPoint>& points, std::size_t max) {
    const auto isRepeat = [&](const aPoint& known) { return known.isCoincident(p); };
    if (points.size() < max && std::ranges::none_of(points, isRepeat))
        points.push_back(p);
}

aPoint aHPoint::toFinitePoint() const {
    return std::abs(w) > directionTol() ? toPoint() : aPoint(x, y, z);
}

sFloatHPoint aHPoint::toFloatHPoint() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
            static_cast<float>(w)};
}

bool areFinite(std::span<const sFloatHPoint> points) {
    return std::ranges::all_of(points, [](const sFloatHPoint& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.w);
    });
}

std::string toText(const aHPoint& p, int digits) {
    return '(' + toText(p.x, digits) + ',' + toText(p.y, digits) + ',' + toText(p.z, digits) + ',' +
           toText(p.w, digits) + ')';
}

std::ostream& operator<<(std::ostream& out, const aPoint& p) {
    return out << aVector(p);
}

std::ostream& operator<<(std::ostream& out, const aHPoint& p) {
    return out << toText(p);
}

}  // namespace vexal::geometry
