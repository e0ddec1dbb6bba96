// Clipping to an upright rectangle, which is all that most output needs and far cheaper than the
// general clipper.
#pragma once

#include "engine/clipper/polygon_set.h"
#include "math/box.h"

#include <optional>

namespace vexal {

struct DeviceSegment {
    Point2d start, end;
};

/// The part of a segment inside a rectangle. It may run the other way.
std::optional<DeviceSegment> clipSegmentToRect(DeviceSegment segment, const Box2d& rect);

/// Cuts a polygon down to the window and makes it run counter-clockwise. False when fewer than
/// three points remain.
bool clipConvexToWindow(Contour& polygon, const Box2d& window);

}  // namespace vexal
