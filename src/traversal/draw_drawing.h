// One pass over a drawing, between `beginDrawing` and `endDrawing`.
#pragma once

namespace vexal {

struct DrawingRecord;

/// Sends the applied view to the host: from the display list when that can serve it, else from the
/// entities, which also measures the extents. False when the pass was abandoned because the drawing
/// multiplies itself beyond reason; what the host has got by then is no picture of it.
bool drawDrawing(DrawingRecord& drawing);

}  // namespace vexal
