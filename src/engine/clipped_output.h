// Where every line ends: projected, clipped to its viewport and to the clip regions in force, and
// sent to the host as moves and lines.
#pragma once

#include "engine/clipper/box_clip.h"
#include "engine/line_context.h"

namespace vexal {

/// Replaces `pieces` by the visible parts of a segment, and measures the extents on the way.
void clipLineToRegions(const LineContext& line, const DeviceSegment& segment, std::size_t viewport,
                       std::vector<DeviceSegment>& pieces);

void outputClippedLine(const LineContext& line, const DeviceSegment& segment, std::size_t viewport);

/// The lines between consecutive points of the plane at height `z`, each as `outputSegment`
/// outputs it when there is no thickness.
void outputClippedPath(const LineContext& line, std::span<const Point2d> points,
                       std::size_t viewport, double z = 0);
void outputClippedPath(const LineContext& line, std::span<const Point3d> points,
                       std::size_t viewport);

/// One continuous segment in one viewport; with a thickness, the four edges of the wall on it.
void outputSegment(const LineContext& line, const Point3d& start, const Point3d& end,
                   std::size_t viewport);

}  // namespace vexal
