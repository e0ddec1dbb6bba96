// What an entity costs a pass even when nothing of it shows: its data is gone through for each
// copy.
#pragma once

#include "filelayer/database/entity.h"

namespace vexal {

/// In steps of the work budget.
std::uint64_t stepsToRead(const EntityBody& body);

}  // namespace vexal
