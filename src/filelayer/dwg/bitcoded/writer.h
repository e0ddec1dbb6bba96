// Writes DWG files of versions AC1012, AC1014 and AC1015.
#pragma once

#include "filelayer/database/drawing.h"
#include "filelayer/database/errors.h"

namespace vexal::dwg::bitcoded {

/// Appends the file of a drawing that has been prepared for its version. It fails rather than cut
/// short a text or a list that is longer than the format allows.
Error writeDrawing(const DrawingRecord& drawing, VmBlob& out);

}  // namespace vexal::dwg::bitcoded
