// The number by which the things in a drawing refer to one another, and a map keyed by it.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace vexal {

/// False when it refers to nothing, as `Handle{}` does.
class Handle {
public:
    constexpr Handle() = default;
    constexpr explicit Handle(std::uint64_t value) : value_(value) {}

    constexpr std::uint64_t value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    friend constexpr auto operator<=>(Handle, Handle) = default;

private:
    std::uint64_t value_ = 0;
};

inline constexpr Handle NULL_HANDLE{};

/// A hash table in one allocation: a large drawing enters every entity into one as it opens.
template <typename Value>
class HandleMap {
public:
    void reserve(std::size_t count) {
        std::size_t capacity = MIN_CAPACITY;
        while (capacity / 2 < count)
            capacity *= 2;
        if (capacity <= slots_.size())
            return;
        for (const Slot& slot : std::exchange(slots_, std::vector<Slot>(capacity)))
            if (slot.key)
                slots_[slotOf(slot.key)] = slot;
    }

    /// False, and nothing changes, when `key` is none or is there already.
    bool insert(Handle key, const Value& value) {
        if (count_ >= slots_.size() / 2)
            reserve(count_ + 1);
        Slot& slot = slots_[slotOf(key)];
        if (!key || slot.key)
            return false;
        slot = {key, value};
        ++count_;
        return true;
    }

    void assign(Handle key, const Value& value) {
        if (!insert(key, value) && key)
            slots_[slotOf(key)].value = value;
    }

    const Value* find(Handle key) const {
        if (slots_.empty())
            return nullptr;
        const Slot& slot = slots_[slotOf(key)];
        return slot.key ? &slot.value : nullptr;
    }

    bool contains(Handle key) const { return find(key) != nullptr; }
    bool empty() const { return count_ == 0; }

private:
    static constexpr std::size_t MIN_CAPACITY = 16;

    struct Slot {
        Handle key;
        Value value{};
    };

    /// Handles mostly come in runs, so a run's slots are neighbours in memory. Where two runs meet,
    /// the later steps over the earlier as a whole; the step is odd, and so reaches every slot.
    std::size_t slotOf(Handle key) const {
        constexpr std::uint64_t GOLDEN = 0x9E3779B97F4A7C15;
        constexpr std::size_t RUN = 32;
        const std::uint64_t mixed = key.value() / RUN * GOLDEN;
        const std::uint64_t run = ((mixed ^ mixed >> 32) * GOLDEN) >> 32;
        const std::size_t mask = slots_.size() - 1;
        auto at = static_cast<std::size_t>(run + key.value() % RUN) & mask;
        while (slots_[at].key && slots_[at].key != key)
            at = (at + RUN + 1) & mask;
        return at;
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace vexal

template <>
struct std::hash<vexal::Handle> {
    std::size_t operator()(vexal::Handle handle) const noexcept {
        return std::hash<std::uint64_t>{}(handle.value());
    }
};
