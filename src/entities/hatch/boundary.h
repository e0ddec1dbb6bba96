// The loops of a hatch, cut into straight segments: what both kinds of fill work from.
#pragma once

#include "engine/draw_context.h"

namespace vexal {

struct HatchSegment {
    Point2d start, end;
};

/// The segments stand in the order of the edges, and join only as well as those do.
struct SegmentLoop {
    std::vector<HatchSegment> segments;
    Box2d bounds;
    bool isTextBox = false;
};

/// Leaves out the loops that are empty or absurdly far out, and the text boxes of a solid hatch. A
/// polyline loop is closed whatever it says, for a boundary bounds an area.
std::vector<SegmentLoop> flattenHatchLoops(const DrawContext& context, const HatchBody& hatch,
                                           int resolution);

}  // namespace vexal
