// A flag word whose bits are the values of one enumeration.
#pragma once

#include <initializer_list>
#include <type_traits>

namespace vexal {

/// Bits that the enumeration does not name are kept, so that a file gets back what it gave.
template <typename Flag>
class Flags {
public:
    using Bits = std::underlying_type_t<Flag>;

    constexpr Flags() = default;
    constexpr Flags(Flag flag) : bits_(static_cast<Bits>(flag)) {}
    constexpr Flags(std::initializer_list<Flag> flags) {
        for (const Flag flag : flags)
            set(flag);
    }

    template <typename Integer>
    static constexpr Flags fromBits(Integer bits) {
        return static_cast<Flag>(static_cast<Bits>(bits));
    }

    constexpr Bits bits() const { return bits_; }

    /// Whether any of `flags` is set.
    constexpr bool has(Flags flags) const { return (bits_ & flags.bits_) != 0; }

    constexpr void set(Flags flags, bool on = true) {
        bits_ = static_cast<Bits>(on ? bits_ | flags.bits_ : bits_ & ~flags.bits_);
    }

    constexpr void clear(Flags flags) { set(flags, false); }

    friend constexpr Flags operator|(Flags a, Flags b) { return fromBits(a.bits_ | b.bits_); }
    friend constexpr Flags operator&(Flags a, Flags b) { return fromBits(a.bits_ & b.bits_); }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    Bits bits_ = 0;
};

}  // namespace vexal
