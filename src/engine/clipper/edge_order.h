// The left-to-right order of the edges under the sweep line.
//
// The edges are both linked as a list and balanced as a treap, so every step is at most logarithmic
// however many there are. Unlike std::set it is told where an edge goes and keeps no comparison,
// which rounding could contradict.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexal::clipper {

using EdgeId = std::uint32_t;

/// Two ids stand for the ends of the order. They are always there and are never searched.
inline constexpr EdgeId LEFT_END = 0;
inline constexpr EdgeId RIGHT_END = 1;
inline constexpr EdgeId FIRST_EDGE = 2;

class EdgeOrder {
public:
    /// An empty order for the ids below `idCount`.
    explicit EdgeOrder(std::size_t idCount);

    EdgeId previous(EdgeId edge) const { return nodes_[edge].previous; }
    EdgeId next(EdgeId edge) const { return nodes_[edge].next; }

    /// The place of an edge, counted from 1; 0 for the left end.
    std::uint32_t rank(EdgeId edge) const;

    /// Bisects for the last edge that satisfies the predicate; the left end when none does.
    template <typename Predicate>
    EdgeId findLast(Predicate isAtOrBefore) const {
        EdgeId found = LEFT_END;
        for (EdgeId edge = nodes_[HEAD].child[RIGHT]; edge != NONE;) {
            const bool goRight = isAtOrBefore(edge);
            if (goRight)
                found = edge;
            edge = nodes_[edge].child[goRight ? RIGHT : LEFT];
        }
        return found;
    }

    void insertAfter(EdgeId place, EdgeId edge);
    void erase(EdgeId edge);

private:
    // In the tree the left end is the parent of the root, and the right end is the empty subtree.
    static constexpr EdgeId HEAD = LEFT_END, NONE = RIGHT_END;
    static constexpr std::size_t LEFT = 0, RIGHT = 1;

    struct Node {
        EdgeId previous = LEFT_END, next = RIGHT_END;
        EdgeId parent = HEAD;
        EdgeId child[2] = {NONE, NONE};
        std::uint32_t size = 0;  ///< Of the subtree.
    };

    std::size_t sideOf(EdgeId edge) const;
    void attach(EdgeId parent, std::size_t side, EdgeId child);
    void rotateUp(EdgeId edge);

    std::vector<Node> nodes_;
};

}  // namespace vexal::clipper
