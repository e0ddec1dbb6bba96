// Writes DWG files of versions AC1012, AC1014 and AC1015.
#pragma once

#include "filelayer/database/drawing.h"

#include <optional>

namespace vexal::dwg::bitcoded {

/// The file of a drawing that has been prepared for its version; none rather than one that cuts
/// short a text or a list that is longer than the format allows.
std::optional<VmBlob> writeDrawing(const DrawingRecord& drawing);

}  // namespace vexal::dwg::bitcoded
