// The outlines that become clip regions: that of the entity which shapes a viewport, and the
// boundary of a spatial filter.
#pragma once

#include "engine/draw_context.h"

namespace vexal {

/// For `LayerSlots::viewportClipOutline`. Marks the entity, so that it is later drawn with the very
/// chords of its outline.
Contour viewportClipOutline(DrawingRecord& drawing, Handle entity);

/// In the coordinates of the clipped block.
std::vector<Point3d> xclipBoundaryPoints(const SpatialFilterBody& filter);

}  // namespace vexal
