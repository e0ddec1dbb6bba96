// Making entities and their lists consistent in themselves, whatever a file said.
#pragma once

#include "filelayer/database/records.h"

namespace vexal {

/// Gives the list its BLOCK, ENDBLK and SEQENDs and removes stray vertices and attributes. False
/// when an entity had to be dropped for a number that is not finite.
bool repairEntityList(BlockHeader& block);

/// Sets the flags, counts and defaults of an entity that follow from its other data.
void completeEntity(Entity& entity);

/// Turns each flat POLYLINE that is not fitted to a curve into an LWPOLYLINE, in a repaired list.
void gatherSimplePolylines(EntityList& list);

}  // namespace vexal
