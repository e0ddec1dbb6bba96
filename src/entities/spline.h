// B-spline curves as chains of straight segments: SPLINE entities, the paths of leaders, the edges
// of hatches and clip outlines. Every knot span is sampled in equal steps of its parameter.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

/// The points along a spline, without those places where it is not defined. A `segmentsPerSpan`
/// below 1 stands for 10.
std::vector<Point3d> splinePoints(const SplineBody& spline, int segmentsPerSpan);

/// The linetype runs on along the whole curve.
bool drawSpline(const LineContext& line, const SplineBody& spline, int segmentsPerSpan);

inline bool drawSpline(const EntityContext& entity, const SplineBody& spline) {
    return drawSpline(entity.line, spline, entity.line.curveResolution);
}

}  // namespace vexal
