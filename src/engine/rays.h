// Lines without an end, of which only the part in each viewport is drawn.
#pragma once

#include "engine/line_context.h"

namespace vexal {

/// Reaches the edge of each viewport, and says nothing about the extents.
void drawRayOrXline(const LineContext& line, EntityKind kind, const RayBody& ray);

}  // namespace vexal
