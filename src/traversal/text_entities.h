// Which of its strings a TEXT, an attribute or an attribute definition shows, if any.
#pragma once

#include "traversal/resolve.h"

namespace vexal {

void drawTextEntity(const ResolvedEntity& entity, const TextBody& body);

}  // namespace vexal
