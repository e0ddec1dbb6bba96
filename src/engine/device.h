// The host's coordinates: whole units, x to the right and y upwards.
#pragma once

#include "math/box.h"

#include <cstdint>
#include <utility>

namespace vexal {

struct DevicePoint {
    std::int32_t x = 0, y = 0;

    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

/// `top` is the smaller y and `bottom` the larger, as hosts write their rectangles.
struct DeviceRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;

    constexpr std::int32_t width() const { return right - left; }
    constexpr std::int32_t height() const { return bottom - top; }
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

inline constexpr DeviceRect DEFAULT_DEVICE_RECT{0, 0, 480, 360};

/// Where a pen is said to be when nobody knows.
inline constexpr DevicePoint NOWHERE{-2'000'000'000, -2'000'000'000};

/// Truncates: the device matrices add the half unit that makes this the nearest point.
constexpr DevicePoint toDevicePoint(Point2d p) {
    return {saturate<std::int32_t>(p.x), saturate<std::int32_t>(p.y)};
}

constexpr Point2d toPoint2d(DevicePoint p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

constexpr Box2d toBox(const DeviceRect& rect) {
    return {toPoint2d({rect.left, rect.top}), toPoint2d({rect.right, rect.bottom})};
}

}  // namespace vexal
