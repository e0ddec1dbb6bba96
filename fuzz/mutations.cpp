/*
 * Changes one input, or puts a piece of another into it, in a way that suits how the input holds
 * its numbers. Each call builds a Mutator that takes over the input and is used up by one
 * operation. Either a stretch of bytes goes to libFuzzer's own mutator, or a number is replaced by
 * one from two tables of extreme and everyday values, written as text or as bits. Choices made
 * here come from one generator with the caller's seed. Where the encoding is a placed one,
 * mutations overwrite and do not shift what follows.
 */
#include "mutations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <random>

// libFuzzer defines this. It works in place and returns the new size, which is at most maxSize.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace vexal::fuzz {
namespace {

// clang-format off
constexpr std::array<std::int32_t, 22> INTEGERS{
    0, -1, 1, 2, 3, 4, 5, 8, 16, 32, 64, 128, 255, 256, 1000, 32767, -32768, 65535, 65536, 1000000,
    INT32_MAX, INT32_MIN};
constexpr std::array<double, 22> REALS{
    0, -1, 1, 0.5, 32767, 2147483647, 1e308, -1e308, 1e-300, -1e-300, 5e-324, 1e154, 1e38, 1e19, 1e9,
    1e-3, 1e-6, 1e-12, 1.5707963267948966, 6.283185307179586, HUGE_VAL, NAN};
// clang-format on

constexpr std::size_t LONGEST_PIECE = 256, MOST_GROUPS_IN_PIECE = 40;

struct Piece {
    std::size_t start = 0, size = 0;
};

bool isPlaced(Encoding encoding) {
    return encoding == Encoding::PlacedBytes || encoding == Encoding::PlacedBits;
}

/// Where each line begins, and where the last whole one ends.
std::vector<std::size_t> lineStarts(std::string_view text) {
    // "a\nb\n" gives 0, 2 and 4, while "a\nb" gives 0 and 2: the entries less one are the whole
    // lines, and a tail without a line end is not counted.
    std::vector<std::size_t> starts{0};
    for (std::size_t end = 0; (end = text.find('\n', end)) != text.npos;)
        starts.push_back(++end);
    return starts;
}

class Mutator {
public:
    Mutator(std::string input, Encoding encoding, unsigned seed)
        : input_(std::move(input)), encoding_(encoding), random_(seed) {
        // A null byte means that this is no text of lines, so it is treated as plain bytes. From
        // here on encoding_ counts, not the argument.
        if (encoding == Encoding::Groups && input_.find('\0') != input_.npos)
            encoding_ = Encoding::Bytes;
    }

    std::string mutate() && {
        // Inputs under 16 bytes must go this way: anyBit subtracts 9 from the size, which would
        // wrap round for a very short one. Others come here once in ten times for groups and once
        // in three for the rest. A placed input mostly has just a piece mutated, so that the
        // change stays local.
        if (input_.size() < 2 * sizeof(double) || oneIn(encoding_ == Encoding::Groups ? 10 : 3))
            mutateBytes(isPlaced(encoding_) && !oneIn(20) ? pieceOf(input_)
                                                          : Piece{0, input_.size()});
        else if (encoding_ == Encoding::Groups)
            mutateGroups();
        else if (encoding_ == Encoding::Text)
            replaceNumberInText();
        else if (oneIn(2))
            overwriteReal();
        else
            overwriteInteger();
        return std::move(input_);
    }

    std::string crossOver(std::string_view other) && {
        const Piece from = pieceOf(other), to = pieceOf(input_);
        // Placed bytes are overwritten by as many others, so what follows keeps its address.
        // Groups give way to whole groups, though their number may differ. When nothing is
        // overwritten, the piece is inserted.
        const bool overwrites = isPlaced(encoding_) || oneIn(2);
        const std::size_t replaced = encoding_ == Encoding::Groups ? to.size : from.size;
        return input_.replace(to.start, overwrites ? replaced : 0, other, from.start, from.size);
    }

private:
    // A limit of 0 gives 0 rather than a division by zero, so callers need not check for empty
    // input.
    std::size_t below(std::size_t limit) { return limit == 0 ? 0 : random_() % limit; }
    bool oneIn(std::size_t chances) { return below(chances) == 0; }
    auto anyOf(const auto& values) { return values[below(values.size())]; }

