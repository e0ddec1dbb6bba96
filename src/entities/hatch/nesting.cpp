#include "entities/hatch/nesting.h"

#include "engine/work_budget.h"
#include "entities/hatch/box_tree.h"

namespace vexal {
namespace {

/// Of the size of the hatch.
constexpr double RELATIVE_TOLERANCE = 1e-5;

/// Loops can be contrived so that each has to be compared with all the others. When this many boxes
/// have been looked at, the remaining loops stay as they are.
constexpr std::int64_t SPARE_STEPS = 20'000'000, STEPS_PER_SEGMENT = 200;
constexpr std::uint64_t BOXES_PER_WORK_STEP = 8;

/// A boundary that is given twice may have been cut into chords differently each time, which makes
/// its two areas differ by this much of either at most.
constexpr double SAME_AREA = 0.01;

enum class Place { Outside, Inside, AtVertex };

/// Of a loop that is closed; a gap in one only makes this approximate.
double enclosedArea(const SegmentLoop& loop) {
    double twice = 0;
    for (const HatchSegment& segment : loop.segments)
        twice += cross(segment.start, segment.end);
    return std::abs(twice) / 2;
}

class Nesting {
public:
    explicit Nesting(const std::vector<SegmentLoop>& loops)
        : loops_(loops), segmentTrees_(loops.size()) {
        std::vector<Box2d> boxes;
        boxes.reserve(loops.size());
        areas_.reserve(loops.size());
        Box2d all;
        for (const SegmentLoop& loop : loops) {
            boxes.push_back(loop.bounds);
            all.include(loop.bounds.min);
            all.include(loop.bounds.max);
            stepsLeft_ += STEPS_PER_SEGMENT * static_cast<std::int64_t>(loop.segments.size());
            areas_.push_back(enclosedArea(loop));
        }
        tolerance_ = std::max(all.width(), all.height()) * RELATIVE_TOLERANCE;
        loopTree_.emplace(boxes);
    }

    std::int64_t stepsLeft() const { return stepsLeft_; }

    /// Whether more than `deepest` loops lie round this one, or one that it repeats.
    bool isSurplus(std::size_t inner, std::size_t deepest) {
        const Box2d core = loops_[inner].bounds.grown(-tolerance_);
        const auto encloses = [&](const Box2d& box) {
            return --stepsLeft_ > 0 && box.min.x <= core.min.x && box.min.y <= core.min.y &&
                   box.max.x >= core.max.x && box.max.y >= core.max.y;
        };
        std::size_t depth = 0;
        return loopTree_->search(encloses, [&](std::size_t outer) {
            if (outer == inner || isRepeat_[outer])
                return false;
            const Place place = placeOf(loops_[inner], outer);
            isRepeat_[inner] = place == Place::AtVertex && hasAreaOf(inner, outer);
            return isRepeat_[inner] || (place != Place::Outside && ++depth > deepest);
        });
    }

private:
    /// A loop inside another that shares a vertex with it repeats it when it leaves none of it out;
    /// one that leaves some out is a hole that touches its outline, and the even-odd rule leaves
    /// that open.
    bool hasAreaOf(std::size_t inner, std::size_t outer) const {
        return areas_[outer] - areas_[inner] <= SAME_AREA * areas_[outer];
    }

    Place placeOf(const SegmentLoop& inner, std::size_t outer) {
        // With no boundary near it, a loop is where any one of its points is.
        if (!searchSegments(outer, inner.bounds.grown(tolerance_),
                            [](const HatchSegment&) { return true; }))
            return pointInSegmentLoop(outer, inner.segments.front().start);
        Place place = Place::Inside;
        for (const HatchSegment& segment : inner.segments) {
            const Place own = pointInSegmentLoop(outer, segment.start);
            if (own == Place::Outside || stepsLeft_ <= 0)
                return Place::Outside;
            place = std::max(place, own);
        }
        return place;
    }

    /// A point on the boundary is inside.
    Place pointInSegmentLoop(std::size_t loop, Point2d point) {
        const Box2d near = Box2d{point, point}.grown(tolerance_);
        const Box2d ray{near.min, {loops_[loop].bounds.max.x + tolerance_, near.max.y}};
        bool inside = false, onBoundary = false;
        const bool atVertex = searchSegments(loop, ray, [&](const HatchSegment& segment) {
            const Point2d a = segment.start, b = segment.end;
            if ((a.y <= point.y) != (b.y <= point.y)) {
                const double x = b.x + (a.x - b.x) * (point.y - b.y) / (a.y - b.y);
                onBoundary = onBoundary || std::abs(point.x - x) < tolerance_;
                inside = inside != (point.x < x);
            }
            return near.contains(a) || near.contains(b);
        });
        return atVertex ? Place::AtVertex : inside || onBoundary ? Place::Inside : Place::Outside;
    }

    template <typename Visitor>
    bool searchSegments(std::size_t loop, const Box2d& window, const Visitor& visit) {
        const std::vector<HatchSegment>& segments = loops_[loop].segments;
        if (!segmentTrees_[loop]) {
            std::vector<Box2d> boxes;
            boxes.reserve(segments.size());
            for (const HatchSegment& segment : segments)
                boxes.push_back(boundsOf(std::array{segment.start, segment.end}));
            segmentTrees_[loop].emplace(boxes);
        }
        return segmentTrees_[loop]->search(
            [&](const Box2d& box) {
                --stepsLeft_;
                return box.overlaps(window);
            },
            [&](std::size_t index) { return visit(segments[index]); });
    }

    const std::vector<SegmentLoop>& loops_;
    std::optional<BoxTree> loopTree_;
    std::vector<std::optional<BoxTree>> segmentTrees_;  ///< By loop, made when first needed.
    std::vector<bool> isRepeat_ = std::vector<bool>(loops_.size());
    std::vector<double> areas_;  ///< By loop.
    double tolerance_ = 0;
    std::int64_t stepsLeft_ = SPARE_STEPS;
};

std::size_t deepestKept(HatchStyle style) {
    if (style == HatchStyle::Outermost)
        return 1;
    return style == HatchStyle::Ignore ? 0 : std::numeric_limits<std::size_t>::max();
}

}  // namespace

void classifyLoops(std::vector<SegmentLoop>& loops, HatchStyle style) {
    if (loops.size() < 2)
        return;
    Nesting nesting(loops);
    std::vector<bool> surplus;
    surplus.reserve(loops.size());
    for (std::size_t i = 0; i < loops.size(); ++i) {
        const std::int64_t stepsBefore = nesting.stepsLeft();
        surplus.push_back(nesting.isSurplus(i, deepestKept(style)));
        spendWork(static_cast<std::uint64_t>(stepsBefore - nesting.stepsLeft()) /
                  BOXES_PER_WORK_STEP);
    }
    for (std::size_t i = 0; i < loops.size(); ++i)
        if (surplus[i])
            loops[i].segments.clear();
    std::erase_if(loops, [](const SegmentLoop& loop) { return loop.segments.empty(); });
}

}  // namespace vexal
