// Cuts the area of a solid hatch into trapezoids, from left to right. The polygon clipper's sweep
// finds them, so edges may touch and cross, and a face is only cut where its own sides change.
#pragma once

#include "entities/hatch/boundary.h"

#include <functional>

namespace vexal {

/// Corners in the order of a SOLID: the outline runs through 0, 1, 3, 2. Two may coincide.
using HatchFace = std::array<Point2d, 4>;
using HatchFaceSink = std::function<void(const HatchFace& face)>;

/// The loops that the style keeps and that are closed: those whose edges bound the faces.
std::vector<SegmentLoop> filledSolidLoops(std::vector<SegmentLoop> loops, HatchStyle style);

/// Fills by the even-odd rule what the style leaves of the loops that are closed.
void fillHatchSolid(std::vector<SegmentLoop> loops, HatchStyle style, const HatchFaceSink& sink);

}  // namespace vexal
