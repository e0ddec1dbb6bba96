// An upright rectangle: extents, clip windows, the box of a text.
#pragma once

#include "math/points.h"

#include <algorithm>
#include <array>

namespace vexal {

/// Starts out empty, so that including points gives their bounds.
struct Box2d {
    // Inverted limits, so the first point included replaces both corners. Coordinates must stay
    // within ±1e300.
    Point2d min{1e300, 1e300};
    Point2d max{-1e300, -1e300};

    // A box around a single point has no width or height, yet is not empty.
    constexpr bool isEmpty() const { return min.x > max.x || min.y > max.y; }
    constexpr double width() const { return max.x - min.x; }
    constexpr double height() const { return max.y - min.y; }
    constexpr Point2d centre() const { return midpoint(min, max); }

    constexpr bool contains(Point2d p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }

    constexpr bool overlaps(const Box2d& other) const {
        // Edges belong to the box, so boxes that merely touch overlap.
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y;
    }

    /// Counter-clockwise from `min`.
    constexpr std::array<Point2d, 4> corners() const {
        return {min, Point2d{max.x, min.y}, max, Point2d{min.x, max.y}};
    }

    /// Empty when the two do not overlap.
    constexpr Box2d intersection(const Box2d& other) const {
        // Disjoint boxes come out inverted: the x ranges 0..1 and 3..4 give 3..1, which `isEmpty`
        // recognizes.
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }

    // Each side moves by `margin`, so the width changes by twice that. A negative margin shrinks
    // the box and can leave it empty.
    constexpr Box2d grown(double margin) const {
        return {min - Point2d{margin, margin}, max + Point2d{margin, margin}};
    }

    constexpr void include(Point2d p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }

    friend bool operator==(const Box2d&, const Box2d&) = default;
};

template <typename Points>
constexpr Box2d boundsOf(const Points& points) {
    // With no points the result is the empty box.
    Box2d box;
    for (const Point2d& p : points)
        box.include(p);
    return box;
}

}  // namespace vexal
