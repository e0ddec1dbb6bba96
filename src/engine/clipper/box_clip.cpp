#include "engine/clipper/box_clip.h"

namespace vexal {
namespace {

enum Outcode : unsigned { LEFT = 1, RIGHT = 2, BELOW = 4, ABOVE = 8 };

unsigned outcodeOf(Point2d p, const Box2d& rect) {
    return (p.x < rect.min.x ? LEFT : 0U) | (p.x > rect.max.x ? RIGHT : 0U) |
           (p.y < rect.min.y ? BELOW : 0U) | (p.y > rect.max.y ? ABOVE : 0U);
}

/// Where the line from `outside` to `other` meets the edge of the highest bit of `outcode`. It is
/// measured from `other`, which is the nearer when the outside point is absurdly far.
Point2d moveOntoEdge(Point2d outside, Point2d other, unsigned outcode, const Box2d& rect) {
    const Point2d along = outside - other;
    if (outcode & (ABOVE | BELOW)) {
        const double y = outcode & ABOVE ? rect.max.y : rect.min.y;
        return {other.x + along.x * ((y - other.y) / along.y), y};
    }
    const double x = outcode & RIGHT ? rect.max.x : rect.min.x;
    return {x, other.y + along.y * ((x - other.x) / along.x)};
}

int signWithTolerance(double value) {
    constexpr double tolerance = 1e-10;
    return (value > tolerance) - (value < -tolerance);
}

bool runsClockwise(const Contour& polygon) {
    if (const int firstTurn =
            signWithTolerance(cross(polygon[1] - polygon[0], polygon[2] - polygon[1])))
        return firstTurn < 0;
    double area = 0;
    for (std::size_t i = 2; i < polygon.size(); ++i)
        area += cross(polygon[i - 1] - polygon[0], polygon[i] - polygon[0]);
    return area < 0;
}

/// Keeps what lies to the left of the line from `from` to `to`.
void clipToEdge(const Contour& polygon, Point2d from, Point2d to, Contour& kept) {
    const Point2d along = normalizeVector(to - from);
    const auto depthOf = [&](Point2d p) {
        const double depth = cross(along, p - from);
        return signWithTolerance(depth) != 0 ? depth : 0;
    };
    kept.clear();
    Point2d start = polygon.back();
    double startDepth = depthOf(start);
    for (const Point2d end : polygon) {
        const double endDepth = depthOf(end);
        if (startDepth >= 0)
            kept.push_back(start);
        if (startDepth > 0 && endDepth < 0)
            kept.push_back(lerp(start, end, startDepth / (startDepth - endDepth)));
        else if (startDepth < 0 && endDepth > 0)
            kept.push_back(lerp(end, start, endDepth / (endDepth - startDepth)));
        start = end;
        startDepth = endDepth;
    }
}

}  // namespace

std::optional<DeviceSegment> clipSegmentToRect(DeviceSegment segment, const Box2d& rect) {
    // Each end needs two moves at most. If rounding asks for more, the segment only grazes a
    // corner.
    constexpr int mostMoves = 4;
    for (int moves = 0; moves <= mostMoves && isFinite(segment.end - segment.start); ++moves) {
        const unsigned startCode = outcodeOf(segment.start, rect);
        const unsigned endCode = outcodeOf(segment.end, rect);
        if ((startCode | endCode) == 0)
            return segment;
        if (startCode & endCode)
            break;
        if (startCode == 0)
            std::swap(segment.start, segment.end);
        segment.start =
            moveOntoEdge(segment.start, segment.end, startCode ? startCode : endCode, rect);
    }
    return std::nullopt;
}

bool clipConvexToWindow(Contour& polygon, const Box2d& window) {
    if (polygon.size() < 3 || window.isEmpty())
        return false;
    if (runsClockwise(polygon))
        std::ranges::reverse(polygon);

    // Most polygons lie inside. Each edge would keep all of their points, starting from the last.
    if (std::ranges::all_of(polygon, [&](Point2d p) { return window.contains(p); })) {
        std::rotate(polygon.begin(),
                    polygon.end() -
                        static_cast<std::ptrdiff_t>(window.corners().size() % polygon.size()),
                    polygon.end());
        return true;
    }

    static Contour kept;
    Point2d from = window.corners().back();
    for (const Point2d to : window.corners()) {
        clipToEdge(polygon, from, to, kept);
        polygon.swap(kept);
        if (polygon.size() < 3)
            return false;
        from = to;
    }
    // Crossings worked out from far-away points can miss the edge.
    for (Point2d& p : polygon)
        p = {std::clamp(p.x, window.min.x, window.max.x),
             std::clamp(p.y, window.min.y, window.max.y)};
    return std::ranges::all_of(polygon, [](Point2d p) { return isFinite(p); });
}

}  // namespace vexal
