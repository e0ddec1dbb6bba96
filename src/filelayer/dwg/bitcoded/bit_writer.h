// The counterpart of `BitReader`: each value goes out in the shortest form that its code has.
#pragma once

#include "filelayer/dwg/bitcoded/bit_reader.h"

namespace vexal::dwg::bitcoded {

/// Unlike ==, this tells -0.0 from 0.0; the short forms stand for exact patterns.
constexpr bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

class BitWriter {
public:
    /// All that was written, the last byte filled up with zeros.
    ByteSpan data() const { return bytes_; }
    VmBlob release() && { return std::move(bytes_); }
    std::size_t size() const { return bytes_.size(); }
    std::uint64_t position() const { return std::uint64_t{bytes_.size()} * 8 - spareBits_; }

    void clear();

    /// The low `count` bits, at most 32, the highest first.
    void bits(std::uint32_t value, unsigned count);

    void b(bool value) { bits(value, 1); }
    void bb(unsigned value) { bits(value, 2); }
    void rc(std::uint8_t value) { bits(value, 8); }
    void rs(std::uint16_t value) { bits(static_cast<std::uint32_t>(reverseBytes(value, 2)), 16); }
    void rl(std::uint32_t value) { bits(static_cast<std::uint32_t>(reverseBytes(value, 4)), 32); }
    void rll(std::uint64_t value);
    void rd(double value) { rll(std::bit_cast<std::uint64_t>(value)); }

    void bs(std::uint16_t value);
    void bl(std::uint32_t value);
    void bd(double value);
    void dd(double value, double base);
    void ms(std::uint32_t value);
    void unsignedMc(std::uint64_t value);
    void signedMc(std::int64_t value);

    void reference(Link link, Handle handle);

    /// The bytes of a handle, the highest first and without leading zeros.
    void handleBytes(Handle handle);
    static std::uint8_t handleLength(Handle handle);

    void bytes(ByteSpan values);
    void zeros(std::size_t count);
    void append(const BitWriter& other);

    /// Fills in an RL that was written as 0 at bit `position`.
    void patchRl(std::uint64_t position, std::uint32_t value);

private:
    VmBlob bytes_;
    unsigned spareBits_ = 0;  // in the last byte
};

}  // namespace vexal::dwg::bitcoded
