/*
 * Tests points by counting the sides that a ray to the right crosses: an odd number means inside.
 */
#include "engine/clipper/polygon_set.h"

#include "math/segments.h"

namespace vexal {

bool pointInContour(Point2d point, std::span<const Point2d> contour, double tolerance) {
    bool inside = false;
    for (std::size_t i = 0, previous = contour.size() - 1; i < contour.size(); previous = i++) {
        const Point2d a = contour[previous];
        const Point2d b = contour[i];
        if (pointNearSegment(point, a, b, tolerance))
            return true;
        // A vertex level with the point counts as below it, so a ray through a vertex is not
        // counted twice and horizontal sides never reach the division.
        if ((a.y <= point.y) != (b.y <= point.y) &&
            point.x < b.x + (a.x - b.x) * (point.y - b.y) / (a.y - b.y))
            inside = !inside;
    }
    return inside;
}

bool pointInPolygonSet(Point2d point, const PolygonSet& set, double tolerance) {
    int depth = 0;
    // The tolerance widens holes too: on a hole's outline the depth is 1 - 1 = 0, hence outside.
    for (const PolygonContour& contour : set.contours)
        if (pointInContour(point, contour.vertices, tolerance))
            depth += contour.isHole ? -1 : 1;
    return depth > 0;
}

}  // namespace vexal
