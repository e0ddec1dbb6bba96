/*
 * Draws lines, circles, arcs and faces by passing their geometry on to the engine. Circles, arcs,
 * solids and traces lie in the plane that the extrusion sets, whereas lines and 3DFACEs are given
 * in block coordinates as they stand. The two forms of face share a body type, so drawFace tells
 * them apart by the kind of the entity.
 */
#include "traversal/simple_entities.h"

#include "engine/clipped_output.h"
#include "engine/curves.h"
#include "engine/fills.h"

namespace vexal {
namespace {

void drawFace3d(const EntityContext& entity, const FaceBody& face) {
    const bool showHiddenEdges = entity.drawing().header.splframe != 0;
    const LineContext line = entity.line.continuous();
    const std::size_t count = face.corners.size();
    // The remainder closes the outline: with four corners, edge 3 runs from corner 3 back to
    // corner 0.
    for (std::size_t edge = 0; edge < count; ++edge)
        if (showHiddenEdges || !face.isEdgeInvisible(edge))
            drawLine(line, face.corners[edge], face.corners[(edge + 1) % count]);
}

void drawSolidOrTrace(const EntityContext& entity, const FaceBody& face) {
    const auto& [p1, p2, p3, p4] = face.corners;
    const LocalLineContext plane(entity.line.continuous(), entity.ocs());
    const bool isTriangle = entity.header.kind == EntityKind::Solid && p4 == p1;
    if (entity.drawing().header.fillmode != 0) {
        // Corners are given in zigzag order. With p4 equal to p1, the list p1, p2, p4, p3 goes
        // round as p1, p2, p3, p1, which is the triangle.
        drawSolidFace(plane, isTriangle ? FaceCorners{p1, p2, p4, p3} : face.corners);
    } else if (isTriangle) {
        drawLine(plane, p1, p2);
        drawLine(plane, p1, p3);
        drawLine(plane, p2, p3);
    } else {
        // The outline has to go round, so the last two corners change places. Taken as 1, 2, 3, 4
        // it would cross itself.
        drawQuadOutline(plane, {p1, p2, p4, p3});
    }
}

}  // namespace

void drawLineEntity(const EntityContext& entity, const LineBody& body) {
    // The ends of a line are in block coordinates, and its extrusion turns the thickness alone.
    LineContext line = entity.line;
    // A thickness of 2 along an extrusion of (0, 1, 0) becomes (0, 2, 0); without an extrusion it
    // stays on the Z axis.
    if (entity.header.hasExtrusion())
        line.thickness = entity.header.extrusion * entity.header.thickness;

    if (line.linetype.hasPattern() && entity.header.kind != EntityKind::Line3d)
        return drawLine(line, body.start, body.end);
    for (const std::size_t viewport : drawnViewports(line))
        outputSegment(line, body.start, body.end, viewport);
}

void drawCircle(const EntityContext& entity, const CircleBody& circle) {
    drawArc(entity.inOcs(), circle.centre, circle.radius, 0, TWO_PI);
}

void drawArcEntity(const EntityContext& entity, const ArcBody& arc) {
    const double start = normalizeAngle(arc.startAngle);
    // The end is counted from the start by the sweep, so an arc through zero runs on upwards: from
    // 270 to 90 degrees it is drawn from 270 to 450.
    drawArc(entity.inOcs(), arc.centre, arc.radius, start,
            start + sweepBetween(arc.startAngle, arc.endAngle));
}

void drawFace(const EntityContext& entity, const FaceBody& face) {
    if (entity.header.kind == EntityKind::Face3d)
        drawFace3d(entity, face);
    else
        drawSolidOrTrace(entity, face);
}

}  // namespace vexal
