// The names of table records, as each version of the files allows them.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal {

/// Makes every name one that `version` can hold, and distinct within its table in any letter case.
/// A name that is legal already is changed only when an earlier record has it too.
void makeNamesLegal(DrawingRecord& drawing, FileVersion version);

}  // namespace vexal
