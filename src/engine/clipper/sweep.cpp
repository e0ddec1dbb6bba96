#include "engine/clipper/sweep.h"

#include "engine/work_budget.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace vexal::clipper {
namespace {

bool isInResult(ClipOperation operation, Operands cover) {
    switch (operation) {
    case CLIP_DIFFERENCE:
        return cover == SUBJECT;
    case CLIP_INTERSECTION:
        return cover == (SUBJECT | CLIP);
    case CLIP_XOR:
        return cover == SUBJECT || cover == CLIP;
    case CLIP_UNION:
        return cover != 0;
    }
    return false;
}

/// What has happened to an edge since the builder last heard of it.
enum class Change { None, Entered, Altered, Left };

/// An edge under the sweep line. Input edges that run along each other travel as one bundle, so
/// that no gap without width opens between them.
struct Bundle {
    Segment segment;        ///< Of the member that reaches highest.
    Operands outlines = 0;  ///< Those whose cover flips here; two edges of one operand cancel.
    Operands cover = 0;     ///< Of the gap to the right.
    std::uint32_t members = 0;
    EdgeId nextBelow = RIGHT_END;  ///< The right neighbour that the builder knows.
    Change change = Change::None;
};

/// The height at which an input edge enters or leaves.
struct Stop {
    double y;
    std::uint32_t input;
};

struct Crossing {
    double y;
    EdgeId left, right;

    friend bool operator>(const Crossing& a, const Crossing& b) { return a.y > b.y; }
};

/// An edge to whose right the order has changed.
struct Disturbance {
    EdgeId edge;
    std::uint32_t rank = 0;
};

std::vector<Stop> sortedStops(const std::vector<InputEdge>& edges, double InputEdge::*height) {
    std::vector<Stop> stops(edges.size());
    for (std::uint32_t i = 0; i < edges.size(); ++i)
        stops[i] = {edges[i].*height, i};
    // Outlines come as long rising and falling runs, which suit a merge sort best.
    std::stable_sort(stops.begin(), stops.end(), [](Stop a, Stop b) { return a.y < b.y; });
    return stops;
}

class Sweep {
public:
    Sweep(ClipOperation operation, const std::vector<InputEdge>& edges, AreaBuilder& builder)
        : operation_(operation), inputs_(edges), builder_(builder), bundleOf_(edges.size()),
          bundles_(idCount(edges)), order_(idCount(edges)) {
        // Enough for the few edges that most heights touch, so that these seldom grow.
        constexpr std::size_t USUAL_RUN = 16;
        disturbances_.reserve(USUAL_RUN);
        transition_.below.reserve(USUAL_RUN);
        transition_.above.reserve(USUAL_RUN);
    }

    void run() {
        const std::vector<Stop> entries = sortedStops(inputs_, &InputEdge::entryY);
        const std::vector<Stop> exits = sortedStops(inputs_, &InputEdge::exitY);
        auto entry = entries.begin();
        for (auto exit = exits.begin(); exit != exits.end();) {
            riseTo(entry != entries.end() ? std::min(entry->y, exit->y) : exit->y);
            for (; exit != exits.end() && exit->y == y_; ++exit)
                leave(exit->input);
            for (; entry != entries.end() && entry->y == y_; ++entry)
                enter(entry->input);
            settle();
        }
    }

private:
    void riseTo(double y) {
        while (!crossings_.empty() && crossings_.top().y <= y) {
            const Crossing crossing = crossings_.top();
            crossings_.pop();
            y_ = crossing.y;
            if (isStillDue(crossing))
                exchange(crossing.left, crossing.right);
        }
        y_ = y;
    }

    void leave(std::uint32_t input) {
        const EdgeId edge = bundleOf_[input];
        Bundle& bundle = bundles_[edge];
        bundle.outlines ^= inputs_[input].operand;
        bundle.change = --bundle.members == 0 ? Change::Left : Change::Altered;
        disturbances_.push_back({order_.previous(edge)});
        if (bundle.change == Change::Left)
            order_.erase(edge);
    }

    void enter(std::uint32_t input) {
        const Segment& segment = inputs_[input].segment;
        EdgeId companion = LEFT_END;
        const EdgeId place = order_.findLast([&](EdgeId other) {
            const Encounter encounter(bundles_[other].segment, segment);
            if (encounter.coincide())
                companion = other;
            return !encounter.isReversedAt(y_);
        });

        const EdgeId edge = companion != LEFT_END ? companion : FIRST_EDGE + input;
        Bundle& bundle = bundles_[edge];
        if (edge != companion) {
            order_.insertAfter(place, edge);
            bundle.change = Change::Entered;
        } else if (bundle.change == Change::None) {
            bundle.change = Change::Altered;
        }
        if (++bundle.members == 1 || segment.top.y > bundle.segment.top.y)
            bundle.segment = segment;
        bundle.outlines ^= inputs_[input].operand;
        bundleOf_[input] = edge;
        disturbances_.push_back({order_.previous(edge)});
    }

