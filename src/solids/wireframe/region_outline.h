// A region's edges come in any order and direction; clipping wants them as one ring.
#pragma once

#include "solids/render.h"

namespace vexal::solids {

/// Joins the edges end to end, without their z, into contours, closes each, and strings the
/// contours together. The ring returns along the bridges it took, so that they cancel out under
/// even-odd filling.
std::vector<Point2d> joinRegionOutline(std::span<const SatPolyline> edges);

}  // namespace vexal::solids
