// Lays families of parallel lines across the loops of a hatch. Each segment of the boundary says
// which lines it crosses, so the work grows with the crossings, not with lines times segments.
#pragma once

#include "entities/hatch/boundary.h"

#include <functional>

namespace vexal {

/// Takes a line, a dash, or a dot whose two ends are the same.
using HatchLineSink = std::function<void(Point2d start, Point2d end)>;

/// A family that would take more than a million lines or pieces is left out.
void fillHatchPattern(std::span<const SegmentLoop> loops, std::span<const HatchPatternLine> pattern,
                      HatchStyle style, const HatchLineSink& sink);

}  // namespace vexal
