// Builds the little-endian headers and records that bitmap and metafile formats consist of.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vexal::platform {

class ByteWriter {
public:
    /// Each value as its low 16 bits.
    template <typename... Values>
    void words(Values... values) {
        (append(static_cast<std::uint32_t>(values), 2), ...);
    }

    /// Each value as its low 32 bits.
    template <typename... Values>
    void dwords(Values... values) {
        (append(static_cast<std::uint32_t>(values), 4), ...);
    }

    void append(std::span<const std::uint8_t> more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    void append(std::uint32_t value, int byteCount) {
        for (int i = 0; i < byteCount; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(value >> 8 * i));
    }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace vexal::platform
