// How values are stored, as far as the two families of DWG files agree on it.
#pragma once

#include "filelayer/database/text.h"
#include "filelayer/database/xdata.h"

#include <array>

namespace vexal::dwg {

template <typename Raw, typename Value>
Raw toRaw(Value value) {
    if constexpr (requires { value.bits(); })
        return static_cast<Raw>(value.bits());
    else
        return static_cast<Raw>(value);
}

template <typename Value, typename Raw>
Value fromRaw(Raw raw) {
    if constexpr (requires { Value::fromBits(raw); })
        return Value::fromBits(raw);
    else
        return static_cast<Value>(raw);
}

/// The low `count` bytes of `value` in the opposite order.
constexpr std::uint64_t reverseBytes(std::uint64_t value, unsigned count) {
    value = (value & 0x00FF00FF00FF00FF) << 8 | (value >> 8 & 0x00FF00FF00FF00FF);
    value = (value & 0x0000FFFF0000FFFF) << 16 | (value >> 16 & 0x0000FFFF0000FFFF);
    return (value << 32 | value >> 32) >> (64 - 8 * count);
}

/// Marks the start of a part of a file.
using Sentinel = std::array<std::uint8_t, 16>;

/// The one that marks its end.
Sentinel endOf(Sentinel start);

/// Nothing for a number that stands for none.
std::optional<CodePage> knownCodePage(int number);

/// A date or a duration.
struct Timestamp {
    std::int32_t day = 0, milliseconds = 0;

    static Timestamp fromDays(double days);
    double days() const;
};

/// Longer texts and byte strings go out in several items.
inline constexpr std::size_t LONGEST_PIECE = 255;

/// The item's value, which becomes zero or empty if it is of another type.
template <typename Value>
Value& valueOf(XdataItem& item) {
    auto* held = std::get_if<Value>(&item.value);
    return held ? *held : item.value.emplace<Value>();
}

/// Calls `write` with the item or, when it is too long, with each of its pieces.
void forEachPiece(const XdataItem& item, auto write) {
    std::string_view rest = item.text();
    if (rest.size() <= LONGEST_PIECE)
        return write(item);
    while (!rest.empty()) {
        const std::string_view piece = rest.substr(0, LONGEST_PIECE);
        write(XdataItem{item.code, std::string(piece)});
        rest.remove_prefix(piece.size());
    }
}

}  // namespace vexal::dwg