    /// Reports all that entered and left at this height. It goes from left to right, because each
    /// run takes its cover from the gap before it.
    void settle() {
        std::erase_if(disturbances_, [this](Disturbance disturbance) {
            return bundles_[disturbance.edge].change != Change::None;
        });
        for (Disturbance& disturbance : disturbances_)
            disturbance.rank = order_.rank(disturbance.edge);
        std::sort(disturbances_.begin(), disturbances_.end(),
                  [](Disturbance a, Disturbance b) { return a.rank < b.rank; });

        for (const Disturbance& disturbance : disturbances_) {
            const EdgeId next = order_.next(disturbance.edge);
            const bool isSettled = bundles_[disturbance.edge].nextBelow == next &&
                                   bundles_[next].change == Change::None;
            if (!isSettled)
                settleRunAfter(disturbance.edge);
        }
        disturbances_.clear();
    }

    /// Walks the old order and the new one side by side until they agree again. An edge that is in
    /// both still belongs to the run if its cover changes: a horizontal edge passes through it.
    void settleRunAfter(EdgeId start) {
        beginTransition(start);
        EdgeId below = bundles_[start].nextBelow, above = order_.next(start);
        for (;;) {
            for (; bundles_[below].change == Change::Left; below = bundles_[below].nextBelow)
                addBelow(below);
            for (; bundles_[above].change == Change::Entered; above = order_.next(above))
                addAbove(above);
            if (above == RIGHT_END || (bundles_[above].change == Change::None &&
                                       bundles_[above].cover == coverAfter(above)))
                break;
            addBelow(below);
            below = bundles_[below].nextBelow;
            addAbove(above);
            above = order_.next(above);
        }
        finishTransition(above);
    }

    /// Crossings are not withdrawn when their edges part, so each is checked when its turn comes.
    bool isStillDue(const Crossing& crossing) const {
        return bundles_[crossing.left].members > 0 &&
               order_.next(crossing.left) == crossing.right &&
               encounterOf(crossing.left, crossing.right).isReversedAt(y_);
    }

    void exchange(EdgeId left, EdgeId right) {
        constexpr std::uint64_t STEPS_PER_CROSSING = 32;  // for the memory that its corners take
        spendWork(STEPS_PER_CROSSING);
        beginTransition(order_.previous(left));
        addBelow(left);
        addBelow(right);
        order_.erase(left);
        order_.insertAfter(right, left);
        addAbove(right);
        addAbove(left);

        // A true crossing is one point. The steeper edge knows its x best, a vertical one exactly.
        const Encounter encounter = encounterOf(left, right);
        if (encounter.cross() && encounter.crossingY() == y_) {
            auto &below = transition_.below, &above = transition_.above;
            const bool isLeftSteeper =
                bundles_[left].segment.isSteeperThan(bundles_[right].segment);
            const double x = isLeftSteeper ? below[1].x : below[2].x;
            below[1].x = below[2].x = above[1].x = above[2].x = x;
        }
        finishTransition(order_.next(left));
    }

    /// Books the exchange of two neighbours: at once if rounding has left them the wrong way round,
    /// else where they cross.
    void watch(EdgeId left, EdgeId right) {
        if (left == LEFT_END || right == RIGHT_END)
            return;
        const Encounter encounter = encounterOf(left, right);
        if (encounter.isReversedAt(y_))
            crossings_.push({y_, left, right});
        else if (encounter.cross() && encounter.crossingY() > y_)
            crossings_.push({encounter.crossingY(), left, right});
    }

    void beginTransition(EdgeId frame) {
        transition_.y = y_;
        transition_.below.assign(1, postOf(frame));
        transition_.above = transition_.below;
    }

    void addBelow(EdgeId edge) { transition_.below.push_back(postOf(edge)); }

    void addAbove(EdgeId edge) {
        bundles_[edge].cover = coverAfter(edge);
        bundles_[edge].change = Change::None;
        transition_.above.push_back(postOf(edge));
    }

    void finishTransition(EdgeId frame) {
        std::vector<Post>& above = transition_.above;
        addBelow(frame);
        above.push_back(transition_.below.back());
        spendWork(transition_.below.size() + above.size());
        builder_.add(transition_);
        for (std::size_t i = 1; i < above.size(); ++i) {
            bundles_[above[i - 1].edge].nextBelow = above[i].edge;
            watch(above[i - 1].edge, above[i].edge);
        }
    }

    Operands coverAfter(EdgeId edge) const {
        return bundles_[order_.previous(edge)].cover ^ bundles_[edge].outlines;
    }

    Post postOf(EdgeId edge) const {
        if (edge < FIRST_EDGE)
            return {.edge = edge};
        const Bundle& bundle = bundles_[edge];
        return {edge, bundle.segment.xAt(y_), isInResult(operation_, bundle.cover)};
    }

    Encounter encounterOf(EdgeId a, EdgeId b) const {
        return {bundles_[a].segment, bundles_[b].segment};
    }

    const ClipOperation operation_;
    const std::vector<InputEdge>& inputs_;
    AreaBuilder& builder_;

    double y_ = 0;
    std::vector<EdgeId> bundleOf_;  ///< By input edge.
    std::vector<Bundle> bundles_;   ///< By id.
    EdgeOrder order_;
    std::priority_queue<Crossing, std::vector<Crossing>, std::greater<>> crossings_;
    std::vector<Disturbance> disturbances_;
    Transition transition_;
};

}  // namespace

void sweep(ClipOperation operation, const std::vector<InputEdge>& edges, AreaBuilder& builder) {
    Sweep(operation, edges, builder).run();
}

}  // namespace vexal::clipper
