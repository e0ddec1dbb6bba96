/*
 * Decodes the variable-length values of a DWG bit stream on top of the fixed-size reads in the
 * header. A two-bit prefix picks the form of the common numbers, while sizes, map steps and
 * handles carry their own length in their bytes. The functions share one bit position, so values
 * must be asked for in the order in which they were stored. Since `fail` moves that position to
 * the end, the loops here run out on zeros and need no checks of their own.
 */
#include "filelayer/dwg/bitcoded/bit_reader.h"

#include <algorithm>

namespace vexal::dwg::bitcoded {

BitReader BitReader::splitAt(std::uint64_t position) {
    if (position < position_ || position > end_) {
        fail();
        return *this;
    }
    // Copied before `end_` moves, so the rest keeps the old end while this reader stops at
    // `position`.
    BitReader rest = *this;
    rest.position_ = end_ = position;
    return rest;
}

std::uint64_t BitReader::lastWindow() const {
    std::uint64_t word = 0;
    // Fewer than eight bytes remain; they fill the word from the top and the rest stays zero, as
    // `bits` expects.
    unsigned shift = 64;
    for (const std::uint8_t byte : bytes_.subspan(static_cast<std::size_t>(position_ / 8)))
        word |= std::uint64_t{byte} << (shift -= 8);
    return word;
}

std::uint16_t BitReader::bs() {
    switch (bb()) {
    case PREFIX_FULL:
        return rs();
    case PREFIX_BYTE:
        return rc();
    case PREFIX_ZERO:
        return 0;
    default:
        return 256;
    }
}

std::uint32_t BitReader::bl() {
    switch (bb()) {
    case PREFIX_FULL:
        return rl();
    case PREFIX_BYTE:
        return rc();
    case PREFIX_ZERO:
        return 0;
    default:
        // The prefix that means 256 in a BS has no meaning in a BL.
        fail();
        return 0;
    }
}

double BitReader::bd() {
    switch (bb()) {
    case PREFIX_FULL:
        return rd();
    case PREFIX_ONE:
        return 1;
    case PREFIX_ZERO:
        return 0;
    default:
        fail();
        return 0;
    }
}

double BitReader::dd(double base) {
    const auto pattern = std::bit_cast<std::uint64_t>(base);
    switch (bb()) {
    case PATCH_NONE:
        return base;
    case PATCH_4_BYTES:
        return std::bit_cast<double>(pattern >> 32 << 32 | rl());
    case PATCH_6_BYTES: {
        // Read in a statement of its own, because the operands of | have no fixed order of
        // evaluation and these two bytes come before the other four.
        const std::uint64_t middle = rs();
        return std::bit_cast<double>(pattern >> 48 << 48 | middle << 32 | rl());
    }
    default:
        return rd();
    }
}

std::uint32_t BitReader::ms() {
    constexpr std::uint32_t MORE = 0x8000;
    const std::uint32_t low = rs();
    if (!(low & MORE))
        return low;
    // The second word holds the bits from 15 up: 0xA345 then 0x0002 gives 0x2345 | 2 << 15 =
    // 0x12345. A third word is not accepted.
    const std::uint32_t high = rs();
    if (high & MORE)
        fail();
    return (low & ~MORE) | high << 15;
}

std::uint64_t BitReader::mc(bool isSigned) {
    constexpr std::uint64_t MORE = 0x80, NEGATIVE = 0x40;
    std::uint64_t value = 0;
    for (unsigned shift = 0; shift < 64; shift += 7) {
        const std::uint64_t byte = rc();
        // Seven bits a byte, the lowest first. In a signed value the last byte gives up one more
        // bit for the sign: 0xE4, 0x40 is 0x64 negated, or -100.
        if (byte & MORE)
            value |= (byte & ~MORE) << shift;
        else if (isSigned && byte & NEGATIVE)
            return 0 - (value | (byte & ~NEGATIVE) << shift);
        else
            return value | byte << shift;
    }
    fail();
    return 0;
}

Handle BitReader::reference(Handle own) {
    const unsigned head = rc(), length = head & 0xF;
    if (length > sizeof(std::uint64_t))
        fail();
    std::uint64_t value = 0;
    for (unsigned i = 0; i < length; ++i)
        value = value << 8 | rc();

    // Relative links count from `own`: head 0xA1 and byte 0x05 read from object 0x20 lead to 0x25.
    switch (static_cast<Link>(head >> 4)) {
    case Link::Next:
        return Handle(own.value() + 1);
    case Link::Previous:
        return Handle(own.value() - 1);
    case Link::Ahead:
        return Handle(own.value() + value);
    case Link::Behind:
        return Handle(own.value() - value);
    default:
        return Handle(value);
    }
}

VmBlob BitReader::bytes(std::uint64_t count) {
    // Checked before allocating, so that a damaged count cannot ask for a huge blob; dividing
    // avoids the overflow of `count * 8`.
    if (count > bitsLeft() / 8) {
        fail();
        return {};
    }
    VmBlob result(static_cast<std::size_t>(count));
    for (std::uint8_t& byte : result)
        byte = rc();
    return result;
}

std::string BitReader::text(std::uint64_t length) {
    const VmBlob stored = bytes(length);
    return {stored.begin(), std::ranges::find(stored, 0)};
}

}  // namespace vexal::dwg::bitcoded
