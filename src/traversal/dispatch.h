// From an entity's kind to its drawer. A new kind of entity gets its branch here.
#pragma once

#include "traversal/resolve.h"

namespace vexal {

/// `list` stands just behind the entity; a polyline reads its vertices from it.
void dispatchEntity(const ResolvedEntity& entity, const EntityBody& body, EntityCursor& list);

}  // namespace vexal
