/*
 * Works out the corners of wide segments and fills the pieces one step late. Each piece waits in
 * the caller's optional until addWidePiece brings the next; if mitre finds an edge for both, it
 * replaces the old end and the new start before the older piece is filled. The last piece has no
 * successor, so fillLastWideSegment has to follow the last addWidePiece, and empties the dash
 * state of each viewport.
 */
#include "engine/wide_pieces.h"

#include "engine/fills.h"
#include "math/angles.h"
#include "math/segments.h"

namespace vexal {
namespace {

/// At a sharper corner a mitre would be a spike.
constexpr double SHARPEST_MITRE = 0.5;

WideEdge edgeThrough(const Point3d& point, double width, std::optional<double> offsetDirection,
                     Point2d leftNormal) {
    Point2d left = offsetDirection ? polar(*offsetDirection) : leftNormal;
    // A direction pointing to the right is turned round, so that left means the same at both ends:
    // with leftNormal (0, 1), an offset of (0, -1) becomes (0, 1).
    if (dot(left, leftNormal) < 0)
        left = -left;
    const Point3d half = withZ(left * (width / 2), 0);
    return {point + half, point - half};
}

Point2d middleOf(const WideEdge& edge) {
    return midpoint(edge.left, edge.right).xy();
}

/// The edge that both pieces can share; nothing where they are better left square.
std::optional<WideEdge> mitre(const HeldWidePiece& held, const HeldWidePiece& next,
                              double nextWidth) {
    // Reversing the held direction makes a straight run measure pi and a doubling back 0.
    const double angle = angleAtVertex(-held.direction, {}, next.direction);
    if (!nearlyEqual(middleOf(held.end), middleOf(next.start)) || angle < SHARPEST_MITRE ||
        (nextWidth == 0 && held.endWidth != 0) ||
        (angle > NEARLY_STRAIGHT && nextWidth != held.endWidth))
        return std::nullopt;

    // Each side of the held piece is extended, as a line, to meet the same side of the next.
    const auto corner = [&](Point3d WideEdge::*side) {
        return findLineIntersection((held.start.*side).xy(), (held.end.*side).xy(),
                                    (next.start.*side).xy(), (next.end.*side).xy());
    };
    const auto left = corner(&WideEdge::left);
    const auto right = corner(&WideEdge::right);
    if (!left || !right)
        return std::nullopt;
    return WideEdge{withZ(*left, held.end.left.z), withZ(*right, held.end.right.z)};
}

}  // namespace

WideEdges wideSegmentEdges(const SegmentWidthInfo& width, const Point3d& start,
                           const Point3d& end) {
    const Point2d leftNormal = perpendicular(normalizeVector((end - start).xy()));
    return {edgeThrough(start, width.startWidth, width.startOffsetDirection, leftNormal),
            edgeThrough(end, width.endWidth, width.endOffsetDirection, leftNormal)};
}

void addWidePiece(const LineContext& line, std::optional<HeldWidePiece>& held, HeldWidePiece piece,
                  double startWidth) {
    if (held)
        if (const auto shared = mitre(*held, piece, startWidth))
            held->end = piece.start = *shared;
    fillLastWideSegmentInViewport(line, held);
    held = piece;
}

void fillLastWideSegmentInViewport(const LineContext& line, std::optional<HeldWidePiece>& held) {
    if (!held)
        return;
    HeldWidePiece piece = *std::exchange(held, std::nullopt);
    // Sides that cross would make a bow tie of the four corners; swapping the two at the start
    // uncrosses them.
    if (findSegmentCrossing(piece.start.left.xy(), piece.end.left.xy(), piece.start.right.xy(),
                            piece.end.right.xy()))
        std::swap(piece.start.left, piece.start.right);
    for (const std::size_t viewport : piece.viewports)
        drawSolidInViewport(
            line, {piece.start.left, piece.start.right, piece.end.left, piece.end.right}, viewport);
}

void fillLastWideSegment(const LineContext& line) {
    for (std::size_t i = 0; i < line.context->viewportCount(); ++i)
        fillLastWideSegmentInViewport(line, line.context->dashStates[i].heldPiece);
}

}  // namespace vexal
