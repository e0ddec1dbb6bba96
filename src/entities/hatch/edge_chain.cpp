#include "entities/hatch/edge_chain.h"

#include "engine/work_budget.h"

#include <algorithm>

namespace vexal {
namespace {

/// Ends lying within a gap of one another can be contrived so that each has to be looked at from
/// all the others. When this many have been, the loop is left as it was given.
constexpr std::uint64_t SPARE_LOOKS = 100'000, LOOKS_PER_RUN = 64;
constexpr std::uint64_t LOOKS_PER_WORK_STEP = 8;

/// A run as it is walked: from its start, or turned round, from its end.
struct RunStep {
    std::size_t run;
    bool isTurned;
};

/// The ends of the runs, by x, to find those that meet a point without looking at them all.
class RunEnds {
public:
    RunEnds(std::span<const HatchSegment> segments, std::span<const EdgeRun> runs)
        : isTaken_(runs.size()), looksAllowed_(SPARE_LOOKS + LOOKS_PER_RUN * runs.size()) {
        ends_.reserve(2 * runs.size());
        for (std::size_t run = 0; run < runs.size(); ++run) {
            ends_.push_back({segments[runs[run].begin].start, {run, false}});
            ends_.push_back({segments[runs[run].end - 1].end, {run, true}});
        }
        std::ranges::sort(ends_, {}, [](const End& end) { return end.point.x; });
    }

    void take(std::size_t run) { isTaken_[run] = true; }

    /// Takes the run with the end nearest to `point` of those that meet it, walked from that end.
    std::optional<RunStep> takeNear(Point2d point) {
        const auto first = std::ranges::lower_bound(ends_, point.x - WIDEST_GAP, {},
                                                    [](const End& end) { return end.point.x; });
        const End* nearest = nullptr;
        double nearestGap = WIDEST_GAP;
        for (auto end = first; end != ends_.end() && end->point.x <= point.x + WIDEST_GAP; ++end) {
            isExhausted_ = looks_ == looksAllowed_;
            if (isExhausted_)
                return std::nullopt;
            ++looks_;
            const Point2d gap = end->point - point;
            const double size = std::max(std::abs(gap.x), std::abs(gap.y));
            // Of ends as near, the first given, which keeps a loop that needs only a turn or two
            // close to its own order.
            if (!isTaken_[end->step.run] && size <= nearestGap &&
                (!nearest || size < nearestGap || end->step.run < nearest->step.run)) {
                nearest = &*end;
                nearestGap = size;
            }
        }
        if (!nearest)
            return std::nullopt;
        take(nearest->step.run);
        return nearest->step;
    }

    bool isExhausted() const { return isExhausted_; }
    std::uint64_t looks() const { return looks_; }

private:
    struct End {
        Point2d point;
        RunStep step;  ///< That starts at this end.
    };

    std::vector<End> ends_;
    std::vector<bool> isTaken_;  ///< By run.
    std::uint64_t looks_ = 0, looksAllowed_;
    bool isExhausted_ = false;
};

/// The runs of a loop, and the ways to walk them.
class RunWalker {
public:
    RunWalker(std::span<const HatchSegment> segments, std::span<const EdgeRun> runs)
        : segments_(segments), runs_(runs) {}

    bool isChainedAsGiven() const {
        RunStep previous{runs_.size() - 1, false};
        for (std::size_t run = 0; run < runs_.size(); ++run)
            if (!areJoined(exitOf(std::exchange(previous, {run, false})), entryOf({run, false})))
                return false;
        return true;
    }

    /// A path that uses every run once and comes back to where it began, if the runs make one.
    /// Where more than two ends meet at a point, a walk can come back too soon; the runs that it
    /// passed by are then walked from the point where they branch off, and their round is spliced
    /// in there.
    std::vector<RunStep> closedPath() const {
        RunEnds ends(segments_, runs_);
        ends.take(0);
        std::vector<RunStep> walk{{0, false}}, path;
        walk.reserve(runs_.size());
        path.reserve(runs_.size());
        while (!walk.empty()) {
            if (const std::optional<RunStep> next = ends.takeNear(exitOf(walk.back()))) {
                walk.push_back(*next);
            } else {
                path.push_back(walk.back());
                walk.pop_back();
            }
        }
        spendWork(ends.looks() / LOOKS_PER_WORK_STEP);
        if (ends.isExhausted() || path.size() != runs_.size())
            return {};
        // Each run was finished after those that follow it.
        std::ranges::reverse(path);
        // Runs that make no round, or more than one, still leave gaps.
        return isChain(path) ? path : std::vector<RunStep>();
    }

    std::vector<HatchSegment> segmentsAlong(std::span<const RunStep> path) const {
        std::vector<HatchSegment> along;
        along.reserve(segments_.size());
        for (const RunStep step : path) {
            const EdgeRun& run = runs_[step.run];
            const std::span segments = segments_.subspan(run.begin, run.end - run.begin);
            if (!step.isTurned)
                along.insert(along.end(), segments.begin(), segments.end());
            else
                for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment)
                    along.push_back({segment->end, segment->start});
        }
        return along;
    }

private:
    Point2d entryOf(RunStep step) const {
        const EdgeRun& run = runs_[step.run];
        return step.isTurned ? segments_[run.end - 1].end : segments_[run.begin].start;
    }

    Point2d exitOf(RunStep step) const {
        const EdgeRun& run = runs_[step.run];
        return step.isTurned ? segments_[run.begin].start : segments_[run.end - 1].end;
    }

    bool isChain(std::span<const RunStep> steps) const {
        RunStep previous = steps.back();
        for (const RunStep step : steps)
            if (!areJoined(exitOf(std::exchange(previous, step)), entryOf(step)))
                return false;
        return true;
    }

    std::span<const HatchSegment> segments_;
    std::span<const EdgeRun> runs_;
};

}  // namespace

void chainEdges(std::vector<HatchSegment>& segments, std::span<const EdgeRun> runs) {
    const RunWalker walker(segments, runs);
    if (runs.size() < 2 || walker.isChainedAsGiven())
        return;
    if (const std::vector<RunStep> path = walker.closedPath(); !path.empty())
        segments = walker.segmentsAlong(path);
}

}  // namespace vexal
