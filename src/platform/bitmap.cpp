/*
 * Turns single pixels of a bottom-up bitmap into colours. `DibView::pixel` locates the first byte,
 * then reads 24 bits directly, looks up to 8 bits up in the palette, or splits 16 and 32 bits by
 * masks. Coordinates are not checked, so callers must keep them inside the picture.
 */
#include "platform/bitmap.h"

#include <bit>

namespace vexal::platform {

namespace {

std::uint8_t channelOf(std::uint32_t pixel, std::uint32_t mask) {
    // An empty mask has 32 trailing zeros, and shifting a 32-bit value that far is undefined.
    if (mask == 0)
        return 0;
    // Assumes a mask without gaps. One of 10 bits gives a scale shift of -2, so 1023 becomes 255.
    const int channelShift = std::countr_zero(mask), channelScaleShift = 8 - std::popcount(mask);
    const std::uint32_t value = (pixel & mask) >> channelShift;
    return static_cast<std::uint8_t>(channelScaleShift >= 0 ? value << channelScaleShift
                                                            : value >> -channelScaleShift);
}

}  // namespace

bool DibView::hasKnownDepth() const {
    const int depth = bitsPerPixel;
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

ChannelMasks DibView::masks() const {
    return bitFields.value_or(bitsPerPixel == 16 ? ChannelMasks{0x7C00, 0x03E0, 0x001F}
                                                 : ChannelMasks{0xFF0000, 0x00FF00, 0x0000FF});
}

Color DibView::pixel(std::int32_t x, std::int32_t y) const {
    const std::uint64_t bit = static_cast<std::uint64_t>(x) * bitsPerPixel;
    const std::uint8_t* first = bits + stride() * (size.height - 1 - y) + bit / 8;
    if (bitsPerPixel == 24)
        return makeColor(first[2], first[1], first[0]);
    if (bitsPerPixel <= 8) {
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 1 shifts by 0 and takes the
        // low half.
        const unsigned index = *first >> (8 - bitsPerPixel - bit % 8) & ((1U << bitsPerPixel) - 1);
        return index < palette.size() ? palette[index] : BLACK;
    }
    std::uint32_t value = 0;
    // Joining single bytes works for any alignment and byte order of the host.
    for (int byte = 0; byte < bitsPerPixel / 8; ++byte)
        value |= static_cast<std::uint32_t>(first[byte]) << 8 * byte;
    const auto [red, green, blue] = masks();
    return makeColor(channelOf(value, red), channelOf(value, green), channelOf(value, blue));
}

}  // namespace vexal::platform
