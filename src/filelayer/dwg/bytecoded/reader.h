// Reads DWG files of versions AC1002 to AC1009.
#pragma once

#include "filelayer/database/drawing.h"
#include "filelayer/database/errors.h"

namespace vexal::dwg::bytecoded {

/// Fills an empty drawing that has the file's version. Damaged records are left out and make it
/// incomplete; damage to the header is an error.
Error readDrawing(ByteSpan file, DrawingRecord& drawing);

}  // namespace vexal::dwg::bytecoded
