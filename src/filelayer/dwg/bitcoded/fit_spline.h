// A spline that was drawn through points is stored as those points alone. This is the curve that
// they stand for: the cubic whose knots lie as far apart as the points do, which follows the end
// tangents where they are given and is straight at an end where none is.
#pragma once

#include "filelayer/database/curve_bodies.h"

namespace vexal::dwg::bitcoded {

/// Gives the spline its knots and control points; none for fewer than two distinct fit points.
void interpolateFitPoints(SplineBody& spline);

/// Whether storing only the fit points keeps the curve.
bool followsFromFitPoints(const SplineBody& spline);

}  // namespace vexal::dwg::bitcoded
