// B-spline curves as chains of straight segments: SPLINE entities, the paths of leaders, the edges
// of hatches and clip outlines. Every knot span is sampled in equal steps of its parameter.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

/// The clamped cubic through the points, with centripetal parameters and parabolic ends. It has no
/// control points when fewer than two of the points are distinct.
SplineBody interpolateFitPoints(std::span<const Point3d> fitPoints);

/// The points along a spline, without those places where it is not defined. A `segmentsPerSpan`
/// below 1 stands for 10.
std::vector<Point3d> splinePoints(const SplineBody& spline, int segmentsPerSpan);

/// The linetype runs on along the whole curve.
bool drawSpline(const LineContext& line, const SplineBody& spline, int segmentsPerSpan);

/// The curve through bare fit points.
bool drawSpline(const LineContext& line, std::span<const Point3d> fitPoints, int segmentsPerSpan);

inline bool drawSpline(const EntityContext& entity, const SplineBody& spline) {
    return drawSpline(entity.line, spline, entity.line.curveResolution);
}

}  // namespace vexal
