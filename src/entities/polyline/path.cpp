/*
 * Turns either kind of polyline entity into vertices with bulges and widths, and such a path into
 * a flat outline. Both readers first gather the vertices as the entity gives them and then pass
 * them through one clean-up.
 */
#include "entities/polyline/path.h"

namespace vexal {
namespace {

/// Of two vertices in one place, the later says how the path goes on.
PolylinePath withoutRepetitions(std::vector<PolylineVertexState> vertices, bool closed) {
    // Compacts in place: the last kept vertex stays open to be overwritten by a repeat. Points A,
    // A, B leave two vertices, the first with the bulge and widths of the second A.
    std::size_t kept = 0;
    for (const PolylineVertexState& vertex : vertices) {
        if (kept == 0 || vertices[kept - 1].point != vertex.point)
            ++kept;
        vertices[kept - 1] = vertex;
    }
    // endOf already leads from the last vertex back to the first, so A, B, C, A becomes three
    // vertices with three segments.
    if (closed && kept > 1 && vertices[kept - 1].point == vertices.front().point)
        --kept;
    vertices.resize(kept);
    return {std::move(vertices), closed};
}

}  // namespace

PolylinePath polylinePath(const LwpolylineBody& polyline) {
    const bool constant = polyline.flags.has(LwpolylineFlag::ConstantWidth);
    std::vector<PolylineVertexState> vertices;
    vertices.reserve(polyline.vertices.size());
    for (const LwpolylineVertex& vertex : polyline.vertices)
        vertices.push_back({withZ(vertex.point, polyline.elevation), vertex.bulge,
                            constant ? polyline.constantWidth : vertex.startWidth,
                            constant ? polyline.constantWidth : vertex.endWidth});
    return withoutRepetitions(std::move(vertices), polyline.flags.has(LwpolylineFlag::Closed));
}

PolylinePath polylinePath(const PolylineBody& polyline, EntityCursor vertices, PolylinePart part) {
    const bool frame = part == PolylinePart::SplineFrame;
    std::vector<PolylineVertexState> path;
    forEachVertex(vertices, [&](const EntityHeader&, const VertexBody& vertex) {
        if (vertex.flags.has(VertexFlag::SplineFrame) != frame)
            return;
        PolylineVertexState& added =
            path.emplace_back(PolylineVertexState{vertex.point, vertex.bulge});
        if (!frame) {
            // A vertex without a width of its own takes the polyline's. Those of the frame keep 0,
            // which makes it thin.
            added.startWidth = vertex.startWidthGiven ? vertex.startWidth : polyline.startWidth;
            added.endWidth = vertex.endWidthGiven ? vertex.endWidth : polyline.endWidth;
        }
    });
    return withoutRepetitions(std::move(path), polyline.flags.has(PolylineFlag::Closed));
}

Contour polylineOutlinePoints(const DrawContext& context, const PolylinePath& path,
                              int resolution) {
    Contour outline;
    for (std::size_t i = 0; i < path.vertices.size(); ++i) {
        const PolylineVertexState& from = path.vertices[i];
        // Each vertex adds its own point, and an arc also those along it. The last vertex of an
        // open path counts too, its arc running back to the first.
        if (isStraight(from.bulge)) {
            outline.push_back(from.point.xy());
            continue;
        }
        const auto arc = PlanarArc::fromBulge(from.point.xy(), path.endOf(i).xy(), from.bulge);
        forEachArcPoint(arc, arcSegmentCount(context, arc, resolution),
                        [&](Point2d point) { outline.push_back(point); });
        outline.pop_back();  // the next segment starts there
    }
    return outline;
}

}  // namespace vexal
