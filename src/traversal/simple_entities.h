// The entities that are no more than a few lines, an arc or one face.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

/// A 3DLINE is continuous whatever its linetype, as are the edges of faces.
void drawLineEntity(const EntityContext& entity, const LineBody& body);
void drawCircle(const EntityContext& entity, const CircleBody& circle);
void drawArcEntity(const EntityContext& entity, const ArcBody& arc);

/// A SOLID, a TRACE or a 3DFACE.
void drawFace(const EntityContext& entity, const FaceBody& face);

}  // namespace vexal
