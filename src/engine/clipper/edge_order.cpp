/*
 * Keeps the edges in a linked list and in a tree over the same nodes, indexed by edge id. The list
 * answers who the neighbours are; the tree, with its subtree sizes, answers searches and ranks.
 * Insertion and removal update the list first, then the tree, and rotations restore the rule that
 * a parent has a higher priority than its children.
 */
#include "engine/clipper/edge_order.h"

namespace vexal::clipper {
namespace {

/// Scrambled enough to balance the tree, yet the same on every run.
std::uint32_t priority(EdgeId edge) {
    // Each step can be inverted in 32 bits, so different edges never share a priority.
    edge = (edge ^ (edge >> 16)) * 0x7feb352dU;
    edge = (edge ^ (edge >> 15)) * 0x846ca68bU;
    return edge ^ (edge >> 16);
}

}  // namespace

EdgeOrder::EdgeOrder(std::size_t idCount) : nodes_(idCount) {}

std::uint32_t EdgeOrder::rank(EdgeId edge) const {
    std::uint32_t count = 0;
    for (bool isAtOrBefore = true; edge != HEAD; edge = nodes_[edge].parent) {
        // Coming up from a right child, the parent and its left subtree lie before the edge. The
        // right child of a root with one edge on its left counts 1, then 1 + 1, which makes 3.
        if (isAtOrBefore)
            count += nodes_[nodes_[edge].child[LEFT]].size + 1;
        isAtOrBefore = sideOf(edge) == RIGHT;
    }
    return count;
}

void EdgeOrder::insertAfter(EdgeId place, EdgeId edge) {
    const EdgeId following = next(place);
    nodes_[edge] = {.previous = place, .next = following, .size = 1};
    nodes_[place].next = nodes_[following].previous = edge;

    // Of two neighbours, one always has no child on the side facing the other.
    if (nodes_[place].child[RIGHT] == NONE)
        attach(place, RIGHT, edge);
    else
        attach(following, LEFT, edge);
    // Sizes must be right before the rotations, which hand the parent's size to the edge.
    for (EdgeId above = nodes_[edge].parent; above != HEAD; above = nodes_[above].parent)
        ++nodes_[above].size;

    while (nodes_[edge].parent != HEAD && priority(edge) > priority(nodes_[edge].parent))
        rotateUp(edge);
}

void EdgeOrder::erase(EdgeId edge) {
    const Node& node = nodes_[edge];
    nodes_[node.previous].next = node.next;
    nodes_[node.next].previous = node.previous;

    // Raising the child of higher priority keeps the rest of the tree in heap order while the edge
    // sinks, until at most one child is left to take its place.
    while (node.child[LEFT] != NONE && node.child[RIGHT] != NONE)
        rotateUp(
            node.child[priority(node.child[LEFT]) > priority(node.child[RIGHT]) ? LEFT : RIGHT]);
    attach(node.parent, sideOf(edge), node.child[node.child[LEFT] != NONE ? LEFT : RIGHT]);
    for (EdgeId above = node.parent; above != HEAD; above = nodes_[above].parent)
        --nodes_[above].size;
}

std::size_t EdgeOrder::sideOf(EdgeId edge) const {
    return nodes_[nodes_[edge].parent].child[RIGHT] == edge ? RIGHT : LEFT;
}

void EdgeOrder::attach(EdgeId parent, std::size_t side, EdgeId child) {
    nodes_[parent].child[side] = child;
    nodes_[child].parent = parent;
}

/// Makes an edge the parent of its parent, keeping the order.
void EdgeOrder::rotateUp(EdgeId edge) {
    const EdgeId parent = nodes_[edge].parent;
    const std::size_t side = sideOf(edge), otherSide = side == LEFT ? RIGHT : LEFT;
    // This must precede the last attach, which overwrites the parent's own parent.
    attach(nodes_[parent].parent, sideOf(parent), edge);
    attach(parent, side, nodes_[edge].child[otherSide]);
    attach(edge, otherSide, parent);

    Node& lowered = nodes_[parent];
    nodes_[edge].size = lowered.size;
    lowered.size = nodes_[lowered.child[LEFT]].size + nodes_[lowered.child[RIGHT]].size + 1;
}

}  // namespace vexal::clipper
