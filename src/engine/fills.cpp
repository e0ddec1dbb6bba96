/*
 * Projects faces and contours to the device, clips them and sends what is left to the host.
 * `drawFilledQuad` chooses for a face between an outline, a single line, a fill cut to the
 * viewport's rectangle and one cut to its clip region. `fillPolygonSet` sends contours to the
 * multi-polygon callback or breaks the first into triangles. Both measure the extents before they
 * clip. Quads and triangles are built in scratch vectors of `drawingState()`, which the next ones
 * overwrite.
 */
#include "engine/fills.h"

#include "engine/clip_regions.h"
#include "engine/clipped_output.h"
#include "engine/clipper/clipper.h"
#include "engine/device_contours.h"
#include "engine/tracer.h"

namespace vexal {
namespace {

/// Hosts need not take polygons with more vertices than this.
constexpr std::size_t MAX_HOST_POLYGON = 9;

constexpr std::array<std::size_t, 4> FACE_OUTLINE{0, 1, 3, 2};

/// Filling the whole display list costs the host as much as a thousand short lines.
std::uint64_t stepsToFill(std::span<const DevicePoint> points) {
    constexpr double AREA_PER_STEP = 1e6, HEIGHT_PER_STEP = 500;
    const Point2d first = toPoint2d(points.front());
    // Coordinates are taken relative to the first point, so the closing edge adds nothing to the
    // area and needs no term. The triangle (0,0), (2000,0), (0,2000) has area 2e6 and height 2000:
    // 1 + 2 + 4 = 7 steps.
    double twiceArea = 0, height = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point2d from = toPoint2d(points[i - 1]) - first, to = toPoint2d(points[i]) - first;
        twiceArea += cross(from, to);
        height = std::max(height, std::abs(to.y));
    }
    return 1 + saturate<std::uint32_t>(std::abs(twiceArea) / 2 / AREA_PER_STEP +
                                       height / HEIGHT_PER_STEP);
}

void fillOnDevice(const DrawContext& context, IndexRange range, const DevicePoint* points) {
    spendWork(stepsToFill(range.of(points)));
    drawingState().fillPolygon(range, points, context.userData());
}

/// A polygon within one row or column of the device covers nothing.
void emitDevicePolygon(const DrawContext& context, std::span<const DevicePoint> points) {
    const auto isConstant = [&](std::int32_t DevicePoint::*coordinate) {
        return std::ranges::all_of(
            points, [&](DevicePoint p) { return p.*coordinate == points.front().*coordinate; });
    };
    // An empty list counts as constant too, so `points.size() - 1` cannot wrap around here.
    if (!isConstant(&DevicePoint::x) && !isConstant(&DevicePoint::y))
        fillOnDevice(context, {0, points.size() - 1}, points.data());
}

/// Fills the polygon, or shows the picture through it.
void emitPolygon(const DrawContext& context, std::span<const Point2d> polygon,
                 ImageRecord* picture) {
    std::vector<DevicePoint>& points = picture ? picture->clipPoints : drawingState().pointScratch;
    points.clear();
    appendDevicePoints(polygon, points);
    if (picture)
        drawingState().imageRecord(*picture, context.userData());
    else
        emitDevicePolygon(context, points);
}

void emitClippedPolygonSet(const DrawContext& context, const PolygonSet& set,
                           ImageRecord* picture) {
    const auto isSimple = [](const PolygonContour& contour) {
        return !contour.isHole && contour.vertices.size() <= MAX_HOST_POLYGON;
    };
    // One hole, or one contour of ten vertices, sends the whole set through the strips. There,
    // each run of three neighbouring points is a triangle: five points give 0-1-2, 1-2-3 and
    // 2-3-4.
    if (std::ranges::all_of(set.contours, isSimple)) {
        for (auto contour = set.contours.rbegin(); contour != set.contours.rend(); ++contour)
            emitPolygon(context, contour->vertices, picture);
        return;
    }
    const TriangleStripSet triangles = polygonSetToStrips(set);
    for (auto strip = triangles.strips.rbegin(); strip != triangles.strips.rend(); ++strip)
        for (std::size_t i = 0; i + 2 < strip->size(); ++i)
            emitPolygon(context, std::span(*strip).subspan(i, 3), picture);
}

void emitInWindow(const DrawContext& context, Contour& polygon, const Box2d& clipRect,
                  ImageRecord* picture) {
    // The upper edges move in by half a unit so that the shift below stays inside. With a limit of
    // 100, a point is clipped to 99.5, moved to 99.6 and truncated to 99.
    const Box2d window{clipRect.min, clipRect.max - Point2d{0.5, 0.5}};
    const Box2d bounds = boundsOf(polygon);
    const bool isOutside = bounds.min.x >= window.max.x || bounds.max.x <= window.min.x ||
                           bounds.min.y >= window.max.y || bounds.max.y <= window.min.y;
    if (isOutside || !clipConvexToWindow(polygon, window))
        return;
    // A point on the window's edge must not be truncated to the unit before it.
    for (Point2d& point : polygon)
        point += {0.1, 0.1};
    emitPolygon(context, polygon, picture);
}

// `counts` splits `points` from the front, so its sum must not exceed their number. Contours are
// clipped one by one but sent in a single call, and none is made when nothing is visible.
void emitContours(const DrawContext& context, std::span<const Point2d> points,
                  std::span<const std::size_t> counts, const PolygonSet& region) {
    DeviceContours visible;
    for (const std::size_t count : counts) {
        visible.addClipped(points.first(count), region);
        points = points.subspan(count);
    }
    if (!visible.counts.empty())
        drawingState().fillMultiPolygon(visible.points, visible.counts, context.userData());
}

void emitTriangles(const DrawContext& context, std::span<const Point2d> contour,
                   const PolygonSet& region) {
    std::vector<DevicePoint>& points = drawingState().pointScratch;
    points.clear();
    for (const Contour& strip : intersectToStrips(polygonSetFromPoints(contour), region).strips) {
        // All strips share one vector, and `first` keeps a triangle from spanning two of them. If
        // four points are already stored, the next strip's first triangle is 4 to 6. A strip of
        // fewer than three points yields none.
        const std::size_t first = points.size();
        appendDevicePoints(strip, points);
        for (std::size_t i = first; i + 2 < points.size(); ++i)
            fillOnDevice(context, {i, i + 2}, points.data());
    }
}

}  // namespace

