/*
 * Links the outline pieces of a swept area into rings of vertices and turns each ring into a
 * contour. A transition ends the pieces that reach it from below, begins those above it, then ties
 * the loose ends in pairs. A vertex gets its one successor either from its own piece or from a
 * tie, so the links close into rings once the sweep is done. Finishing walks these rings, drops
 * needless points and tells holes from outer contours by the sign of their area.
 */
#include "engine/clipper/contour_builder.h"

#include <algorithm>

namespace vexal::clipper {
namespace {

bool isCorner(Point2d before, Point2d point, Point2d after) {
    return cross(point - before, after - point) != 0;
}

/// Removes repeated points, points on a straight stretch and spikes without width.
void keepCorners(Contour& contour) {
    auto first = contour.begin(), end = first;
    // Kept points are written over the front of the same contour, and writing never overtakes
    // reading. With (0,0) and (0,1) kept, the arrival of (0,2) drops (0,1).
    for (const Point2d point : contour) {
        while (end - first >= 2 && !isCorner(end[-2], end[-1], point))
            --end;
        *end++ = point;
    }
    // The seam where the last point meets the first is tested from both sides, again after each
    // removal, since that can expose another straight stretch.
    while (end - first >= 3) {
        if (!isCorner(end[-2], end[-1], first[0]))
            --end;
        else if (!isCorner(end[-1], first[0], first[1]))
            ++first;
        else
            break;
    }
    const auto skipped = first - contour.begin();
    contour.erase(end, contour.end());
    contour.erase(contour.begin(), contour.begin() + skipped);
}

/// Positive for a counter-clockwise contour.
double doubledArea(const Contour& contour) {
    // The square (0,0), (0,1), (1,1), (1,0) gives -1 - 1 = -2: clockwise, with its area on the
    // right, as for an outer contour.
    double area = 0;
    for (std::size_t i = 2; i < contour.size(); ++i)
        area += cross(contour[i - 1] - contour[0], contour[i] - contour[i - 1]);
    return area;
}

}  // namespace

ContourBuilder::ContourBuilder(std::size_t idCount) : lowerVertex_(idCount) {
    vertices_.reserve(2 * idCount);
}

void ContourBuilder::add(const Transition& transition) {
    const auto &below = transition.below, &above = transition.above;
    endsBelow_.clear();
    for (std::size_t i = 1; i + 1 < below.size(); ++i) {
        if (below[i].filled != below[i - 1].filled)
            endsBelow_.push_back(endPiece(below[i], transition.y));
    }
    // An edge can be in both lists. Beginning its new piece overwrites the lower vertex that
    // ending the old one reads, so the pieces below must come first.
    endsAbove_.clear();
    for (std::size_t i = 1; i + 1 < above.size(); ++i) {
        if (above[i].filled != above[i - 1].filled)
            endsAbove_.push_back(beginPiece(above[i], transition.y));
    }
    tieLooseEnds();
}

ContourBuilder::LooseEnd ContourBuilder::endPiece(const Post& post, double y) {
    const std::size_t lower = lowerVertex_[post.edge], upper = vertices_.size();
    const bool rises = post.filled;
    vertices_.push_back({{post.x, y}});
    if (rises)
        vertices_[lower].next = upper;
    else
        vertices_[upper].next = lower;
    return {post.x, upper, rises};
}

ContourBuilder::LooseEnd ContourBuilder::beginPiece(const Post& post, double y) {
    const bool rises = post.filled;
    lowerVertex_[post.edge] = vertices_.size();
    vertices_.push_back({{post.x, y}});
    return {post.x, lowerVertex_[post.edge], !rises};
}

/// The first end of a pair is where the beams below and above start to differ, the second where
/// they agree again. So one arrives and one departs, however rounding interleaves the two lists.
void ContourBuilder::tieLooseEnds() {
    auto below = endsBelow_.begin(), above = endsAbove_.begin();
    const auto takeLeftmost = [&] {
        const bool isBelow =
            above == endsAbove_.end() || (below != endsBelow_.end() && below->x <= above->x);
        return isBelow ? *below++ : *above++;
    };
    while (below != endsBelow_.end() || above != endsAbove_.end()) {
        const LooseEnd first = takeLeftmost();
        const LooseEnd second = takeLeftmost();
        if (first.arrives)
            vertices_[first.vertex].next = second.vertex;
        else
            vertices_[second.vertex].next = first.vertex;
    }
}

PolygonSet ContourBuilder::finish() {
    PolygonSet result;
    for (std::size_t start = 0; start < vertices_.size(); ++start) {
        if (vertices_[start].isTraced)
            continue;
        Contour contour = trace(start);
        keepCorners(contour);
        // A contour worn down to two points has area zero and is dropped here.
        if (const double area = doubledArea(contour); area != 0)
            result.contours.push_back({std::move(contour), area > 0});
    }
    // Vertices are numbered from the bottom up, so the scan met the lowest contours first.
    std::reverse(result.contours.begin(), result.contours.end());
    return result;
}

Contour ContourBuilder::trace(std::size_t start) {
    Contour contour;
    for (std::size_t i = start; !vertices_[i].isTraced; i = vertices_[i].next) {
        vertices_[i].isTraced = true;
        if (contour.empty() || contour.back() != vertices_[i].point)
            contour.push_back(vertices_[i].point);
    }
    return contour;
}

}  // namespace vexal::clipper
