// A polyline as geometry alone: the vertices of either kind of entity, and the segments and arcs
// between them.
#pragma once

#include "engine/curves.h"

namespace vexal {

/// The bulge and the widths are those of the segment that starts here.
struct PolylineVertexState {
    Point3d point;
    double bulge = 0;
    double startWidth = 0, endWidth = 0;
};

/// No vertex repeats the one before it, nor the last of a closed path its first.
struct PolylinePath {
    std::vector<PolylineVertexState> vertices;
    bool closed = false;

    std::size_t segmentCount() const {
        return vertices.size() < 2 ? 0 : vertices.size() - (closed ? 0 : 1);
    }

    const Point3d& endOf(std::size_t segment) const {
        return vertices[segment + 1 < vertices.size() ? segment + 1 : 0].point;
    }
};

/// A spline-fit polyline holds two paths.
enum class PolylinePart { Curve, SplineFrame };

PolylinePath polylinePath(const LwpolylineBody& polyline);

/// `vertices` stands just behind the POLYLINE.
PolylinePath polylinePath(const PolylineBody& polyline, EntityCursor vertices,
                          PolylinePart part = PolylinePart::Curve);

/// Calls `visit` with the header and the body of each VERTEX from the cursor on.
template <typename Visitor>
void forEachVertex(EntityCursor vertices, Visitor&& visit) {
    for (const Entity* entity = vertices.next(); entity && entity->is<VertexBody>();
         entity = vertices.next())
        visit(entity->header, *entity->as<VertexBody>());
}

/// Whether a bulge is too slight to make an arc.
inline bool isStraight(double bulge) {
    return std::abs(bulge) < 0.00005;
}

/// The outline that a path clips by. It is closed whether the path is or not.
Contour polylineOutlinePoints(const DrawContext& context, const PolylinePath& path, int resolution);

}  // namespace vexal
