// The 256 colours that drawings name by number.
#pragma once

#include <array>
#include <cstdint>

namespace vexal {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;

    /// As 0x00BBGGRR, the form that hosts and device contexts use.
    constexpr std::uint32_t colorRef() const {
        return static_cast<std::uint32_t>(red | green << 8 | blue << 16);
    }

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

extern const std::array<Rgb, 256> ACI_PALETTE;

/// The colour index, from 1 to 255, whose colour lies nearest, the lowest of equals.
std::uint8_t nearestColorIndex(Rgb color);

}  // namespace vexal
