/*
 * Builds the tree by halving the items at the median box centre, again and again, reordering them
 * in place. No split position is stored: search works it out from the item count, so both must
 * halve alike.
 */
#include "entities/hatch/box_tree.h"

namespace vexal {

BoxTree::BoxTree(std::span<const Box2d> boxes) {
    items_.reserve(boxes.size());
    for (const Box2d& box : boxes)
        items_.push_back({box, items_.size()});
    build(0, items_);
}

void BoxTree::build(std::size_t node, std::span<Item> items) {
    if (items.size() <= LEAF_SIZE)
        return;
    Box2d bounds, centres;
    for (const Item& item : items) {
        bounds.include(item.box.min);
        bounds.include(item.box.max);
        centres.include(item.box.centre());
    }
    // The lower half is built first and may have grown the list beyond this node, so it must never
    // shrink.
    bounds_.resize(std::max(bounds_.size(), node + 1));
    bounds_[node] = bounds;

    const auto axis = centres.width() > centres.height() ? &Point2d::x : &Point2d::y;
    const std::span low = items.first(items.size() / 2), high = items.subspan(low.size());
    std::nth_element(items.data(), high.data(), items.data() + items.size(),
                     [axis](const Item& a, const Item& b) {
                         return a.box.centre().*axis < b.box.centre().*axis;
                     });
    build(2 * node + 1, low);
    build(2 * node + 2, high);
}

}  // namespace vexal
