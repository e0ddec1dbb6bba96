// The one checksum of the DWG format, in every version that has any.
#pragma once

#include <cstdint>
#include <span>

namespace vexal::dwg {

inline constexpr std::uint16_t CRC_START = 0xC0C1;

/// x^16 + x^15 + x^2 + 1, reflected, without a final inversion.
std::uint16_t crc16(std::span<const std::uint8_t> bytes, std::uint16_t start = CRC_START);

}  // namespace vexal::dwg
