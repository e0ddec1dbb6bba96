/*
 * Reduces each hatch loop to straight segments with a single flattener that is reused from loop to
 * loop. Polyline vertices are taken first and edges after them; curves are cut into chords by
 * addArc or sampled by splinePoints. Every point passes through addPoint, which widens the loop's
 * bounds and notes whether it is in range. A loop without vertices is finally handed to
 * chainEdges, along with the range of segments that each edge produced.
 */
#include "entities/hatch/boundary.h"

#include "entities/hatch/edge_chain.h"
#include "entities/polyline/path.h"
#include "entities/spline.h"

namespace vexal {
namespace {

/// Products of coordinates within this cannot overflow.
constexpr Box2d USABLE_PLANE{{-1e100, -1e100}, {1e100, 1e100}};

/// The angles of a clockwise edge count clockwise.
PlanarArc oriented(PlanarArc arc, bool counterClockwise) {
    // Both values change sign together, which mirrors the arc instead of running it backwards: a
    // start of 30 degrees with a sweep of 60 becomes a start of -30 with a sweep of -60, ending at
    // -90.
    if (!counterClockwise) {
        arc.start = -arc.start;
        arc.sweep = -arc.sweep;
    }
    return arc;
}

SplineBody splineOf(const HatchSplineEdge& edge) {
    SplineBody spline{.degree = saturate<std::int16_t>(edge.degree),
                      .knots = edge.knots,
                      .weights = edge.weights};
    spline.flags.set(SplineFlag::Rational, edge.rational);
    for (const Point2d& point : edge.controlPoints)
        spline.controlPoints.push_back(withZ(point, 0));
    return spline;
}

class LoopFlattener {
public:
    LoopFlattener(const DrawContext& context, int resolution)
        : context_(context), resolution_(resolution) {}

    std::optional<SegmentLoop> flatten(const HatchLoop& loop) {
        // The previous call may have moved loop_ away or given up halfway, so segments, bounds and
        // the usable flag all start afresh here.
        loop_ = {.isTextBox = loop.flags.has(HatchLoopFlag::TextBox)};
        usable_ = true;
        const std::vector<HatchVertex>& vertices = loop.vertices;
        loop_.segments.reserve(vertices.size() + loop.edges.size());
        // A vertex's bulge shapes the segment that leaves it. Vertices A, B and C give AB and BC
        // here, and the closing segment CA then takes the bulge of C.
        for (std::size_t i = 1; i < vertices.size(); ++i)
            hatchPolylineSegment(vertices[i - 1], vertices[i].point);
        // Whatever the loop says, unless its last vertex is its first again.
        if (!vertices.empty() && (loop.closed || vertices.back().point != vertices.front().point))
            hatchPolylineSegment(vertices.back(), vertices.front().point);
        std::vector<EdgeRun> runs;
        runs.reserve(loop.edges.size());
        for (const HatchEdge& edge : loop.edges) {
            const std::size_t begin = loop_.segments.size();
            addEdge(edge);
            // An edge that produced nothing gets no run, because chainEdges reads the first and
            // the last segment of every run.
            if (loop_.segments.size() > begin)
                runs.push_back({begin, loop_.segments.size()});
        }
        if (!usable_ || loop_.segments.empty())
            return std::nullopt;
        // Chaining rebuilds the list from the runs alone, so polyline segments, which belong to no
        // run, would be lost.
        if (vertices.empty())
            chainEdges(loop_.segments, runs);
        return std::move(loop_);
    }

private:
    void hatchPolylineSegment(const HatchVertex& from, Point2d to) {
        if (isStraight(from.bulge))
            addSegment(from.point, to);
        else
            addArc(PlanarArc::fromBulge(from.point, to, from.bulge));
    }

    void addEdge(const HatchEdge& edge) {
        if (const auto* line = std::get_if<HatchLineEdge>(&edge))
            addSegment(line->start, line->end);
        else if (const auto* arc = std::get_if<HatchArcEdge>(&edge))
            hatchArcEdge(*arc);
        else if (const auto* ellipse = std::get_if<HatchEllipseEdge>(&edge))
            hatchEllipseEdge(*ellipse);
        else
            hatchSplineEdge(std::get<HatchSplineEdge>(edge));
    }

    void hatchArcEdge(const HatchArcEdge& edge) {
        const double sweep = sweepBetween(edge.startAngle, edge.endAngle);
        addArc(oriented(PlanarArc::circular(edge.centre, edge.radius, edge.startAngle, sweep),
                        edge.counterClockwise));
    }

    void hatchEllipseEdge(const HatchEllipseEdge& edge) {
        const double sweep = sweepBetween(edge.startParameter, edge.endParameter);
        addArc(oriented({edge.centre, edge.majorAxis, edge.ratio, edge.startParameter, sweep},
                        edge.counterClockwise));
    }

    void hatchSplineEdge(const HatchSplineEdge& edge) {
        // With fewer than two points no segment is added, and the edge is passed over.
        const std::vector<Point3d> points = splinePoints(context_, splineOf(edge), resolution_);
        for (std::size_t i = 1; i < points.size(); ++i)
            addSegment(points[i - 1].xy(), points[i].xy());
    }

    void addArc(const PlanarArc& arc) {
        const int chords = arcSegmentCount(context_, arc, resolution_);
        // Taking at least twice the old capacity keeps a long row of small arcs from reallocating
        // each time: with 100 segments in a full list, 8 chords reserve 200 places and 500 chords
        // reserve 600.
        std::vector<HatchSegment>& segments = loop_.segments;
        // In one step rather than by doubling, as an arc brings many segments at once.
        if (const std::size_t needed = segments.size() + static_cast<std::size_t>(chords);
            needed > segments.capacity())
            segments.reserve(std::max(needed, 2 * segments.capacity()));
        std::optional<Point2d> previous;
        forEachArcPoint(arc, chords, [&](Point2d point) {
            // Each chord starts where the last one ended, which has been looked at already.
            if (previous)
                segments.push_back({*previous, point});
            addPoint(point);
            previous = point;
        });
    }

    void addSegment(Point2d start, Point2d end) {
        loop_.segments.push_back({start, end});
        addPoint(start);
        addPoint(end);
    }

    void addPoint(Point2d point) {
        // One point out of range condemns the whole loop, since later points cannot set the flag
        // again; flatten then returns nothing.
        usable_ = usable_ && USABLE_PLANE.contains(point);
        loop_.bounds.include(point);
    }

    const DrawContext& context_;
    int resolution_;
    SegmentLoop loop_;
    bool usable_ = true;
};

}  // namespace

std::vector<SegmentLoop> flattenHatchLoops(const DrawContext& context, const HatchBody& hatch,
                                           int resolution) {
    LoopFlattener flattener(context, resolution);
    std::vector<SegmentLoop> loops;
    loops.reserve(hatch.loops.size());
    for (const HatchLoop& loop : hatch.loops) {
        if (hatch.solidFill && loop.flags.has(HatchLoopFlag::TextBox))
            continue;
        // A loop costs one step per segment, charged once it is stored. If that exceeds the
        // budget, PassAbandoned leaves this function and the loops gathered so far are dropped.
        if (std::optional<SegmentLoop> flat = flattener.flatten(loop))
            spendWork(loops.emplace_back(std::move(*flat)).segments.size());
    }
    return loops;
}

}  // namespace vexal