void removeRepeatedPoints(Contour& points) {
    const auto repeats = [](Point2d a, Point2d b) {
        return std::abs(a.x - b.x) < 1e-10 && std::abs(a.y - b.y) < 1e-10;
    };
    // `unique` compares neighbours only, so the last point is checked against the first
    // separately. A list that had points keeps at least one.
    points.erase(std::unique(points.begin(), points.end(), repeats), points.end());
    if (points.size() > 1 && repeats(points.back(), points.front()))
        points.pop_back();
}

bool fillableInViewport(const LineContext& line, std::size_t viewport) {
    if (line.fill == FillPolicy::Always)
        return true;
    return line.drawing().header.fillmode != 0 &&
           (line.fill == FillPolicy::InAnyView || line.matrices->topViewBits().contains(viewport));
}

void drawFilledQuad(const LineContext& line, const FaceCorners& corners, std::size_t viewport,
                    ImageRecord* picture) {
    if (!fillableInViewport(line, viewport)) {
        // The edges run 0-1, 1-3, 3-2 and 2-0. A picture is not shown in this case.
        for (std::size_t i = 0; i < corners.size(); ++i)
            outputSegment(line, corners[FACE_OUTLINE[i]], corners[FACE_OUTLINE[(i + 1) % 4]],
                          viewport);
        return;
    }

    const DrawContext& context = *line.context;
    Contour& polygon = drawingState().segmentScratch;
    polygon.clear();
    for (const std::size_t corner : FACE_OUTLINE)
        polygon.push_back(projectPointToDevice(corners[corner], (*line.matrices)[viewport]));
    // This must come before repeated points are removed, which would shift the indices.
    // `polygon[2]` is corner 3, which lies diagonally across from corner 0.
    if (picture) {
        picture->firstCorner = toDevicePoint(polygon[0]);
        picture->oppositeCorner = toDevicePoint(polygon[2]);
    }
    removeRepeatedPoints(polygon);
    measureExtents(context, viewport, polygon);

    // A face seen edge-on or shrunk to a point has no area but still leaves a line. `front` and
    // `back` exist because the cleaned polygon is never empty.
    if (polygon.size() < 3)
        outputClippedLine(line, {polygon.front(), polygon.back()}, viewport);
    else if (hasClipRegion(context, viewport))
        emitClippedPolygonSet(
            context,
            intersectPolygonSets(polygonSetFromPoints(polygon), clipRegion(context, viewport)),
            picture);
    else
        emitInWindow(context, polygon, context.viewports[viewport].clipRect, picture);
}

void drawSolidInViewport(const LineContext& line, const FaceCorners& corners,
                         std::size_t viewport) {
    // The primitive counts even if this viewport does not show it.
    countPrimitive(*line.context);
    if (drawnViewports(line).contains(viewport))
        drawFilledQuad(line, corners, viewport);
}

void drawSolidFace(const LineContext& line, const FaceCorners& corners) {
    if (Tracer* tracer = line.context->tracer)
        return tracer->face(line, corners);
    countPrimitive(*line.context);
    catchAllocationFailure(Error::AllocSolidMatrix, [&] {
        for (const std::size_t viewport : drawnViewports(line))
            drawFilledQuad(line, corners, viewport);
    });
}

bool fillPolygonSet(const LineContext& line, std::span<const Point3d> points,
                    std::span<const std::size_t> counts) {
    if (points.empty() || counts.empty())
        return false;
    const DrawContext& context = *line.context;
    if (context.tracer)
        context.tracer->area(line, points.first(counts.front()));
    countPrimitive(context);
    for (const std::size_t viewport : drawnViewports(line)) {
        const Contour projected = projectContour(points, (*line.matrices)[viewport]);
        measureExtents(context, viewport, projected);
        // The host's own slot is asked, since the display list may have taken over
        // `fillMultiPolygon`.
        if (drawingState().hostFillMultiPolygon)
            emitContours(context, projected, counts, clipRegion(context, viewport));
        else
            emitTriangles(context, std::span(projected).first(counts.front()),
                          clipRegion(context, viewport));
    }
    return true;
}

void joinContours(std::vector<Point3d>& points, std::span<const std::size_t> counts) {
    std::size_t end = points.size();
    // Contours are walked from the last to the second, and points are added only at the end, so
    // the indices of the original ones stay valid. With counts 3 and 3, points 0 to 5 are followed
    // by 3, which closes the second contour, and by 2, which leads back to the first. A contour
    // that already ends where it began needs no closing point.
    for (std::size_t contour = counts.size(); contour-- > 1;) {
        const std::size_t start = end - counts[contour];
        if (points[start] != points[end - 1])
            points.push_back(points[start]);
        points.push_back(points[start - 1]);
        end = start;
    }
}

}  // namespace vexal
