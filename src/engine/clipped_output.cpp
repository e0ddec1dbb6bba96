#include "engine/clipped_output.h"

#include "engine/clip_regions.h"
#include "math/segments.h"

namespace vexal {
namespace {

// A line across the whole display list costs the host as much as 16 short ones.
constexpr std::uint64_t DEVICE_UNITS_PER_STEP = 2000;
constexpr std::size_t EDGES_PER_STEP = 4;

std::uint64_t stepsToDraw(DevicePoint start, DevicePoint end) {
    const auto units =
        std::max(std::abs(std::int64_t{end.x} - start.x), std::abs(std::int64_t{end.y} - start.y));
    return static_cast<std::uint64_t>(units) / DEVICE_UNITS_PER_STEP;
}

/// Appends where the edge meets the segment: nowhere, at a crossing, or at the ends of an overlap.
void intersectSegments(const DeviceSegment& segment, const DeviceSegment& edge, Contour& points) {
    constexpr double tolerance = 1e-6;
    const Point2d along = segment.end - segment.start;
    const Point2d edgeAlong = edge.end - edge.start;
    if (std::abs(cross(along, edgeAlong)) > tolerance * std::abs(dot(along, edgeAlong))) {
        if (const auto crossing =
                findSegmentCrossing(segment.start, segment.end, edge.start, edge.end))
            points.push_back(*crossing);
        return;
    }
    for (const Point2d end : {segment.start, segment.end})
        if (pointNearSegment(end, edge.start, edge.end, tolerance))
            points.push_back(end);
    for (const Point2d end : {edge.start, edge.end})
        if (pointNearSegment(end, segment.start, segment.end, tolerance))
            points.push_back(end);
}

/// Where the segment meets the region's outline, in order from its start, and then its end.
const Contour& stationsAlong(const DeviceSegment& segment, const PolygonSet& region) {
    Contour& stations = drawingState().segmentScratch;
    stations.clear();
    for (const PolygonContour& contour : region.contours) {
        spendWork(contour.vertices.size() / EDGES_PER_STEP);
        Point2d previous = contour.vertices.back();
        for (const Point2d vertex : contour.vertices)
            intersectSegments(segment, {std::exchange(previous, vertex), vertex}, stations);
    }
    std::ranges::sort(stations, {}, [&](Point2d p) {
        return dot(p - segment.start, segment.end - segment.start);
    });
    stations.push_back(segment.end);
    return stations;
}

/// Each clean crossing leads in or out, so the region is asked only about the first piece and about
/// those that follow a vertex or an overlap.
template <typename Visitor>
void forEachPieceInRegion(const DeviceSegment& segment, const PolygonSet& region, double tolerance,
                          Visitor&& visit) {
    const auto coincide = [&](Point2d a, Point2d b) {
        return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
    };
    if (coincide(segment.start, segment.end)) {
        if (pointInPolygonSet(segment.start, region, tolerance))
            visit(segment);
        return;
    }
    Point2d from = segment.start;
    bool sideKnown = false;
    bool inside = false;
    for (const Point2d to : stationsAlong(segment, region)) {
        if (coincide(from, to)) {
            sideKnown = false;
            continue;
        }
        inside = sideKnown ? !inside : pointInPolygonSet(midpoint(from, to), region, tolerance);
        sideKnown = true;
        if (inside)
            visit(DeviceSegment{from, to});
        from = to;
    }
}

template <typename Visitor>
void forEachVisiblePiece(const LineContext& line, const DeviceSegment& segment,
                         std::size_t viewport, Visitor&& visit) {
    const DrawContext& context = *line.context;
    const auto measure = [&](const DeviceSegment& part) {
        measureExtents(context, viewport, std::array{part.start, part.end});
    };
    countPrimitive(context);
    if (!line.ownClipRegion)
        measure(segment);

    const Box2d& rect = context.viewports[viewport].clipRect;
    const bool hasRegion = hasClipRegion(context, viewport);
    // Most segments lie inside, where clipping would give them back as they are.
    if (!hasRegion && rect.contains(segment.start) && rect.contains(segment.end))
        return visit(segment);
    const auto inRect = clipSegmentToRect(segment, rect);
    if (!inRect)
        return;
    if (!hasRegion)
        return visit(*inRect);
    forEachPieceInRegion(*inRect, clipRegion(context, viewport), rect.width() * 1e-6,
                         [&](const DeviceSegment& piece) {
                             if (line.ownClipRegion)
                                 measure(piece);
                             visit(piece);
                         });
}

/// Sends a visible piece to the host, moving there first unless the last piece ended there.
void sendPiece(DrawingState& state, const LineContext& line, DevicePoint start, DevicePoint end) {
    spendWork(stepsToDraw(start, end));
    if (start != state.lastDevicePoint)
        state.moveTo(start.x, start.y, line.context->userData());
    state.lastDevicePoint = end;
    state.lineTo(end.x, end.y, line.context->userData());
}

}  // namespace

void clipLineToRegions(const LineContext& line, const DeviceSegment& segment, std::size_t viewport,
                       std::vector<DeviceSegment>& pieces) {
    pieces.clear();
    forEachVisiblePiece(line, segment, viewport,
                        [&](const DeviceSegment& piece) { pieces.push_back(piece); });
}

void outputClippedLine(const LineContext& line, const DeviceSegment& segment,
                       std::size_t viewport) {
    forEachVisiblePiece(line, segment, viewport, [&](const DeviceSegment& piece) {
        sendPiece(drawingState(), line, toDevicePoint(piece.start), toDevicePoint(piece.end));
    });
}

namespace {

/// The lines between the `count` points that `project` gives in turn, already on the device.
template <typename Project>
void outputProjectedPath(const LineContext& line, std::size_t count, Project&& project,
                         std::size_t viewport) {
    if (count < 2)
        return;
    const DrawContext& context = *line.context;
    std::array<Point2d, 2> ends{Point2d{}, project(0)};  // the last line's, then this one's
    if (line.ownClipRegion || hasClipRegion(context, viewport)) {
        for (std::size_t i = 1; i < count; ++i) {
            ends = {ends[1], project(i)};
            outputClippedLine(line, {ends[0], ends[1]}, viewport);
        }
        return;
    }
    // As `forEachVisiblePiece` does for each line, step by step. What a point shared by two lines
    // gives is worked out once: it is projected once, the extents have just taken it in, and it
    // rounds to the same device point.
    const Box2d& rect = context.viewports[viewport].clipRect;
    DrawingState& state = drawingState();
    bool fromInside = rect.contains(ends[1]);
    DevicePoint fromPixel = toDevicePoint(ends[1]);
    for (std::size_t i = 1; i < count; ++i) {
        ends = {ends[1], project(i)};
        const auto [from, to] = ends;
        countPrimitive(context);
        measureExtents(context, viewport, std::span(ends).subspan(i == 1 ? 0 : 1));

        const bool toInside = rect.contains(to);
        const DevicePoint toPixel = toDevicePoint(to);
        if (fromInside && toInside)
            sendPiece(state, line, fromPixel, toPixel);
        else if (const auto inRect = clipSegmentToRect({from, to}, rect))
            sendPiece(state, line, toDevicePoint(inRect->start), toDevicePoint(inRect->end));
        fromInside = toInside;
        fromPixel = toPixel;
    }
}

}  // namespace

// Flattened: what they call for each line is small, and a call apiece would cost as much again.
[[gnu::flatten]] void outputClippedPath(const LineContext& line, std::span<const Point2d> points,
                                        std::size_t viewport, double z) {
    const Matrix4& toDevice = (*line.matrices)[viewport];
    outputProjectedPath(
        line, points.size(),
        [&](std::size_t i) { return projectPointToDevice(withZ(points[i], z), toDevice); },
        viewport);
}

[[gnu::flatten]] void outputClippedPath(const LineContext& line, std::span<const Point3d> points,
                                        std::size_t viewport) {
    const Matrix4& toDevice = (*line.matrices)[viewport];
    outputProjectedPath(
        line, points.size(),
        [&](std::size_t i) { return projectPointToDevice(points[i], toDevice); }, viewport);
}

void outputSegment(const LineContext& line, const Point3d& start, const Point3d& end,
                   std::size_t viewport) {
    const Matrix4& toDevice = (*line.matrices)[viewport];
    const Point2d from = projectPointToDevice(start, toDevice);
    const Point2d to = projectPointToDevice(end, toDevice);
    outputClippedLine(line, {from, to}, viewport);
    if (line.thickness == Point3d{})
        return;

    const Point2d rise = transformVector(line.thickness, toDevice).xy();
    outputClippedLine(line, {to, to + rise}, viewport);
    outputClippedLine(line, {to + rise, from + rise}, viewport);
    outputClippedLine(line, {from + rise, from}, viewport);
}

}  // namespace vexal
