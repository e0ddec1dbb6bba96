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
    Box2d window;      ///< What the device shows of it, in device units.
    double pixel = 1;  ///< Device units to a pixel of the picture that is being made.
};

/// What a picture can show of a family. A picture cannot tell apart what lies closer together than
/// its pixels, so there a family costs no more than what it looks like.
enum class FamilyLook : std::uint8_t {
    Dashed,      ///< Line by line, dash by dash.
    Continuous,  ///< Its dashes run together, though its lines stand apart.
    Area,        ///< Lines and dashes all run together: it covers the whole hatch.
};

/// A family that is not drawn at all looks dashed.
FamilyLook lookOf(const HatchPatternLine& family, const HatchView& view);

/// What is done with a family that would take more than a million lines or pieces, or more than
/// is left of the five million that the whole pattern may take.
enum class DenseFamily : std::uint8_t {
    LeftOut,  ///< The other families are drawn all the same.
    Stops,    ///< Nothing more is drawn: the caller fills the area in its stead.
};

/// What a picture makes of a pattern. With no views and no looks, all of it is drawn as it is.
struct PatternSight {
    std::span<const HatchView> views;   ///< Only what one of them shows is drawn.
    std::span<const FamilyLook> looks;  ///< By family; those not given are dashed.
    DenseFamily dense = DenseFamily::LeftOut;
};

/// Returns false when a family was too dense to be drawn.
bool fillHatchPattern(std::span<const SegmentLoop> loops, std::span<const HatchPatternLine> pattern,
                      HatchStyle style, const HatchLineSink& sink, const PatternSight& sight = {});

}  // namespace vexal
