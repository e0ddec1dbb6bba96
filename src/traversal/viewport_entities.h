// A VIEWPORT as a thing on the sheet. The first of a layout is the sheet itself, and has neither a
// border nor a share in the extents.
#pragma once

#include "traversal/resolve.h"

namespace vexal {

/// What shows through a viewport is not measured, so its rectangle is, whether drawn or not.
void measureViewport(const ResolvedEntity& entity, const ViewportBody& viewport);

void drawViewport(const ResolvedEntity& entity, const ViewportBody& viewport);

}  // namespace vexal
