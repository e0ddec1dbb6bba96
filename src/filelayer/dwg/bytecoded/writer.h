// Writes DWG files of versions AC1002 to AC1009.
#pragma once

#include "filelayer/database/drawing.h"
#include "filelayer/database/errors.h"

namespace vexal::dwg::bytecoded {

/// Appends the file of a drawing that has been prepared for its version. It fails rather than cut
/// an entity short, or give it another style or linetype when its own has too high a number.
Error writeDrawing(const DrawingRecord& drawing, VmBlob& out);

}  // namespace vexal::dwg::bytecoded
