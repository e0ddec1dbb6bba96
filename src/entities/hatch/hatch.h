// HATCH entities: an area between loops, filled with a pattern of lines or with faces.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

/// Whether it is filled with lines. So is a solid hatch whose last loop is marked as open.
inline bool isPatternFilled(const HatchBody& hatch) {
    return !hatch.solidFill ||
           (!hatch.loops.empty() && hatch.loops.back().flags.has(HatchLoopFlag::NotClosed));
}

bool drawHatch(const EntityContext& entity, const HatchBody& hatch);

}  // namespace vexal
