// POLYLINE and LWPOLYLINE entities: segments and arcs of any width, and the two kinds of mesh.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

bool drawLwpolyline(const EntityContext& entity, const LwpolylineBody& polyline);

/// `list` stands just behind the POLYLINE, and is left behind its SEQEND.
bool drawPolyline(const EntityContext& entity, const PolylineBody& polyline, EntityCursor& list);

}  // namespace vexal
