// Entities of classes that have no drawer show the picture that their application stored with them.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

/// Draws the commands up to the first that is damaged. False when there are no graphics.
bool drawProxyGraphics(const EntityContext& entity, ByteSpan graphics);

}  // namespace vexal