    Piece pieceOf(std::string_view bytes) {
        if (encoding_ != Encoding::Groups) {
            // An empty input gives an empty piece at 0. Otherwise the piece has 1 to 256 bytes,
            // cut off at the end of the input.
            const std::size_t start = below(bytes.size());
            return {start, std::min(1 + below(LONGEST_PIECE), bytes.size() - start)};
        }
        const std::vector<std::size_t> lines = lineStarts(bytes);
        // A group is two lines, a code and its value. The nested below makes short pieces likelier
        // than long ones. With 10 lines there are 5 groups; if first is 3 and four groups are
        // asked for, end is held to 5 and the piece runs from lines[6] to lines[10]. Without a
        // whole group the piece is empty.
        const std::size_t groups = (lines.size() - 1) / 2, first = below(groups);
        const std::size_t end =
            std::min(first + 1 + below(1 + below(MOST_GROUPS_IN_PIECE)), groups);
        return {lines[2 * first], lines[2 * end] - lines[2 * first]};
    }

    /// As libFuzzer would.
    void mutateBytes(Piece piece) {
        // A placed piece gets no room to grow, and all its bytes go back even if the mutator
        // returns fewer. Other pieces may grow by up to 256 bytes. So may an empty placed input,
        // which has nothing to keep in place.
        const bool keepsSize = isPlaced(encoding_) && piece.size != 0;
        std::string bytes = input_.substr(piece.start, piece.size);
        bytes.resize(piece.size + (keepsSize ? 0 : LONGEST_PIECE));
        const std::size_t size = LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(bytes.data()),
                                                  piece.size, bytes.size());
        input_.replace(piece.start, piece.size, bytes, 0, keepsSize ? piece.size : size);
    }

    // Numbers as text.

    std::string anyNumber(bool real) {
        std::array<char, 32> digits;
        const double value = real ? anyOf(REALS) : anyOf(INTEGERS);
        return real ? std::string(digits.data(),
                                  std::to_chars(digits.begin(), digits.end(), value).ptr)
                    : std::to_string(static_cast<std::int32_t>(value));
    }

    void replaceNumberInText() {
        constexpr std::string_view DIGITS = "0123456789", NUMBER = "0123456789.-e";
        // The search runs from a random place to the end and does not wrap, so the input may stay
        // as it is.
        const std::size_t digit = input_.find_first_of(DIGITS, below(input_.size()));
        if (digit == input_.npos)
            return;
        // In "x=-12.5;" a hit on the 2 widens to "-12.5". If the number opens the text,
        // find_last_not_of gives npos, and adding 1 makes it 0.
        const std::size_t start = input_.find_last_not_of(NUMBER, digit) + 1;
        const std::size_t end = std::min(input_.find_first_not_of(NUMBER, digit), input_.size());
        input_.replace(start, end - start,
                       oneIn(4) ? std::to_string(below(40)) : anyNumber(oneIn(2)));
    }

    void mutateGroups() {
        const std::vector<std::size_t> lines = lineStarts(input_);
        const std::size_t groups = (lines.size() - 1) / 2;
        // Now and then whole groups are dropped or doubled, which keeps codes and values in step.
        // With no whole group the piece is empty and nothing changes.
        if (groups == 0 || oneIn(8)) {
            const Piece piece = pieceOf(input_);
            if (oneIn(2))
                input_.erase(piece.start, piece.size);
            else
                input_.insert(piece.start, input_.substr(piece.start, piece.size));
            return;
        }
        // group[0] is where the code begins, group[1] the value and group[2] the next group. The
        // last always exists, because lineStarts also gives the end of the last whole line.
        const std::size_t* group = &lines[2 * below(groups)];
        const int code = std::atoi(input_.c_str() + group[0]);
        // One less, to keep the line end out of the value.
        const Piece value{group[1], group[2] - group[1] - 1};
        // Codes 210 to 239 pass both tests and count as real, since isReal is what anyNumber is
        // given. So 40 gets a real, 70 an integer, and 1 has its text mutated as bytes.
        const bool isReal = (code >= 10 && code < 60) || (code >= 110 && code < 150) ||
                            (code >= 210 && code < 240) || (code >= 1010 && code < 1060);
        const bool isInteger = (code >= 60 && code < 100) || (code >= 170 && code < 300) ||
                               (code >= 370 && code < 390) || code >= 1060;
        if (oneIn(10))
            input_.insert(group[0], std::to_string(below(100)) + "\n" + anyNumber(false) + "\n");
        else if (isReal || isInteger)
            input_.replace(value.start, value.size, anyNumber(isReal));
        else
            mutateBytes(value);
    }

