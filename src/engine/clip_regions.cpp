/*
 * Maintains a stack of frames, each holding one device-space polygon set per viewport, to which
 * drawing is confined. A reset lays the base frame, and each push intersects a copy of the top
 * one, so nested regions can only shrink. Pushing reads the top frame, so a reset must have come
 * first.
 */
#include "engine/clip_regions.h"

#include "engine/clipper/clipper.h"
#include "engine/line_drawer.h"
#include "engine/pen.h"

namespace vexal {
namespace {

PolygonSet ownRegion(const ViewportRecord& viewport, const Matrix4& sheetToDevice) {
    if (viewport.clipRect.isEmpty())
        return {};
    PolygonSet rect = polygonSetFromPoints(viewport.clipRect.corners());
    if (viewport.clipOutline.empty())
        return rect;

    Contour outline = viewport.clipOutline;
    for (Point2d& point : outline)
        point = projectPointToDevice(withZ(point, 0), sheetToDevice);
    return intersectPolygonSets(polygonSetFromPoints(outline), rect);
}

}  // namespace

void resetClipRegions(DrawContext& context) {
    ClipRegionFrame base;
    // Outlines are all projected by the first viewport's matrix, not their own. With no viewports
    // the body never runs, so `front()` is not reached.
    for (const ViewportRecord& viewport : context.viewports)
        base.push_back(ownRegion(viewport, context.viewports.front().viewportMatrix));
    context.clipStack = {std::move(base)};
}

void pushClipRegion(DrawContext& context, std::span<const Point3d> boundary,
                    const ViewportMatrices& matrices, ViewportSet viewports) {
    // Copying lets a pop restore the outer regions, and viewports left out of the set keep theirs.
    ClipRegionFrame frame = context.clipStack.back();
    for (const std::size_t i : viewports& ViewportSet::below(context.viewportCount()))
        frame[i] = intersectPolygonSets(polygonSetFromPoints(projectContour(boundary, matrices[i])),
                                        frame[i]);
    context.clipStack.push_back(std::move(frame));
}

Contour projectContour(std::span<const Point3d> points, const Matrix4& toDevice) {
    Contour projected;
    projected.reserve(points.size());
    for (const Point3d& point : points)
        projected.push_back(projectPointToDevice(point, toDevice));
    return projected;
}

void drawClipFrame(const LineContext& line, std::span<const Point3d> boundary) {
    setMappedColor(*line.context, COLOR_WHITE);
    const LineContext frame = line.continuous();
    // The modulo closes the loop: of four points, the last line runs from 3 to 0.
    for (std::size_t i = 0; i < boundary.size(); ++i)
        drawLine(frame, boundary[i], boundary[(i + 1) % boundary.size()]);
}

}  // namespace vexal
