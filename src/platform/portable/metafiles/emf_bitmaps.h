// Plays the records that copy a bitmap, or paint a rectangle with the brush.
#pragma once

#include "platform/portable/canvas.h"
#include "platform/portable/metafiles/emf_state.h"

namespace vexal::platform::emf {

/// False for a record of another kind. A compressed bitmap is passed over.
bool playBitmapRecord(RecordType type, Record& record, const State& state, Canvas& canvas);

}  // namespace vexal::platform::emf
