// The angle constants of the geometry library and of the solids built on it.
#pragma once

#include <numbers>

namespace vexal::geometry {

inline constexpr double Pi = std::numbers::pi;
inline constexpr double PiOver4 = Pi * 0.25;
inline constexpr double PiOver2 = Pi * 0.5;
inline constexpr double ThreePiOver2 = PiOver2 + Pi;
inline constexpr double TwoPi = Pi * 2;

}  // namespace vexal::geometry
