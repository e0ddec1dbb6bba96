#include "engine/clipper/clipper.h"

#include "engine/clipper/contour_builder.h"
#include "engine/clipper/strip_builder.h"
#include "engine/clipper/sweep.h"
#include "engine/work_budget.h"
#include "math/box.h"

#include <algorithm>

namespace vexal {
namespace {

using namespace clipper;

/// Far beyond any picture, and small enough that products of coordinates cannot overflow.
constexpr double COORDINATE_LIMIT = 1e100;

/// Draws a point in along its ray from the origin, which keeps the direction of the edges that run
/// out to it.
Point2d withinLimit(Point2d p) {
    const double reach = std::max(std::abs(p.x), std::abs(p.y));
    return reach > COORDINATE_LIMIT ? p * (COORDINATE_LIMIT / reach) : p;
}

/// Empty for a contour that is to be ignored.
Box2d usableBounds(const Contour& contour) {
    constexpr std::size_t VERTICES_PER_STEP = 8;
    spendWork(contour.size() / VERTICES_PER_STEP);
    Box2d box;
    for (const Point2d& p : contour) {
        if (!isFinite(p))
            return {};
        box.include(withinLimit(p));
    }
    return box;
}

Box2d usableBounds(const PolygonSet& set) {
    Box2d all;
    for (const PolygonContour& contour : set.contours) {
        if (const Box2d box = usableBounds(contour.vertices); !box.isEmpty()) {
            all.include(box.min);
            all.include(box.max);
        }
    }
    return all;
}

/// A box that the result cannot leave.
Box2d resultWindow(ClipOperation operation, const PolygonSet& subject, const PolygonSet& clip) {
    if (operation == CLIP_DIFFERENCE)
        return usableBounds(subject);
    if (operation == CLIP_INTERSECTION) {
        const Box2d a = usableBounds(subject), b = usableBounds(clip);
        return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
                {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    }
    return {{-COORDINATE_LIMIT, -COORDINATE_LIMIT}, {COORDINATE_LIMIT, COORDINATE_LIMIT}};
}

/// Leaves out the contours that miss the window, and all that lies above or below it.
void addEdges(std::vector<InputEdge>& edges, const PolygonSet& set, Operands operand,
              const Box2d& window) {
    for (const PolygonContour& contour : set.contours) {
        if (!usableBounds(contour.vertices).overlaps(window))
            continue;
        Point2d from = withinLimit(contour.vertices.back());
        for (const Point2d& vertex : contour.vertices) {
            const Point2d to = withinLimit(vertex);
            const Segment segment = from.y < to.y ? Segment{from, to} : Segment{to, from};
            const double entryY = std::max(segment.bottom.y, window.min.y);
            const double exitY = std::min(segment.top.y, window.max.y);
            if (entryY < exitY)
                edges.push_back({segment, operand, entryY, exitY});
            from = to;
        }
    }
}

template <typename Result, typename Builder>
Result build(ClipOperation operation, const PolygonSet& subject, const PolygonSet& clip) {
    std::vector<InputEdge> edges;
    if (const Box2d window = resultWindow(operation, subject, clip); !window.isEmpty()) {
        addEdges(edges, subject, SUBJECT, window);
        addEdges(edges, clip, CLIP, window);
    }
    if (edges.empty())
        return {};

    Builder builder(idCount(edges));
    sweep(operation, edges, builder);
    return builder.finish();
}

}  // namespace

PolygonSet clipPolygons(ClipOperation operation, const PolygonSet& subject,
                        const PolygonSet& clip) {
    return build<PolygonSet, ContourBuilder>(operation, subject, clip);
}

TriangleStripSet clipPolygonsToStrips(ClipOperation operation, const PolygonSet& subject,
                                      const PolygonSet& clip) {
    return build<TriangleStripSet, StripBuilder>(operation, subject, clip);
}

}  // namespace vexal
