// Filled areas: projected, clipped, and sent to the host as small polygons.
#pragma once

#include "engine/line_context.h"

namespace vexal {

/// Corners in the order of a SOLID: the outline runs through 0, 1, 3, 2.
using FaceCorners = std::array<Point3d, 4>;

/// Fills a face in each of the entity's viewports, or outlines it where `line.fill` says so.
void drawSolidFace(const LineContext& line, const FaceCorners& corners);

/// The same in one viewport.
void drawSolidInViewport(const LineContext& line, const FaceCorners& corners, std::size_t viewport);

bool fillableInViewport(const LineContext& line, std::size_t viewport);

/// With a `picture`, the face is handed to the host's image callback instead of being filled.
void drawFilledQuad(const LineContext& line, const FaceCorners& corners, std::size_t viewport,
                    ImageRecord* picture = nullptr);

/// Fills contours that stand one after another in `points`; false when there are none. A host
/// without a polygon-set callback gets the first contour only, in triangles.
bool fillPolygonSet(const LineContext& line, std::span<const Point3d> points,
                    std::span<const std::size_t> counts);

/// Joins contours that stand one after another in `points`, none of them empty, into one: from the
/// end of the last it leads back to the end of the first, over the edges that led from each contour
/// to the next. Walked both ways, those edges enclose nothing, so the outline fills what the
/// contours do, for a host that fills one polygon at a time.
void joinContours(std::vector<Point3d>& points, std::span<const std::size_t> counts);

/// Drops each point that its successor repeats, the first being the successor of the last.
void removeRepeatedPoints(Contour& points);

}  // namespace vexal
