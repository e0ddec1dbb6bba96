// LEADER entities: a path of straight segments or a spline, with an arrowhead at its first vertex.
// What a leader points from is an entity of its own.
#pragma once

#include "entities/leader/arrowhead.h"

namespace vexal {

struct LeaderStyle {
    double scale = 1;  ///< 0 leaves it to the viewport.
    double arrowSize = 0.09;
    double gap = 0.09;              ///< Negative asks for a frame round the text.
    std::int16_t textPosition = 0;  ///< Any but 0 puts the text on a line.
    ArrowheadKind secondArrowKind = ARROW_DEFAULT;
    Handle arrowBlock;
    Color lineColor = COLOR_BY_BLOCK;  ///< BYBLOCK is the leader's own colour.
};

/// The dimension style with the entity's overrides; nothing when there is no such style.
std::optional<LeaderStyle> resolveLeaderStyle(const DrawingRecord& drawing,
                                              const EntityHeader& header, Handle dimStyle);

/// A leader as geometry alone.
struct LeaderShape {
    Arrowhead arrowhead;
    std::vector<Point3d> path;  ///< From behind the arrowhead, with hook line and underline.
    bool isSpline = false;      ///< The path holds fit points.
};

LeaderShape layoutLeader(const DrawingRecord& drawing, const EntityHeader& header,
                         const LeaderBody& leader, const LeaderStyle& style);

bool drawLeader(const EntityContext& entity, const LeaderBody& leader);

}  // namespace vexal
