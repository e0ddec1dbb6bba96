#include "entities/polyline/stroker.h"

#include "engine/fills.h"
#include "math/angles.h"
#include "math/segments.h"

namespace vexal {
namespace {

/// A sharper corner would make too long a mitre.
constexpr double SHARPEST_MITRE = 0.50536052;

/// In device units.
constexpr double SMALLEST_WIDE_DASH = 4;

/// The sides of tapered pieces lean, which makes a corner sharper than its centre lines say.
double minimumJoinAngle(const PolylinePiece& a, const PolylinePiece& b) {
    const double taper = (std::abs(a.width.startWidth - a.width.endWidth) +
                          std::abs(b.width.startWidth - b.width.endWidth)) /
                         2;
    const double lengthA = pointDistance(a.start, a.end), lengthB = pointDistance(b.start, b.end);
    const auto [shorter, longer] = std::minmax(lengthA, lengthB);
    if (taper == 0 || shorter < 1e-13)
        return SHARPEST_MITRE;
    return SHARPEST_MITRE + taper / longer * std::sqrt(longer / shorter);
}

bool takesMitre(const PolylinePiece& before, const PolylinePiece& after) {
    const double endWidth = before.width.endWidth, startWidth = after.width.startWidth;
    if (endWidth != 0 && startWidth == 0)
        return false;
    const double angle = angleAtVertex(before.start.xy(), before.end.xy(), after.end.xy());
    return angle >= minimumJoinAngle(before, after) &&
           (angle <= NEARLY_STRAIGHT || endWidth == startWidth);
}

/// Where one side of a piece meets the same side of the next.
Point3d mitreCorner(const WideEdges& before, const WideEdges& after, Point3d WideEdge::*side) {
    const Point3d& own = before.end.*side;
    const Point2d a1 = (before.start.*side).xy(), a2 = own.xy();
    const Point2d b1 = (after.start.*side).xy(), b2 = (after.end.*side).xy();
    if (nearlyEqual(a1, a2))
        return own;
    if (nearlyEqual(b1, b2))
        return withZ(b2, own.z);
    return withZ(findLineIntersection(a1, a2, b1, b2).value_or(a2), own.z);
}

/// The context in which a wide piece is dashed; nothing when it is to be drawn whole. Unless dashes
/// keep their size on the sheet, those of a narrow piece may be too small to be worth drawing, and
/// those of an arc shrink towards its inner side.
std::optional<LineContext> beginWideSegmentDashes(const LineContext& line,
                                                  const PolylinePiece& piece) {
    if (!line.linetype.hasPattern())
        return std::nullopt;
    const DrawingHeader& header = line.drawing().header;
    if (header.psltscale == 1)
        return line;

    const double ratio = std::min(piece.width.startWidth, piece.width.endWidth) / header.ltscale;
    const double bend = piece.isChord() ? ratio / piece.arcRadius : 0;
    const double shrink = 1 - bend / 2 + bend * bend / 8;
    const double dashSize = line.context->viewports.front().deviceScale * header.ltscale * shrink *
                            (ratio != 0 ? 2 * ratio : 1);
    if (line.context->viewportCount() == 1 && !(dashSize > SMALLEST_WIDE_DASH))
        return std::nullopt;
    LineContext dashed = line;
    dashed.linetypeScale *= shrink;
    return dashed;
}

}  // namespace

void PolylineStroker::add(const PolylinePiece& piece) {
    if (piece.isThin()) {
        deferFirst_ = false;
        release();
        if (std::exchange(dashesPending_, false))
            fillLastWideSegment(line_);
        drawLine(line_, piece.start, piece.end, piece.curve);
        return;
    }
    if (piece.start.xy() == piece.end.xy())
        return;

    const WideEdges edges = wideSegmentEdges(piece.width, piece.start, piece.end);
    Band band{piece, edges, edges};
    // Dashes need no corners from us, and their pattern has to begin at the beginning.
    band.deferred = std::exchange(deferFirst_, false) && !beginWideSegmentDashes(line_, piece);
    if (held_)
        join(*held_, band);
    release();
    held_ = band;
}

void PolylineStroker::finishPolyline() {
    if (held_ && firstSegment_)
        join(*held_, *firstSegment_);
    release();
    if (firstSegment_)
        drawWideSegment(*firstSegment_);
    if (dashesPending_)
        fillLastWideSegment(line_);
}

/// Gives both the same corners, unless each is better off ending square.
void PolylineStroker::join(Band& before, Band& after) {
    const WideEdge &end = before.own.end, &start = after.own.start;
    if (nearlyEqual(end.left.xy(), start.left.xy()) &&
        nearlyEqual(end.right.xy(), start.right.xy())) {
        after.joined.start = end;
    } else if (takesMitre(before.piece, after.piece)) {
        after.joined.start =
            before.joined.end = {mitreCorner(before.own, after.own, &WideEdge::left),
                                 mitreCorner(before.own, after.own, &WideEdge::right)};
    }
}

void PolylineStroker::release() {
    if (!held_)
        return;
    if (held_->deferred)
        firstSegment_ = held_;
    else
        drawWideSegment(*held_);
    held_.reset();
}

void PolylineStroker::drawWideSegment(const Band& band) {
    const PolylinePiece& piece = band.piece;
    if (const std::optional<LineContext> dashed = beginWideSegmentDashes(line_, piece)) {
        drawLine(*dashed, piece.start, piece.end,
                 {piece.curve.primitiveId, piece.curve.fitLength, &piece.width});
        dashesPending_ = true;
        return;
    }

    auto [start, end] = band.joined;
    if (findSegmentCrossing(start.left.xy(), end.left.xy(), start.right.xy(), end.right.xy()))
        std::swap(end.left, end.right);
    if (line_.drawing().header.fillmode == 0)
        drawQuadOutline(line_, {start.right, start.left, end.left, end.right});
    else
        drawSolidFace(line_, {end.left, end.right, start.left, start.right});
}

}  // namespace vexal
