// Writes DWG files of versions AC1002 to AC1009.
#pragma once

#include "filelayer/database/drawing.h"

#include <optional>

namespace vexal::dwg::bytecoded {

/// The file of a drawing that has been prepared for its version; none rather than one that cuts an
/// entity short, or gives it another style or linetype when its own has too high a number.
std::optional<VmBlob> writeDrawing(const DrawingRecord& drawing);

}  // namespace vexal::dwg::bytecoded
