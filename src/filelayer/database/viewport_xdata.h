// Before AC1015 a VIEWPORT keeps its view in a list of extended data named "MVIEW".
#pragma once

#include "filelayer/database/entity.h"

namespace vexal {

/// Removes that list from a VIEWPORT entity, first copying it into the body when `apply` is set.
void takeViewFromXdata(Entity& viewport, Handle acadApplication, bool apply);

void putViewIntoXdata(Entity& viewport, Handle acadApplication);

}  // namespace vexal
