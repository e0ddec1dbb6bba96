// Angle constants, and the only sanctioned way from a double to an integer.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>

namespace vexal {

inline constexpr double PI = std::numbers::pi;
inline constexpr double HALF_PI = PI / 2;
inline constexpr double TWO_PI = 2 * PI;

constexpr double toRadians(double degrees) {
    return degrees * (PI / 180);
}

constexpr double toDegrees(double radians) {
    return radians * (180 / PI);
}

/// The same direction as an angle in [0, 2π), however many turns away it began; 0 for a
/// non-finite angle.
inline double normalizeAngle(double angle) {
    if (angle >= 0 && angle < TWO_PI)
        return angle;
    const double rest = std::fmod(angle, TWO_PI);
    const double reduced = rest < 0 ? rest + TWO_PI : rest;
    return reduced < TWO_PI ? reduced : 0;
}

/// Truncates toward zero. Values beyond the integer's range stop at its ends; NaN becomes 0.
template <std::integral Integer>
constexpr Integer saturate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value > static_cast<double>(Limits::min()))
        return static_cast<Integer>(value);
    return value <= 0 ? Limits::min() : 0;
}

}  // namespace vexal
