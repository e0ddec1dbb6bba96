/*
 * Reads a polyline into a path and feeds its segments, with arcs cut into chords, to a stroker
 * that joins the wide ones. An old-style polyline is first passed over in the caller's list, and
 * drawn from a copy of the cursor. Meshes then go to functions of their own, and the rest is drawn
 * as a curve, with its spline frame where that is wanted.
 */
#include "entities/polyline/polyline.h"

#include "engine/entity_reading.h"
#include "entities/polyline/mesh.h"
#include "entities/polyline/path.h"
#include "entities/polyline/pattern_layout.h"
#include "entities/polyline/stroker.h"
#include "filelayer/database/kit.h"

namespace vexal {
namespace {

/// Cuts the segment from `from` to `to` into chords whose ends lie along the radii. None is wider
/// than the circle, so that its inner side never passes the centre; its outer side, the furthest
/// from the centre, is what the chords are counted for.
void drawBulgeArc(const LineContext& line, const PolylineVertexState& from, const Point3d& to,
                  const PatternLayout& pattern, PolylineStroker& stroker) {
    const auto arc = PlanarArc::fromBulge(from.point.xy(), to.xy(), from.bulge);
    const double radius = length(arc.majorAxis);
    // With radius 5 and widths 2 and 14, the widest is 10, and the chords are counted for a radius
    // of 10.
    const double widest = std::min(std::max(from.startWidth, from.endWidth), 2 * radius);
    const int chords =
        arcSegmentCount(*line.context, arc.sweep, radius + widest / 2, line.curveResolution);

    // The pattern is asked once for the whole arc, so that its chords share one run of dashes. A
    // clockwise sweep is negative, but the length must not be.
    PolylinePiece chord{.curve = pattern.next(radius * std::abs(arc.sweep)), .arcRadius = radius};
    SegmentWidthInfo& width = chord.width;
    int index = 0;
    // Every point becomes the end of a chord, and the old end its start. The first point therefore
    // draws nothing: 4 chords need 5 points. Widths from 1 to 3 give the first of them 1 to 1.5.
    forEachArcPoint(arc, chords, [&](Point2d point) {
        const double share = static_cast<double>(index) / chords;
        const double fullWidth = from.startWidth + (from.endWidth - from.startWidth) * share;
        chord.start = std::exchange(chord.end, withZ(point, from.point.z));
        width.startWidth = std::exchange(width.endWidth, std::min(fullWidth, 2 * radius));
        width.startOffsetDirection =
            std::exchange(width.endOffsetDirection, arc.start + arc.sweep * share);
        // The vertex itself, not a computed point, so that the next segment starts in exactly the
        // same place.
        if (index == chords)
            chord.end = to;
        if (index++ > 0)
            stroker.add(chord);
    });
}

/// Draws the segment that starts at a vertex. A width that would not show counts as none.
void drawPolylineVertex(const LineContext& line, PolylineVertexState vertex, const Point3d& next,
                        const PatternLayout& pattern, PolylineStroker& stroker) {
    // The vertex is a copy, so the path keeps its widths. Each end is tested alone: a piece that
    // tapers to 0 is still wide, and only two zeros make it thin.
    for (double* width : {&vertex.startWidth, &vertex.endWidth})
        if (*width < line.context->pixelTolerance)
            *width = 0;
    if (isStraight(vertex.bulge))
        stroker.add({vertex.point, next, {vertex.startWidth, vertex.endWidth}, pattern.next()});
    else
        drawBulgeArc(line, vertex, next, pattern, stroker);
}

void drawPath(const LineContext& line, const PolylinePath& path, bool linetypeGeneration) {
    const PatternLayout pattern(*line.context, linetypeGeneration);
    PolylineStroker stroker(line, path.closed);
    for (std::size_t i = 0; i < path.segmentCount(); ++i)
        drawPolylineVertex(line, path.vertices[i], path.endOf(i), pattern, stroker);
    // Without this, the piece still held back and the first one of a closed path would never be
    // drawn.
    stroker.finishPolyline();
}

void drawCurveAndFrame(const EntityContext& entity, const PolylineBody& polyline,
                       EntityCursor vertices) {
    const bool planar = polyline.is2d();
    const LocalLineContext line(planar ? entity.line : entity.line.continuous(),
                                planar ? entity.ocs() : std::nullopt);
    drawPath(line, polylinePath(polyline, vertices),
             polyline.flags.has(PolylineFlag::LinetypeGeneration));
    if (polyline.flags.has(PolylineFlag::SplineFit) && entity.drawing().header.splframe != 0)
        drawPath(line.continuous(), polylinePath(polyline, vertices, PolylinePart::SplineFrame),
                 false);
}

}  // namespace

bool drawLwpolyline(const EntityContext& entity, const LwpolylineBody& polyline) {
    return catchAllocationFailure(Error::AllocPolylineVertices, [&] {
        drawPath(entity.inOcs(), polylinePath(polyline),
                 polyline.flags.has(LwpolylineFlag::LinetypeGeneration));
    });
}

bool drawPolyline(const EntityContext& entity, const PolylineBody& polyline, EntityCursor& list) {
    // The sequence is passed over even when nothing is drawn, or the caller would come upon its
    // vertices next.
    if (entity.layerColor < 0) {
        skipToSequenceEnd(entity.context(), list);
        return true;
    }
    // Copied before the list moves on, since the copy has to stand at the first vertex. It may be
    // walked more than once.
    const EntityCursor vertices = list;
    readSequenceForDrawing(entity.context(), list);
    if (polyline.flags.has(PolylineFlag::PolygonMesh))
        return drawPolygonMesh(entity, polyline, vertices);
    if (polyline.flags.has(PolylineFlag::PolyfaceMesh))
        return drawPolyfaceMesh(entity, polyline, vertices);
    return catchAllocationFailure(Error::AllocPolylineVertices,
                                  [&] { drawCurveAndFrame(entity, polyline, vertices); });
}

}  // namespace vexal
