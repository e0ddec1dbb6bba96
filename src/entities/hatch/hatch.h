// HATCH entities: an area between loops, filled with a pattern of lines or with faces.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

bool drawHatch(const EntityContext& entity, const HatchBody& hatch);

}  // namespace vexal
