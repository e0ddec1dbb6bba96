// Pictures in memory, laid out as device-independent bitmaps.
#pragma once

#include "platform/graphics.h"

#include <memory>
#include <optional>
#include <span>

namespace vexal::platform {

/// Where red, green and blue lie in a pixel of 16 or 32 bits.
struct ChannelMasks {
    std::uint32_t red = 0, green = 0, blue = 0;
};

/// A look at somebody's pixels: rows from the bottom up, each padded to four bytes.
struct DibView {
    Size size;
    int bitsPerPixel = 24;
    const std::uint8_t* bits = nullptr;
    std::span<const Color> palette;         ///< for 1, 4 and 8 bits
    std::optional<ChannelMasks> bitFields;  ///< for 16 and 32 bits; else 5-5-5 and 8-8-8

    bool hasKnownDepth() const;
    ChannelMasks masks() const;

    std::uint64_t stride() const {
        return (static_cast<std::uint64_t>(size.width) * bitsPerPixel + 31) / 32 * 4;
    }
    std::uint64_t byteCount() const { return stride() * size.height; }
    std::span<const std::uint8_t> bytes() const {
        return {bits, static_cast<std::size_t>(byteCount())};
    }

    /// `y` counts from the top. A channel of fewer than 8 bits gets zeros below: 31 becomes 248.
    Color pixel(std::int32_t x, std::int32_t y) const;
};

/// A picture of 24 bits a pixel (blue, green, red) that a device context can draw into.
class Bitmap {
public:
    /// All black. Nothing for a side below 1, or when memory does not suffice.
    static std::optional<Bitmap> create(Size size);

    Bitmap(Bitmap&&) = default;
    Bitmap& operator=(Bitmap&&) = default;

    Size size() const { return size_; }
    /// For writing: from then on the bitmap can no longer vouch for its pixels.
    std::uint8_t* bits() {
        untouched_ = false;
        return bits_;
    }
    /// Whether every pixel is still the black of `create`, nobody having had the bits to write.
    bool isUntouched() const { return untouched_; }
    DibView view() const { return {.size = size_, .bits = bits_}; }

    /// The system's own object.
    void* handle() const { return handle_.get(); }

private:
    Bitmap(Size size, std::uint8_t* bits, std::shared_ptr<void> handle)
        : size_(size), bits_(bits), handle_(std::move(handle)) {}

    Size size_;
    std::uint8_t* bits_;
    std::shared_ptr<void> handle_;
    bool untouched_ = false;
};

}  // namespace vexal::platform
