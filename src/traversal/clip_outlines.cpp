/*
 * Produces the boundaries used for clipping, through two independent entry points.
 * viewportClipOutline flattens an entity of the current layout into a 2D contour, choosing the
 * method by the type of its body. xclipBoundaryPoints turns the boundary stored in a spatial
 * filter into points in the block's coordinates. Both return an empty result when there is no
 * boundary to give.
 */
#include "traversal/clip_outlines.h"

#include "engine/curves.h"
#include "entities/polyline/path.h"
#include "entities/spline.h"
#include "solids/bridge.h"

namespace vexal {
namespace {

/// Collects the outline of one entity.
class OutlineWriter {
public:
    OutlineWriter(const DrawContext& context, const Entity& entity)
        : context_(context), entity_(entity) {}

    // Moves the outline out, so a writer serves for one call.
    Contour write() {
        entity_.body.visit([this](const auto& body) { writeBody(body); });
        return std::move(outline_);
    }

private:
    void writeBody(const CircleBody& circle) {
        arcOutlinePoints(PlanarArc::circular(circle.centre.xy(), circle.radius, 0, TWO_PI));
        leaveOcs(circle.centre.z);
    }

    // Unlike a circle, an ellipse stores its centre and axis in world coordinates, so leaveOcs is
    // not applied.
    void writeBody(const EllipseBody& ellipse) { ellipseOutlinePoints(ellipse); }

    void writeBody(const SplineBody& spline) {
        for (const Point3d& point : splinePoints(context_, spline, resolution_))
            outline_.push_back(point.xy());
    }

    // Other solids share this body type but leave the outline empty.
    void writeBody(const AcisBody& body) {
        if (entity_.header.kind == EntityKind::Region)
            outline_ = solids::collectRegionBoundary(body.satData, resolution_);
    }

    void writeBody(const LwpolylineBody& polyline) {
        outline_ = polylineOutlinePoints(context_, polylinePath(polyline), resolution_);
        leaveOcs(polyline.elevation);
    }

    void writeBody(const PolylineBody& polyline) {
        EntityCursor cursor = locateEntity(context_.drawing, entity_.header.handle);
        // Steps past the polyline itself, so that the cursor stands at what follows it when the
        // path is read.
        readNextEntity(cursor);
        outline_ = polylineOutlinePoints(context_, polylinePath(polyline, cursor), resolution_);
        if (polyline.is2d())
            leaveOcs(polyline.elevation);
    }

    /// No other kind has an outline.
    void writeBody(const auto& /*body*/) {}

    void arcOutlinePoints(const PlanarArc& arc) {
        forEachArcPoint(arc, arcSegmentCount(context_, arc, resolution_),
                        [this](Point2d point) { outline_.push_back(point); });
    }

    void ellipseOutlinePoints(const EllipseBody& ellipse) {
        // An extrusion that points down reverses the sense of rotation. Negating the ratio flips
        // the minor axis to match: 0.5 becomes -0.5.
        const double handedness = entity_.header.extrusion.z < 0 ? -1 : 1;
        arcOutlinePoints({ellipse.centre.xy(), ellipse.majorAxis.xy(), ellipse.ratio * handedness,
                          ellipse.startParameter, ellipseSweep(ellipse)});
    }

    void leaveOcs(double elevation) {
        if (!entity_.header.hasExtrusion())
            return;
        const Matrix4 toSheet = ocsMatrix(entity_.header.extrusion);
        // The elevation has to go in before the transform, since a tilted extrusion turns part of
        // it into x and y.
        for (Point2d& point : outline_)
            point = transformPoint(withZ(point, elevation), toSheet).xy();
    }

    const DrawContext& context_;
    const Entity& entity_;
    const int resolution_ = getAltCurveResolution();
    Contour outline_;
};

// Elements such as 1e-13 become exactly zero, so they are not carried into the inverse and the
// product.
Matrix4 withoutRoundingNoise(Matrix4 matrix) {
    constexpr double NOISE = 1e-12;
    for (Matrix4::Row& row : matrix.rows)
        for (double& element : row)
            if (std::abs(element) <= NOISE)
                element = 0;
    return matrix;
}

}  // namespace

Contour viewportClipOutline(DrawingRecord& drawing, Handle entity) {
    const EntityList* list = getBlockEntityList(drawing, drawing.currentLayoutBlock);
    const Entity* stored = list ? readEntityByHandle(drawing, *list, entity) : nullptr;
    if (!stored)
        return {};
    // Needs the drawing's draw context to be set. The outline is taken before the entity is
    // replaced by its flagged copy, which happens even if the outline is empty.
    Contour outline = OutlineWriter(*drawing.drawContext, *stored).write();

    Entity marked = *stored;
    marked.header.flags.set(EntityFlag::AltCurveResolution);
    replaceEntity(drawing, std::move(marked));
    return outline;
}

std::vector<Point3d> xclipBoundaryPoints(const SpatialFilterBody& filter) {
    const auto boundaryToWorld = matrixInvert(withoutRoundingNoise(filter.clipTransform));
    if (!boundaryToWorld)
        return {};
    const Matrix4 toBlock = *boundaryToWorld * withoutRoundingNoise(filter.inverseInsert);

    Contour corners = filter.boundary;
    // Two points are opposite corners of a rectangle: (1, 2) and (5, 4) become (1, 2), (5, 2), (5,
    // 4) and (1, 4). The other two corners must be added before the transform, because a rotation
    // would leave the sides no longer parallel to the axes.
    if (corners.size() == 2) {
        const Point2d first = corners[0], opposite = corners[1];
        corners = {first, {opposite.x, first.y}, opposite, {first.x, opposite.y}};
    }
    std::vector<Point3d> points;
    for (const Point2d& corner : corners)
        points.push_back(transformPoint(withZ(corner, 0), toBlock));
    return points;
}

}  // namespace vexal
