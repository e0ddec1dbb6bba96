// Several contours on their way to a host's polygon-set callback.
#pragma once

#include "engine/clipper/polygon_set.h"
#include "engine/device.h"

namespace vexal {

struct DeviceContours {
    std::vector<DevicePoint> points;  ///< One contour after another.
    std::vector<std::int32_t> counts;

    /// Adds what the region leaves of a contour.
    void addClipped(std::span<const Point2d> contour, const PolygonSet& region);
};

void appendDevicePoints(std::span<const Point2d> points, std::vector<DevicePoint>& devicePoints);

}  // namespace vexal
