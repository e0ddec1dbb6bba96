// The line drawer, which nearly every straight piece passes: it lays out the linetype in device
// units, gives wide dashes their corners, and raises what has a thickness.
#pragma once

#include "engine/line_context.h"

namespace vexal {

/// Makes a segment wide.
struct SegmentWidthInfo {
    double startWidth = 0, endWidth = 0;
    /// The angles along which the two ends are cut; square to the segment when there are none.
    std::optional<double> startOffsetDirection, endOffsetDirection;
};

/// For `fitLength`: the pattern runs on without regard to where the curve ends.
inline constexpr double RUN_ON = std::numeric_limits<double>::infinity();

/// A segment's place in a longer curve.
struct SegmentOptions {
    PrimitiveId primitiveId = NO_PRIMITIVE;  ///< The pattern goes on while this stays the same.
    double fitLength = 0;  ///< What the pattern is centred on; 0 is the segment itself.
    const SegmentWidthInfo* width = nullptr;
};

/// A shape or text of a linetype, due at a point of a line.
struct LinetypeElement {
    const LinetypeDash& dash;
    Point3d position;
    double angle = 0;  ///< Of the line.
    double scale = 1;  ///< Units of the line for each unit of the pattern.
};

/// After the last segment with a width, call `fillLastWideSegment`.
void drawLine(const LineContext& line, const Point3d& start, const Point3d& end,
              const SegmentOptions& options = {});

/// Whether a line takes `drawConnectedLines`' shortest way: one viewport at most, and nothing of a
/// pattern, a thickness or a tracer to heed.
bool drawsPlainLines(const LineContext& line);

/// The lines between consecutive points of the plane at height `z`, each as `drawLine` draws it
/// with no width; a pattern then goes on from one to the next only as far as `options` say.
void drawConnectedLines(const LineContext& line, std::span<const Point2d> points, double z = 0,
                        const SegmentOptions& options = {});
void drawConnectedLines(const LineContext& line, std::span<const Point3d> points,
                        const SegmentOptions& options = {});

/// Four lines round four corners.
void drawQuadOutline(const LineContext& line, const std::array<Point3d, 4>& corners,
                     const SegmentOptions& options = {});

}  // namespace vexal
