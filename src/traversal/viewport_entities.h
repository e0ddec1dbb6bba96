// A VIEWPORT as a thing on the sheet. The first of a layout, when it is numbered as the sheet, is
// the sheet itself, and has neither a border nor a share in the extents.
#pragma once

#include "traversal/resolve.h"

namespace vexal {

/// Whether the walk meets its sheet in this viewport: the first that stands for one at its top.
bool isSheetOfWalk(const BlockLevel& level, const ViewportBody& viewport);

/// What shows through a viewport is not measured, so its rectangle is, whether drawn or not.
void measureViewport(const ResolvedEntity& entity, const ViewportBody& viewport);

void drawViewport(const ResolvedEntity& entity, const ViewportBody& viewport);

}  // namespace vexal
