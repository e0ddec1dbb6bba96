// The two built-in fonts, each a whole shape file.
#pragma once

#include <cstdint>
#include <span>

namespace vexal {

extern const std::span<const std::uint8_t> simplexData, gdtData;

}  // namespace vexal
