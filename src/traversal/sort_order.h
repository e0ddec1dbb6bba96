// Draw order. A block with a sort table is drawn by ascending handle, and the table gives some of
// its entities another number to be sorted by.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal {

/// By ascending entity handle.
using SortentsList = std::vector<SortentsEntry>;

/// Those pairs of a block's sort table that name one of its entities; none without a table.
SortentsList loadSortents(const DrawingRecord& drawing, Handle block);

struct EntityOrderRecord {
    std::size_t position = 0;
    Handle sortKey;
};

/// The entities between BLOCK and ENDBLK; vertices and attributes go with their owner.
std::vector<EntityOrderRecord> buildDrawOrder(const EntityList& list, const SortentsList& sortents);

}  // namespace vexal
