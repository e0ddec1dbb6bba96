/*
 * Cuts contours to a region in doubles and only then truncates them to device points, adding every
 * remaining part with its own count, so that one contour may add none or several.
 */
#include "engine/device_contours.h"

#include "engine/clipper/clipper.h"

namespace vexal {

void DeviceContours::addClipped(std::span<const Point2d> contour, const PolygonSet& region) {
    const PolygonSet visible = intersectPolygonSets(polygonSetFromPoints(contour), region);
    for (const PolygonContour& part : visible.contours) {
        appendDevicePoints(part.vertices, points);
        counts.push_back(static_cast<std::int32_t>(part.vertices.size()));
    }
}

void appendDevicePoints(std::span<const Point2d> points, std::vector<DevicePoint>& devicePoints) {
    for (const Point2d point : points)
        devicePoints.push_back(toDevicePoint(point));
}

}  // namespace vexal
