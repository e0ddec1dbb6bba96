// MLINE entities: parallel lines, each with a colour and linetype of its own, which their style may
// join at the corners, cap at the ends and fill between.
#pragma once

#include "engine/entity_context.h"
#include "engine/fills.h"

namespace vexal {

struct MlineStroke {
    Point3d from, to;
    std::size_t element = 0;
    bool isAcross = false;  ///< A miter or cap: in the element's colour, but the entity's linetype.
};

/// The half circle from one element to another, each of which gives a quarter its colour.
struct MlineArcCap {
    Point3d from, to;
    double sense = 1;  ///< -1 is clockwise.
    std::size_t fromElement = 0, toElement = 0;
    bool filled = false;

    double radius() const { return pointDistance(from, to) / 2; }

    /// To the block from a plane in which the cap lies about the origin and starts on the x axis.
    Matrix4 placement(const EntityHeader& header) const;
};

/// A multiline as geometry alone.
struct MlineShape {
    std::vector<MlineStroke> strokes;
    std::vector<MlineArcCap> arcCaps;
    std::vector<FaceCorners> filledBands;
};

MlineShape layoutMline(const MlineBody& multiline, Flags<MlineStyleFlag> styleFlags);

/// An element that the style lacks looks like the entity itself.
bool drawMline(const EntityContext& entity, const MlineBody& multiline);

}  // namespace vexal
