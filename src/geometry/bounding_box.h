// An axis-aligned box, to measure a model and to rule out intersections cheaply.
#pragma once

#include "geometry/point.h"

namespace vexal::geometry {

struct aBoundingBox {
    double xmin = -1;
    double xmax = 1;
    double ymin = -1;
    double ymax = 1;
    double zmin = -1;
    double zmax = 1;

    constexpr aBoundingBox() = default;
    constexpr explicit aBoundingBox(const aPoint& p)
        : xmin(p.x), xmax(p.x), ymin(p.y), ymax(p.y), zmin(p.z), zmax(p.z) {}

    constexpr aPoint lowCorner() const { return {xmin, ymin, zmin}; }
    constexpr aPoint highCorner() const { return {xmax, ymax, zmax}; }
    constexpr double diagonalLengthSquared() const {
        return lowCorner().distanceSquaredTo(highCorner());
    }
    double diagonalLength() const { return std::sqrt(diagonalLengthSquared()); }

    aBoundingBox extend(const aPoint& p);

    /// Boxes that touch, or are no more than `slack` apart on every axis, overlap.
    bool overlaps(const aBoundingBox& other, double slack = 0) const;
    bool contains(const aPoint& p) const { return overlaps(aBoundingBox(p)); }
};

/// The box of a list of control points; the default box for an empty list.
template <class Points, class ToPoint>
aBoundingBox boxAround(const Points& points, ToPoint toPoint) {
    if (points.empty())
        return {};
    aBoundingBox box(toPoint(points.front()));
    for (const auto& point : points)
        box.extend(toPoint(point));
    return box;
}

}  // namespace vexal::geometry
