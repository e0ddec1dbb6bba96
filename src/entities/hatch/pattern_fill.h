// Lays families of parallel lines across the loops of a hatch. Each segment of the boundary says
// which lines it crosses, so the work grows with the crossings, not with lines times segments.
#pragma once

#include "entities/hatch/boundary.h"

#include <functional>

namespace vexal {

/// Takes a line, a dash, or a dot whose two ends are the same.
using HatchLineSink = std::function<void(Point2d start, Point2d end)>;

/// How a device shows the plane of a hatch: its point p at origin + p.x * xStep + p.y * yStep.
struct HatchView {
    Point2d origin, xStep, yStep;
    Box2d window;  ///< What the device shows of it, in device units.
};

/// Whether the lines of a family lie closer together on the device than one of its units, so that
/// they would cover all of the hatch.
bool isFinerThanDevice(std::span<const HatchPatternLine> pattern, const HatchView& view);

/// Draws the lines and dashes that cross the window of one of `views`, or all of them when there
/// are no views. A family that would still take more than a million lines or pieces is left out.
void fillHatchPattern(std::span<const SegmentLoop> loops, std::span<const HatchPatternLine> pattern,
                      HatchStyle style, const HatchLineSink& sink,
                      std::span<const HatchView> views = {});

}  // namespace vexal
