// The loops of a hatch, cut into straight segments: what both kinds of fill work from.
#pragma once

#include "engine/draw_context.h"

namespace vexal {

struct HatchSegment {
    Point2d start, end;
};

/// In x and in y, the gap that may lie between two edges that meet.
inline constexpr double WIDEST_GAP = 0.01;

inline bool areJoined(Point2d end, Point2d start) {
    return std::abs(start.x - end.x) <= WIDEST_GAP && std::abs(start.y - end.y) <= WIDEST_GAP;
}

/// The segments run from edge to edge, end to end wherever the edges can be put so, and join only
/// as well as those do.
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
