// Cuts a swept area into triangle strips.
//
// A filled gap between two edges is a trapezoid. Trapezoids that stand exactly on one another form
// a ladder, and its rungs, each given as left end then right end, are a triangle strip.
#pragma once

#include "engine/clipper/sweep.h"

namespace vexal::clipper {

class StripBuilder final : public AreaBuilder {
public:
    explicit StripBuilder(std::size_t idCount) : stripOf_(idCount) {}

    void add(const Transition& transition) override;

    /// The strips in the order in which they began.
    TriangleStripSet finish();

private:
    struct Rung {
        double left, right;
        std::size_t strip;
    };

    void addRung(const Rung& rung, double y);

    std::vector<Contour> strips_;
    std::vector<std::size_t> stripOf_;  ///< By edge: the strip that fills the gap to its right.
    std::vector<Rung> tops_;            ///< Of the strips that reach the current transition.
};

}  // namespace vexal::clipper
