// Areas of the plane as plain values: bounded by contours, or cut into triangle strips.
#pragma once

#include "math/points.h"

#include <span>
#include <vector>

namespace vexal {

/// A closed outline, whose last vertex joins the first; also the vertices of one triangle strip.
using Contour = std::vector<Point2d>;

struct PolygonContour {
    Contour vertices;
    bool isHole = false;

    friend bool operator==(const PolygonContour&, const PolygonContour&) = default;
};

struct PolygonSet {
    std::vector<PolygonContour> contours;

    bool empty() const { return contours.empty(); }
    friend bool operator==(const PolygonSet&, const PolygonSet&) = default;
};

struct TriangleStripSet {
    std::vector<Contour> strips;  ///< Every three consecutive vertices of a strip are a triangle.

    bool empty() const { return strips.empty(); }
};

/// A set of one outer contour.
inline PolygonSet polygonSetFromPoints(std::span<const Point2d> points) {
    PolygonSet set;
    set.contours.push_back({Contour(points.begin(), points.end()), false});
    return set;
}

/// A point within `tolerance` of the outline counts as inside.
bool pointInContour(Point2d point, std::span<const Point2d> contour, double tolerance);

/// Inside more outer contours than holes.
bool pointInPolygonSet(Point2d point, const PolygonSet& set, double tolerance);

}  // namespace vexal
