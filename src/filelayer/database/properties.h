// Colours, lineweights and linetype indices, with the values that mean "inherited".
#pragma once

#include <cstdint>

namespace vexal {

/// A number of the palette. A layer that is off has its colour negated.
using Color = std::int16_t;
inline constexpr Color COLOR_BY_BLOCK = 0;
inline constexpr Color COLOR_WHITE = 7;
inline constexpr Color COLOR_BY_LAYER = 256;

/// In hundredths of a millimetre.
using Lineweight = std::int16_t;
inline constexpr Lineweight LINEWEIGHT_BY_LAYER = -1;
inline constexpr Lineweight LINEWEIGHT_BY_BLOCK = -2;
inline constexpr Lineweight LINEWEIGHT_DEFAULT = -3;

// Multiline styles and proxy graphics name a linetype by its place in the table.
inline constexpr std::int16_t LINETYPE_INDEX_BY_BLOCK = 0x7FFE;
inline constexpr std::int16_t LINETYPE_INDEX_BY_LAYER = 0x7FFF;

}  // namespace vexal
