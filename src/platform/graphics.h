// The plain values that device contexts, bitmaps, metafiles and fonts speak in.
#pragma once

#include <cstdint>

namespace vexal::platform {

/// 0x00BBGGRR.
using Color = std::uint32_t;

inline constexpr Color BLACK = 0x000000;
inline constexpr Color WHITE = 0xFFFFFF;

constexpr Color makeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<Color>(red | green << 8 | blue << 16);
}

constexpr std::uint8_t redOf(Color color) {
    return static_cast<std::uint8_t>(color);
}

constexpr std::uint8_t greenOf(Color color) {
    return static_cast<std::uint8_t>(color >> 8);
}

constexpr std::uint8_t blueOf(Color color) {
    return static_cast<std::uint8_t>(color >> 16);
}

/// A pixel, counted from the top left corner.
struct Point {
    std::int32_t x = 0, y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct PointF {
    double x = 0, y = 0;

    friend PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
    friend PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
    friend PointF operator*(PointF a, double factor) { return {a.x * factor, a.y * factor}; }
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct Size {
    std::int32_t width = 0, height = 0;
};

/// The right and bottom edges lie outside.
struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

/// Which parts of an outline that crosses itself are inside.
enum class FillMode { Alternate = 1, Winding = 2 };

}  // namespace vexal::platform
