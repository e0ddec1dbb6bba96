#include "entities/hatch/solid_fill.h"

#include "engine/clipper/sweep.h"
#include "entities/hatch/nesting.h"
#include "filelayer/database/kit.h"
#include "math/segments.h"

namespace vexal {
namespace {

using namespace clipper;

/// Edges that cross each other make faces by the square of their number. A boundary that takes
/// this many beyond its due is a scribble, and is filled no further.
constexpr std::size_t SPARE_FACES = 1'000'000, FACES_PER_EDGE = 8;

struct TooManyFaces {};

bool isClosed(const SegmentLoop& loop) {
    Point2d previous = loop.segments.back().end;
    for (const HatchSegment& segment : loop.segments)
        if (!areJoined(std::exchange(previous, segment.end), segment.start))
            return false;
    return true;
}

/// The sweep rises, so it is given the plane with x and y exchanged.
void addEdge(std::vector<InputEdge>& edges, Point2d from, Point2d to) {
    if (from.x > to.x)
        std::swap(from, to);
    if (from.x < to.x)
        edges.push_back({{{from.y, from.x}, {to.y, to.x}}, SUBJECT, from.x, to.x});
}

/// Each edge starts where the last one ended, which closes the gaps.
void addEdges(std::vector<InputEdge>& edges, const SegmentLoop& loop) {
    Point2d previous = loop.segments.back().end;
    for (const HatchSegment& segment : loop.segments)
        addEdge(edges, std::exchange(previous, segment.end), segment.end);
}

/// Of the vertices that one chord may pass by. It keeps the work in proportion to the vertices.
constexpr std::size_t MOST_PASSED = 64;

/// The faces run through the ends of the segments, so those are the vertices that are kept or
/// passed by.
void followAsClosely(SegmentLoop& loop, double detail) {
    const std::vector<HatchSegment>& segments = loop.segments;
    const std::size_t count = segments.size();
    const auto vertex = [&](std::size_t i) { return segments[i % count].end; };
    std::vector<Point2d> kept{vertex(0)};
    std::size_t from = 0;
    for (std::size_t to = 2; to <= count; ++to) {
        bool passes = to - from <= MOST_PASSED;
        for (std::size_t passed = from + 1; passes && passed < to; ++passed)
            passes = pointNearSegment(vertex(passed), vertex(from), vertex(to), detail);
        if (!passes)
            kept.push_back(vertex(from = to - 1));
    }
    if (kept.size() < 3 || kept.size() == count)
        return;
    std::vector<HatchSegment> followed;
    followed.reserve(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        followed.push_back({kept[i], kept[(i + 1) % kept.size()]});
    loop.segments = std::move(followed);
}

/// A segment of its own across each gap that is too wide for edges that meet.
void bridgeGaps(SegmentLoop& loop) {
    if (isClosed(loop))
        return;
    std::vector<HatchSegment> bridged;
    bridged.reserve(2 * loop.segments.size());
    Point2d previous = loop.segments.back().end;
    for (const HatchSegment& segment : loop.segments) {
        if (!areJoined(previous, segment.start))
            bridged.push_back({previous, segment.start});
        bridged.push_back(segment);
        previous = segment.end;
    }
    loop.segments = std::move(bridged);
}

/// Every filled gap below a transition is a finished face, and every one above it a new face.
class FaceBuilder final : public AreaBuilder {
public:
    FaceBuilder(const std::vector<InputEdge>& edges, const HatchFaceSink& sink)
        : leftSides_(idCount(edges)), facesLeft_(SPARE_FACES + FACES_PER_EDGE * edges.size()),
          sink_(sink) {}

    void add(const Transition& transition) override {
        const std::vector<Post>&before = transition.below, &after = transition.above;
        for (std::size_t i = 0; i + 1 < before.size(); ++i)
            if (before[i].filled)
                finishFace(leftSides_[before[i].edge],
                           {transition.y, before[i].x, before[i + 1].x});
        for (std::size_t i = 0; i + 1 < after.size(); ++i)
            if (after[i].filled)
                leftSides_[after[i].edge] = {transition.y, after[i].x, after[i + 1].x};
        if (before.size() > facesLeft_)
            throw TooManyFaces{};
        facesLeft_ -= before.size() / 2;
    }

private:
    struct Side {
        double x = 0, bottom = 0, top = 0;
    };

    void finishFace(const Side& left, const Side& right) const {
        if (left.x < right.x && (left.bottom < left.top || right.bottom < right.top))
            sink_({{{left.x, left.bottom},
                    {left.x, left.top},
                    {right.x, right.bottom},
                    {right.x, right.top}}});
    }

    std::vector<Side> leftSides_;  ///< By edge: of the face above it.
    std::size_t facesLeft_;
    const HatchFaceSink& sink_;
};

}  // namespace

std::vector<SegmentLoop> filledSolidLoops(std::vector<SegmentLoop> loops, HatchStyle style,
                                          const FillOutline& outline) {
    // Short of memory, it is better to fill too many islands than nothing.
    catchAllocationFailure(Error::None, [&] { classifyLoops(loops, style); });
    if (outline.gaps == LoopGaps::Unfilled)
        std::erase_if(loops, [](const SegmentLoop& loop) { return !isClosed(loop); });
    else
        std::ranges::for_each(loops, bridgeGaps);
    if (outline.detail > 0)
        for (SegmentLoop& loop : loops)
            followAsClosely(loop, outline.detail);
    return loops;
}

void fillHatchSolid(std::vector<SegmentLoop> loops, HatchStyle style, const HatchFaceSink& sink,
                    const FillOutline& outline) {
    const std::vector<SegmentLoop> filled = filledSolidLoops(std::move(loops), style, outline);
    std::size_t segmentCount = 0;
    for (const SegmentLoop& loop : filled)
        segmentCount += loop.segments.size();
    std::vector<InputEdge> edges;
    edges.reserve(segmentCount);
    for (const SegmentLoop& loop : filled)
        addEdges(edges, loop);

    FaceBuilder builder(edges, sink);
    try {
        sweep(CLIP_UNION, edges, builder);
    } catch (const TooManyFaces&) {
        // What has been filled so far stays.
    }
}

}  // namespace vexal
