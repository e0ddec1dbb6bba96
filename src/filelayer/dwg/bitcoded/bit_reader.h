// Values packed without regard to byte boundaries, as DWG files have them from AC1012 on.
//
// Each function bears the format's own name for its code: B is a bit, R a raw char, short, long or
// double, and BS, BL and BD are the same after two bits that may stand for a common value.
//
// Reading past the end, or a code that does not exist, fails the reader for good: it then gives
// zeros, so that a record can be read through and judged once.
#pragma once

#include "filelayer/database/blob.h"
#include "filelayer/dwg/stored_values.h"

#include <bit>
#include <cstdint>
#include <string>

namespace vexal::dwg::bitcoded {

/// The two bits before a BS, BL or BD.
enum Prefix : unsigned {
    PREFIX_FULL = 0,
    PREFIX_BYTE = 1,
    PREFIX_ONE = 1,
    PREFIX_ZERO = 2,
    PREFIX_256 = 3,
};

/// The two bits before a DD, a double given as a patch on another.
enum Patch : unsigned { PATCH_NONE, PATCH_4_BYTES, PATCH_6_BYTES, PATCH_ALL };

/// What a reference says of its target: who owns whom, or where it lies from the referring object.
enum class Link : std::uint8_t {
    Plain = 0,
    SoftOwner = 2,
    HardOwner = 3,
    SoftPointer = 4,
    HardPointer = 5,
    Next = 6,
    Previous = 8,
    Ahead = 10,
    Behind = 12,
};

class BitReader {
public:
    BitReader() = default;
    explicit BitReader(ByteSpan bytes) : bytes_(bytes), end_(std::uint64_t{bytes.size()} * 8) {}

    bool failed() const { return failed_; }
    void fail() {
        failed_ = true;
        position_ = end_;
    }

    std::uint64_t position() const { return position_; }
    std::uint64_t bitsLeft() const { return end_ - position_; }
    void skip(std::uint64_t count) { count <= bitsLeft() ? void(position_ += count) : fail(); }

    /// Ends this reader at bit `position` and answers one for what lies behind.
    BitReader splitAt(std::uint64_t position);

    /// From 1 to 32 bits, the first being the highest.
    std::uint32_t bits(unsigned count) {
        if (count > bitsLeft()) {
            fail();
            return 0;
        }
        const std::uint64_t ahead = window() << (position_ & 7);
        position_ += count;
        return static_cast<std::uint32_t>(ahead >> (64 - count));
    }

    bool b() { return bits(1) != 0; }
    unsigned bb() { return bits(2); }
    std::uint8_t rc() { return static_cast<std::uint8_t>(bits(8)); }
    std::uint16_t rs() { return static_cast<std::uint16_t>(reverseBytes(bits(16), 2)); }
    std::uint32_t rl() { return static_cast<std::uint32_t>(reverseBytes(bits(32), 4)); }
    std::uint64_t rll() {
        const std::uint64_t low = rl();
        return low | std::uint64_t{rl()} << 32;
    }
    double rd() { return std::bit_cast<double>(rll()); }

    std::uint16_t bs();
    std::uint32_t bl();
    double bd();
    double dd(double base);

    /// The size of an object.
    std::uint32_t ms();

    /// The steps of the object map.
    std::uint64_t unsignedMc() { return mc(false); }
    std::int64_t signedMc() { return static_cast<std::int64_t>(mc(true)); }

    /// The handle that a reference leads to from the object with handle `own`.
    Handle reference(Handle own = {});

    VmBlob bytes(std::uint64_t count);

    /// Without the final NUL that most programs count in.
    std::string text(std::uint64_t length);

private:
    /// The eight bytes from the current one on, the first being the highest.
    std::uint64_t window() const {
        const auto index = static_cast<std::size_t>(position_ / 8);
        if (bytes_.size() - index < 8)
            return lastWindow();
        const std::uint8_t* p = bytes_.data() + index;
        using Word = std::uint64_t;
        return Word{p[0]} << 56 | Word{p[1]} << 48 | Word{p[2]} << 40 | Word{p[3]} << 32 |
               Word{p[4]} << 24 | Word{p[5]} << 16 | Word{p[6]} << 8 | Word{p[7]};
    }
    std::uint64_t lastWindow() const;
    std::uint64_t mc(bool isSigned);

    ByteSpan bytes_;
    std::uint64_t position_ = 0, end_ = 0;
    bool failed_ = false;
};

}  // namespace vexal::dwg::bitcoded
