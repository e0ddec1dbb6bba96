// The sweep behind every set operation.
//
// A horizontal line rises through the edges of both operands. Between two heights at which an edge
// begins, ends or crosses another lies a beam, in which the edges keep their order and each gap
// between neighbours is wholly inside or outside the result. From one beam to the next only short
// runs of that order change. The sweep visits those runs alone and reports each as a `Transition`,
// so its work grows with the vertices and crossings, not with the width of the beams.
//
// Inside and outside are decided by counting edges along the order, never by measuring. Whatever
// rounding does to the coordinates, the transitions therefore fit together into closed areas.
#pragma once

#include "engine/clipper/clipper.h"
#include "engine/clipper/edge_order.h"
#include "engine/clipper/segment.h"

#include <vector>

namespace vexal::clipper {

/// A set of operands: those that cover a gap, or those whose outline runs along an edge.
using Operands = unsigned;
inline constexpr Operands SUBJECT = 1;
inline constexpr Operands CLIP = 2;

/// Horizontal edges need no record: they show as the difference between two beams.
struct InputEdge {
    Segment segment;
    Operands operand = 0;
    double entryY = 0, exitY = 0;  ///< The part of the segment to sweep; entryY < exitY.
};

/// An edge where it meets the sweep line.
struct Post {
    EdgeId edge = LEFT_END;
    double x = 0;
    bool filled = false;  ///< The gap to its right belongs to the result.
};

/// A run of neighbouring edges as it is just below a height and just above it. Both lists begin and
/// end with the same two edges, which pass through unchanged and frame the run.
struct Transition {
    double y = 0;
    std::vector<Post> below, above;
};

/// Turns transitions, which arrive from the bottom up, into a result.
class AreaBuilder {
public:
    virtual void add(const Transition& transition) = 0;

protected:
    ~AreaBuilder() = default;
};

/// The number of ids that a sweep over these edges uses.
inline std::size_t idCount(const std::vector<InputEdge>& edges) {
    return FIRST_EDGE + edges.size();
}

void sweep(ClipOperation operation, const std::vector<InputEdge>& edges, AreaBuilder& builder);

}  // namespace vexal::clipper
