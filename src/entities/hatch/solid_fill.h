// Cuts the area of a solid hatch into trapezoids, from left to right. The polygon clipper's sweep
// finds them, so edges may touch and cross, and a face is only cut where its own sides change.
#pragma once

#include "entities/hatch/boundary.h"

#include <functional>

namespace vexal {

/// Corners in the order of a SOLID: the outline runs through 0, 1, 3, 2. Two may coincide.
using HatchFace = std::array<Point2d, 4>;
using HatchFaceSink = std::function<void(const HatchFace& face)>;

/// What becomes of a loop whose edges leave a gap, wider than they may, where they should meet.
enum class LoopGaps : std::uint8_t {
    Unfilled,  ///< It bounds nothing.
    Bridged,   ///< An edge of its own closes the gap, much as the lines of a pattern run across it.
};

/// How closely the faces follow the loops.
struct FillOutline {
    LoopGaps gaps = LoopGaps::Unfilled;
    /// A loop's vertex that lies no further than this from the chord that would pass it by is not
    /// followed: a picture would not show it, and each vertex costs faces.
    double detail = 0;
};

/// The loops that the style keeps and that are closed, or all of them where gaps are bridged, as
/// closely as they are followed: those whose edges bound the faces.
std::vector<SegmentLoop> filledSolidLoops(std::vector<SegmentLoop> loops, HatchStyle style,
                                          const FillOutline& outline = {});

/// Fills by the even-odd rule what the style leaves of the loops that count.
void fillHatchSolid(std::vector<SegmentLoop> loops, HatchStyle style, const HatchFaceSink& sink,
                    const FillOutline& outline = {});

}  // namespace vexal
