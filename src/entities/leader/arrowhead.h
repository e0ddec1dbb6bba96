// The arrowhead of a leader: a block of the drawing, or one of the shapes that need none.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

enum ArrowheadKind : std::int16_t {
    ARROW_DEFAULT = 0,  ///< Closed and filled.
    ARROW_CLOSED = 1,
    ARROW_OPEN = 2,
    ARROW_DOT = 3,
    ARROW_ORIGIN = 4,
    ARROW_OPEN90 = 5,
    ARROW_NONE = 6,
    ARROW_OBLIQUE = 7,
    ARROW_BLOCK = 8,
};

ArrowheadKind arrowheadKindFromName(std::string_view name);

inline Point3d movePointToward(const Point3d& point, const Point3d& toward, double distance) {
    return point + normalizeVector(toward - point) * distance;
}

/// The line that an arrowhead sits on.
struct ArrowSeat {
    Point3d tip, lineEnd;
    double size = 0;
    bool alwaysPullBack = false;  ///< The line starts behind even an arrowhead that is open.
};

/// An arrowhead as geometry alone. With neither outline nor block, there is none.
struct Arrowhead {
    Point3d tip;
    Point3d lineStart;

    std::vector<Point3d> outline;  ///< A chain of lines.
    bool filled = false;           ///< Between the tip and each of those lines.

    const BlockHeader* block = nullptr;
    Matrix4 placement;  ///< From that block to the leader's.
};

Arrowhead builtinArrowhead(const DrawContext& context, ArrowheadKind kind, const ArrowSeat& seat,
                           const Point3d& normal);

/// The default arrow stands in for a block that the drawing lacks.
Arrowhead placeArrowhead(const DrawingRecord& drawing, const EntityHeader& leader, Handle block,
                         const ArrowSeat& seat);

void drawBuiltinArrow(const LineContext& line, const Arrowhead& arrowhead);

/// Leaves `color`, which a block takes for BYBLOCK, as the current one.
void drawArrowhead(const EntityContext& leader, const Arrowhead& arrowhead, Color color);

}  // namespace vexal
