// After things have been left out of a drawing, nothing that is saved may still refer to them.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal {

/// A reference to nothing becomes none, and leaves the list that it was in. A missing dimension
/// style becomes `standardDimStyle`.
void clearDanglingReferences(DrawingRecord& drawing, Handle standardDimStyle);

}  // namespace vexal
