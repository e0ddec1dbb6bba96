// Traces the outline of a swept area.
//
// Every edge with the area on just one side is a piece of outline, directed so that the area lies
// to its right. A transition leaves such pieces with loose ends on the sweep line; tying those
// together in pairs, from left to right, supplies the corners and the horizontal edges.
#pragma once

#include "engine/clipper/sweep.h"

namespace vexal::clipper {

class ContourBuilder final : public AreaBuilder {
public:
    explicit ContourBuilder(std::size_t idCount);

    void add(const Transition& transition) override;

    /// The contours, the one that began highest first.
    PolygonSet finish();

private:
    struct Vertex {
        Point2d point;
        std::size_t next = 0;
        bool isTraced = false;
    };

    struct LooseEnd {
        double x;
        std::size_t vertex;
        bool arrives;  ///< The outline comes to the sweep line here, rather than going from it.
    };

    LooseEnd endPiece(const Post& post, double y);
    LooseEnd beginPiece(const Post& post, double y);
    void tieLooseEnds();
    Contour trace(std::size_t start);

    std::vector<Vertex> vertices_;
    std::vector<std::size_t> lowerVertex_;  ///< By edge: where its current piece began.
    std::vector<LooseEnd> endsBelow_, endsAbove_;
};

}  // namespace vexal::clipper
