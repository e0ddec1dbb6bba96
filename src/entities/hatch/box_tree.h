// Finds, among many boxes, the few that matter to a question without looking at them all.
#pragma once

#include "math/box.h"

#include <span>
#include <vector>

namespace vexal {

/// A balanced tree of bounds, halved each time across its longer side.
class BoxTree {
public:
    explicit BoxTree(std::span<const Box2d> boxes);

    /// Calls `visit` with the index of each box that `matters`, until it returns true; returns
    /// whether it did. Whatever encloses a box that matters has to matter too.
    template <typename Test, typename Visitor>
    bool search(const Test& matters, const Visitor& visit) const {
        return search(0, items_, matters, visit);
    }

private:
    struct Item {
        Box2d box;
        std::size_t index;
    };

    static constexpr std::size_t LEAF_SIZE = 8;

    void build(std::size_t node, std::span<Item> items);

    template <typename Test, typename Visitor>
    bool search(std::size_t node, std::span<const Item> items, const Test& matters,
                const Visitor& visit) const {
        if (items.size() <= LEAF_SIZE)
            return std::any_of(items.begin(), items.end(), [&](const Item& item) {
                return matters(item.box) && visit(item.index);
            });
        const std::size_t half = items.size() / 2;
        return matters(bounds_[node]) &&
               (search(2 * node + 1, items.first(half), matters, visit) ||
                search(2 * node + 2, items.subspan(half), matters, visit));
    }

    std::vector<Item> items_;
    std::vector<Box2d> bounds_;  ///< Of the inner nodes; those below node n are 2n + 1 and 2n + 2.
};

}  // namespace vexal
