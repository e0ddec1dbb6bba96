/*
 * Fills a 256-entry colour table at compile time and searches it for the entry nearest to a given
 * colour. The table is laid out in order: ten literal colours, 240 shades from `fromHsv`, then six
 * greys. A position in it is the colour's number, so moving an entry changes what that number
 * means.
 */
#include "math/palette.h"

namespace vexal {
namespace {

constexpr Rgb rounded(double red, double green, double blue) {
    // The cast truncates, so adding 0.5 first rounds to nearest: 127.5 becomes 128. Values must
    // lie in 0 to 255.
    const auto channel = [](double value) { return static_cast<std::uint8_t>(value + 0.5); };
    return {channel(red), channel(green), channel(blue)};
}

/// `hue` counts steps of 15 degrees.
constexpr Rgb fromHsv(int hue, double saturation, double value) {
    // How far the hue is into its sector of 60 degrees, in quarters. Hue 1 at full saturation and
    // value 255 gives 0.25, so `rising` is 63.75 and the colour (255, 64, 0).
    const double fraction = (hue % 4) / 4.0;
    const double low = value * (1 - saturation);
    const double falling = value * (1 - saturation * fraction);
    const double rising = value * (1 - saturation * (1 - fraction));
    const std::array sectors{rounded(value, rising, low), rounded(falling, value, low),
                             rounded(low, value, rising), rounded(low, falling, value),
                             rounded(rising, low, value), rounded(value, low, falling)};
    return sectors[static_cast<std::size_t>(hue / 4)];
}

constexpr std::array<Rgb, 256> buildPalette() {
    std::array<Rgb, 256> palette{{{0, 0, 0},
                                  {255, 0, 0},
                                  {255, 255, 0},
                                  {0, 255, 0},
                                  {0, 255, 255},
                                  {0, 0, 255},
                                  {255, 0, 255},
                                  {255, 255, 255},
                                  {152, 152, 152},
                                  {192, 192, 192}}};
    std::size_t next = 10;
    // 24 hues, 5 values and 2 saturations fill 10 to 249, leaving 250 to 255 for the greys. Hue 3
    // at 165.75 and half saturation lands at 10 + 30 + 2 + 1 = 43.
    for (int hue = 0; hue < 24; ++hue)
        for (const double value : {255.0, 165.75, 127.5, 76.0, 38.25})
            for (const double saturation : {1.0, 0.5})
                palette[next++] = fromHsv(hue, saturation, value);
    for (const double grey : {84, 118, 152, 187, 221, 255})
        palette[next++] = rounded(grey, grey, grey);
    return palette;
}

}  // namespace

// The header's `extern` declaration gives this constant external linkage; without it the array
// would be local to this file.
constexpr std::array<Rgb, 256> ACI_PALETTE = buildPalette();

std::uint8_t nearestColorIndex(Rgb color) {
    const auto distance = [&](const Rgb& other) {
        const auto squared = [](int a, int b) { return (a - b) * (a - b); };
        return squared(color.red, other.red) + squared(color.green, other.green) +
               squared(color.blue, other.blue);
    };
    // Entry 0 is never an answer, so black yields 18, which is (38, 0, 0). The strict comparison
    // keeps the lowest of equals.
    std::size_t nearest = 1;
    for (std::size_t index = 2; index < ACI_PALETTE.size(); ++index)
        if (distance(ACI_PALETTE[index]) < distance(ACI_PALETTE[nearest]))
            nearest = index;
    return static_cast<std::uint8_t>(nearest);
}

}  // namespace vexal
