// The seam between the drawing engine and the solid-model renderer, and the only place in which
// either knows of the other.
#pragma once

#include "engine/line_context.h"

#include <vector>

namespace vexal::solids {

/// The default `acisBodyDrawer`: draws the wireframe as lines of one new primitive, in each
/// viewport with the silhouettes that its view shows. Always 0.
int drawAcisBody(const AcisDrawRequest& request, void* unused = nullptr);

/// A region's edges, without their z, as one closed ring for even-odd clipping. Empty when the
/// text draws nothing.
std::vector<Point2d> collectRegionBoundary(ByteSpan satData, int curveResolution);

}  // namespace vexal::solids
