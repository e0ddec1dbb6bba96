// The way from the recording space to the host, which recording and replaying share.
#pragma once

#include "engine/device_contours.h"
#include "engine/displaylist/display_list.h"
#include "engine/drawing_state.h"

namespace vexal {

class HostOutput {
public:
    HostOutput(const DisplayList& list, void* user);

    /// Puts the host's pen at the origin, from where the next line is reckoned.
    void resetPen();

    // All of these take recording coordinates.
    void line(DevicePoint from, DevicePoint to);
    void polygon(std::span<const DevicePoint> points);
    void polygonSet(std::span<const DevicePoint> points, std::span<const std::int32_t> counts);
    void forwardStreamRecord(ByteSpan record);
    void forwardImageRecord(ImageRecord record) const;
    void forwardQuadRecord(QuadRecord record) const;

private:
    /// In whole host units, in which points are tested exactly and at less cost than as doubles.
    struct Bounds {
        DevicePoint low, high;
        bool contains(DevicePoint p) const {
            return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y;
        }
        Box2d box() const { return {toPoint2d(low), toPoint2d(high)}; }
    };

    void clipDeviceLine(DevicePoint from, DevicePoint to);
    void sendLine(DevicePoint from, DevicePoint to);
    bool clipDevicePolygon(std::vector<DevicePoint>& points) const;
    DeviceContours clipDeviceContours(const DeviceContours& whole) const;
    bool isInWindow(std::span<const DevicePoint> points) const;
    std::vector<DevicePoint>& mapped(std::span<const DevicePoint> points) const;
    void mapInPlace(std::span<DevicePoint> points) const;
    std::size_t mapStreamItem(std::span<std::uint8_t> rest);

    const HostCallbacks& host_ = drawingState();
    void* user_;
    ReplayMapping mapping_;
    Bounds windowBounds_, lineBounds_;
    Box2d window_, lineLimits_;  ///< the same, for clipping
    DevicePoint hostPen_ = NOWHERE;
    DevicePoint lastEnd_ = NOWHERE, lastEndOnHost_;  ///< of the last line, before and after mapping

    // A run of pixels may go on in the next stream record.
    PixelFormat pixelFormat_ = PixelFormat::Rgb;
    std::size_t pixelBytesLeft_ = 0;
};

}  // namespace vexal
