// Reads DWG files of versions AC1012, AC1014 and AC1015.
#pragma once

#include "filelayer/database/drawing.h"
#include "filelayer/database/errors.h"

namespace vexal::dwg::bitcoded {

/// Fills an empty drawing that has the file's version. Damaged objects are left out and make it
/// incomplete; damage to anything else is an error.
Error readDrawing(ByteSpan file, DrawingRecord& drawing);

}  // namespace vexal::dwg::bitcoded
