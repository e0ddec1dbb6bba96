// Which loops of a solid hatch lie inside which, and so which of them its style keeps.
#pragma once

#include "entities/hatch/boundary.h"

namespace vexal {

/// Removes the loops that lie deeper than the style reaches. It also removes a loop that shares a
/// vertex with one around it and covers all of it, which is how a boundary that is given twice
/// counts once; a hole that only touches its outline stays.
void classifyLoops(std::vector<SegmentLoop>& loops, HatchStyle style);

}  // namespace vexal
