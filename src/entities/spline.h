// B-spline curves as chains of straight segments: SPLINE entities, the paths of leaders, the edges
// of hatches and clip outlines. Every knot span is sampled in equal steps of its parameter, as many
// as a `resolution` above 0 asks for, or else as many as the picture needs.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

/// The points along a spline, without those places where it is not defined.
std::vector<Point3d> splinePoints(const DrawContext& context, const SplineBody& spline,
                                  int resolution);

/// The linetype runs on along the whole curve.
bool drawSpline(const LineContext& line, const SplineBody& spline, int resolution);

inline bool drawSpline(const EntityContext& entity, const SplineBody& spline) {
    return drawSpline(entity.line, spline, entity.line.curveResolution);
}

}  // namespace vexal
