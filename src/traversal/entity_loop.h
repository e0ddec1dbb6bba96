// The one loop over entities: read, decide whether it shows, resolve, draw. Inserts come back to
// it for each copy of their block.
#pragma once

#include "traversal/block_level.h"
#include "traversal/sort_order.h"

namespace vexal {

/// Draws the level's block, in file order when there are no sort pairs. False when memory ran out,
/// which ends this level only.
bool drawEntities(const BlockLevel& level, const SortentsList& sortents = {});

}  // namespace vexal
