/*
 * Packs values into a growing byte vector, choosing the short form of a number where one fits.
 * Nearly everything ends in `bits`, which fills the last byte from its high end and tracks what is
 * left of it in `spareBits_`. Those spare bits are kept zero, and `bits`, `zeros` and `patchRl`
 * rely on that because they only add to what is there.
 */
#include "filelayer/dwg/bitcoded/bit_writer.h"

#include <algorithm>

namespace vexal::dwg::bitcoded {

void BitWriter::clear() {
    bytes_.clear();
    // Must go with the bytes, or the next `bits` would write into a last byte that no longer
    // exists.
    spareBits_ = 0;
}

void BitWriter::bits(std::uint32_t value, unsigned count) {
    while (count > 0) {
        if (spareBits_ == 0) {
            bytes_.push_back(0);
            spareBits_ = 8;
        }
        // Takes what fits in the last byte: three bits 101 with one spare put 1 there and 01 at
        // the top of a new byte.
        const unsigned taken = std::min(count, spareBits_);
        count -= taken;
        spareBits_ -= taken;
        bytes_.back() |=
            static_cast<std::uint8_t>((value >> count & ((1U << taken) - 1)) << spareBits_);
    }
}

void BitWriter::rll(std::uint64_t value) {
    rl(static_cast<std::uint32_t>(value));
    rl(static_cast<std::uint32_t>(value >> 32));
}

void BitWriter::bs(std::uint16_t value) {
    if (value == 256) {
        bb(PREFIX_256);
    } else if (value < 256) {
        // Zero and single bytes look the same in both codes. Larger values must not go this way,
        // as the full BL has four bytes and the full BS two.
        bl(value);
    } else {
        bb(PREFIX_FULL);
        rs(value);
    }
}

void BitWriter::bl(std::uint32_t value) {
    if (value == 0) {
        bb(PREFIX_ZERO);
    } else if (value < 256) {
        bb(PREFIX_BYTE);
        bits(value, 8);
    } else {
        bb(PREFIX_FULL);
        rl(value);
    }
}

void BitWriter::bd(double value) {
    if (sameBits(value, 0)) {
        bb(PREFIX_ZERO);
    } else if (value == 1) {
        bb(PREFIX_ONE);
    } else {
        bb(PREFIX_FULL);
        rd(value);
    }
}

void BitWriter::dd(double value, double base) {
    const auto pattern = std::bit_cast<std::uint64_t>(value);
    // Zeros at the top of the difference show how much of `base` the reader can reuse. What is
    // stored is the low part of the value itself, not the difference.
    const std::uint64_t difference = pattern ^ std::bit_cast<std::uint64_t>(base);
    if (difference == 0) {
        bb(PATCH_NONE);
    } else if (difference >> 32 == 0) {
        bb(PATCH_4_BYTES);
        rl(static_cast<std::uint32_t>(pattern));
    } else if (difference >> 48 == 0) {
        bb(PATCH_6_BYTES);
        rs(static_cast<std::uint16_t>(pattern >> 32));
        rl(static_cast<std::uint32_t>(pattern));
    } else {
        bb(PATCH_ALL);
        rd(value);
    }
}

void BitWriter::ms(std::uint32_t value) {
    // `BitReader::ms` takes two words at most, so sizes that can be read back end below 2^30.
    for (; value >= 0x8000; value >>= 15)
        rs(static_cast<std::uint16_t>(value | 0x8000));
    rs(static_cast<std::uint16_t>(value));
}

void BitWriter::unsignedMc(std::uint64_t value) {
    for (; value >= 0x80; value >>= 7)
        rc(static_cast<std::uint8_t>(value | 0x80));
    rc(static_cast<std::uint8_t>(value));
}

void BitWriter::signedMc(std::int64_t value) {
    auto magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
    // Stops at 0x40 rather than 0x80, since the last byte needs that bit for the sign. So 100
    // takes two bytes, 0xE4 and 0x00.
    for (; magnitude >= 0x40; magnitude >>= 7)
        rc(static_cast<std::uint8_t>(magnitude | 0x80));
    rc(static_cast<std::uint8_t>(value < 0 ? magnitude | 0x40 : magnitude));
}

void BitWriter::reference(Link link, Handle handle) {
    bits(static_cast<unsigned>(link), 4);
    bits(handleLength(handle), 4);
    handleBytes(handle);
}

void BitWriter::handleBytes(Handle handle) {
    for (unsigned index = handleLength(handle); index-- > 0;)
        rc(static_cast<std::uint8_t>(handle.value() >> 8 * index));
}

std::uint8_t BitWriter::handleLength(Handle handle) {
    // 0x1A2B has 13 bits and so two bytes; a zero handle has none, and its reference is the head
    // byte alone.
    return static_cast<std::uint8_t>((std::bit_width(handle.value()) + 7) / 8);
}

void BitWriter::bytes(ByteSpan values) {
    if (spareBits_ == 0) {
        bytes_.insert(bytes_.end(), values.begin(), values.end());
        return;
    }
    for (const std::uint8_t byte : values)
        rc(byte);
}

void BitWriter::zeros(std::size_t count) {
    // Holds at any bit position, given that `resize` fills with zeros: with three bits spare, one
    // more byte adds those three and five of its own, and three are spare again.
    bytes_.resize(bytes_.size() + count);
}

void BitWriter::append(const BitWriter& other) {
    if (other.spareBits_ == 0) {
        bytes(other.data());
        return;
    }
    bytes(other.data().first(other.size() - 1));
    // Only the used bits of the last byte go over, moved down to where `bits` takes them; its
    // padding would shift all that follows.
    bits(other.bytes_.back() >> other.spareBits_, 8 - other.spareBits_);
}

void BitWriter::patchRl(std::uint64_t position, std::uint32_t value) {
    // The four bytes, placed within the five that they may straddle.
    std::uint64_t rest = reverseBytes(value, 4) << (32 - position % 8);
    // Adds with |, so a place can be filled only once. Stopping when `rest` is zero keeps it off a
    // fifth byte that the value does not reach and that may not exist.
    for (auto index = static_cast<std::size_t>(position / 8); rest != 0; rest <<= 8)
        bytes_[index++] |= static_cast<std::uint8_t>(rest >> 56);
}

}  // namespace vexal::dwg::bitcoded
