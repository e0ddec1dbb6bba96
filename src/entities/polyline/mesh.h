// Polygon and polyface meshes, drawn as their edges: thin, never raised, and with no faces filled.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

// `vertices` stands just behind the POLYLINE.
bool drawPolygonMesh(const EntityContext& entity, const PolylineBody& mesh, EntityCursor vertices);
bool drawPolyfaceMesh(const EntityContext& entity, const PolylineBody& mesh, EntityCursor vertices);

}  // namespace vexal
