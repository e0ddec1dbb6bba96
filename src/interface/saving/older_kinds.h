// Before a drawing is written in a version that lacks some of its entity kinds, those entities are
// rewritten in kinds that it has, so that the picture stays.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal {

/// Needs the drawing module, and leaves the drawing fit only for `saveDrawingAs`, which indexes it
/// anew and leaves out what has no equivalent at all. False when it would grow beyond reason.
bool rewriteForVersion(DrawingRecord& drawing, FileVersion version);

}  // namespace vexal
