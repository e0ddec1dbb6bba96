/*
 * Grows triangle strips rung by rung as transitions arrive from the bottom up. Filled gaps below
 * the line end in a top rung; a filled gap above continues the strip whose top it matches exactly,
 * or else starts a new one. The strip of each gap is remembered by its left edge until a later
 * transition.
 */
#include "engine/clipper/strip_builder.h"

namespace vexal::clipper {

void StripBuilder::add(const Transition& transition) {
    const auto &below = transition.below, &above = transition.above;
    tops_.clear();
    for (std::size_t i = 0; i + 1 < below.size(); ++i) {
        if (!below[i].filled)
            continue;
        // Read before the second loop, which assigns new strips to the same edges.
        const Rung top{below[i].x, below[i + 1].x, stripOf_[below[i].edge]};
        addRung(top, transition.y);
        if (top.left < top.right)  // a strip that has come to a point is over
            tops_.push_back(top);
    }

    auto top = tops_.begin();
    for (std::size_t i = 0; i + 1 < above.size(); ++i) {
        if (!above[i].filled)
            continue;
        const Rung base{above[i].x, above[i + 1].x, strips_.size()};
        // Both lists run from left to right, so a top once passed cannot match a later base.
        while (top != tops_.end() && top->left < base.left)
            ++top;
        if (top != tops_.end() && top->left == base.left && top->right == base.right) {
            stripOf_[above[i].edge] = (top++)->strip;
        } else {
            stripOf_[above[i].edge] = base.strip;
            strips_.emplace_back();
            addRung(base, transition.y);
        }
    }
}

/// A rung without width is a single vertex, and one that repeats the last adds nothing.
void StripBuilder::addRung(const Rung& rung, double y) {
    Contour& strip = strips_[rung.strip];
    const Point2d left{rung.left, y}, right{rung.right, y};
    if (rung.left >= rung.right) {
        strip.push_back(left);
    } else if (strip.size() < 2 || strip.end()[-2] != left || strip.back() != right) {
        strip.insert(strip.end(), {left, right});
    }
}

TriangleStripSet StripBuilder::finish() {
    // Heights only rise along a strip, so equal first and last heights mean that it is flat.
    std::erase_if(strips_, [](const Contour& strip) {
        return strip.size() < 3 || strip.front().y == strip.back().y;
    });
    return {std::move(strips_)};
}

}  // namespace vexal::clipper
