// The dashes of a wide polyline. Each is held back until the next is known, so that two which meet
// at a corner can be mitred.
#pragma once

#include "engine/line_drawer.h"

namespace vexal {

/// At a blunter corner a mitre would run far along the line to make up for a change of width.
inline constexpr double NEARLY_STRAIGHT = 3.014240230182893;

struct WideEdges {
    WideEdge start, end;
};

/// The four corners of a wide segment, left and right as seen from its start.
WideEdges wideSegmentEdges(const SegmentWidthInfo& width, const Point3d& start, const Point3d& end);

/// Joins the piece to the one that is held, if any, fills that, and holds the new one.
void addWidePiece(const LineContext& line, std::optional<HeldWidePiece>& held, HeldWidePiece piece,
                  double startWidth);

/// Fills the held piece as it is.
void fillLastWideSegmentInViewport(const LineContext& line, std::optional<HeldWidePiece>& held);

/// Fills whatever `drawLine` still holds, in all viewports.
void fillLastWideSegment(const LineContext& line);

}  // namespace vexal