    // Numbers as bytes, the lowest first; in a stream of bits each byte has its highest bit first.

    std::size_t anyBit() {
        // Leaves room for eight bytes and the one after them, which read touches even when the bit
        // opens a byte.
        const std::size_t bit = below((input_.size() - sizeof(double) - 1) * 8);
        return encoding_ == Encoding::PlacedBits ? bit : bit / 8 * 8;
    }

    std::uint64_t read(std::size_t bit) const {
        const ByteSpan bytes = asBytes(input_).subspan(bit / 8);
        std::uint64_t value = 0;
        // From bit 3 of a byte, each round joins that byte's low five bits to the top three of the
        // next. From bit 0 the shift is 8 and the next byte drops out.
        for (std::size_t i = 0; i < sizeof value; ++i)
            value |= std::uint64_t((bytes[i] << 8 | bytes[i + 1]) >> (8 - bit % 8) & 0xFF) << 8 * i;
        return value;
    }

    void write(std::size_t bit, std::uint64_t value, std::size_t size) {
        for (std::size_t i = 0; i < 8 * size; ++i, ++bit) {
            const int mask = 0x80 >> bit % 8;
            // The reverse of read: i from 0 to 7 takes bits 7 down to 0 of the value, and 8 takes
            // bit 15. The mask leaves the neighbouring bits alone.
            const bool isSet = (value >> (i / 8 * 8 + 7 - i % 8) & 1) != 0;
            input_[bit / 8] = static_cast<char>((input_[bit / 8] & ~mask) | (isSet ? mask : 0));
        }
    }

    /// Where there seems to be one: numbers of an everyday size are rare among other bits.
    void overwriteReal() {
        constexpr int MOST_TRIES = 500;
        for (int tries = 0; tries < MOST_TRIES; ++tries) {
            const std::size_t bit = anyBit();
            const double found = std::abs(std::bit_cast<double>(read(bit)));
            // NaN fails both comparisons, so it is passed over like any number out of range.
            if (found > 1e-3 && found < 1e5)
                return write(bit, std::bit_cast<std::uint64_t>(anyOf(REALS)), sizeof(double));
        }
        // After 500 misses a float is written at a random place instead.
        write(anyBit(), std::bit_cast<std::uint32_t>(static_cast<float>(anyOf(REALS))),
              sizeof(float));
    }

    void overwriteInteger() {
        const std::size_t size = std::size_t{1} << below(3);
        const bool isAligned = encoding_ == Encoding::Bytes && !oneIn(4);
        // Aligned to its own size: bit 88 with 4 bytes becomes 64, the start of byte 8.
        const std::size_t bit = isAligned ? anyBit() / (8 * size) * (8 * size) : anyBit();
        // Only the low bytes are written, so 65536 in two bytes is 0.
        write(bit, static_cast<std::uint32_t>(anyOf(INTEGERS)), size);
    }

    std::string input_;
    Encoding encoding_;
    std::mt19937 random_;
};

}  // namespace

std::string mutate(std::string input, Encoding encoding, unsigned seed) {
    return Mutator(std::move(input), encoding, seed).mutate();
}

std::string crossOver(std::string input, std::string_view other, Encoding encoding, unsigned seed) {
    return Mutator(std::move(input), encoding, seed).crossOver(other);
}

}  // namespace vexal::fuzz
