// B-spline curves and surfaces as SAT text stores them: knots with multiplicities, then points.
#pragma once

#include "geometry/curves/nurbs_curve.h"
#include "geometry/surfaces/nurbs_surface.h"
#include "solids/sat/fields.h"

namespace vexal::solids {

/// Whether a curve lies in a surface's parameter plane or in space.
enum class Dimension { Two, Three };

// Both give nothing for "nullbs", and for degrees, knots and points that do not fit together.
std::optional<c_NURBSCurve> readBsCurve(satParser& parser, Dimension dimension);
std::optional<c_NURBSSurface> readSurfaceData(satParser& parser);

}  // namespace vexal::solids
