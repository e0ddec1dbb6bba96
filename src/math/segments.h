// Where lines, segments and points of the plane meet.
#pragma once

#include "math/points.h"

#include <optional>

namespace vexal {

/// Equal but for rounding.
bool nearlyEqual(Point2d a, Point2d b);

struct LineIntersection {
    Point2d point;
    double t = 0, u = 0;  ///< Along the first and the second line: 0 and 1 at the given points.

    bool isOnBothSegments() const;
};

/// Of the lines p1-p2 and q1-q2. Parallel ones meet only where they share one of those points.
std::optional<LineIntersection> solveLineIntersection(Point2d p1, Point2d p2, Point2d q1,
                                                      Point2d q2);

std::optional<Point2d> findLineIntersection(Point2d p1, Point2d p2, Point2d q1, Point2d q2);

/// The same, but only between the given points.
std::optional<Point2d> findSegmentCrossing(Point2d p1, Point2d p2, Point2d q1, Point2d q2);

bool pointNearSegment(Point2d p, Point2d a, Point2d b, double tolerance);

}  // namespace vexal
