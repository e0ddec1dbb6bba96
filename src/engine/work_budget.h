// Each hatch, dashed line and array of blocks has a limit of its own, but a small file can add them
// up or multiply them until no host would live to see the picture. So all that a pass does is
// counted as well, in steps: one is about what a short line takes.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vexal {

/// Thrown from any depth, and caught by whoever set up the budget.
struct PassAbandoned {};

/// Real drawings take less than one step for each byte of their file.
inline constexpr std::uint64_t BASE_STEPS = 50'000'000, STEPS_PER_FILE_BYTE = 100;

/// Looking for a file in any letter case means reading through its folders.
inline constexpr std::uint64_t STEPS_TO_FIND_FILE = 5000;

/// Limits the work that is done while it lives. Without one there is no limit.
class WorkBudget {
public:
    /// Divides every budget, for builds in which a step takes many times as long.
    static inline std::uint64_t slowdown = 1;

    explicit WorkBudget(std::uint64_t fileSize) {
        spent_ = limit_ = 0;
        allowFor(fileSize);
    }
    ~WorkBudget() { limit_ = UNLIMITED; }
    WorkBudget(const WorkBudget&) = delete;
    WorkBudget& operator=(const WorkBudget&) = delete;

    /// Of several files the largest counts, because one can be referred to under many names.
    void allowFor(std::uint64_t fileSize) {
        limit_ = std::max(limit_, (BASE_STEPS + STEPS_PER_FILE_BYTE * fileSize) / slowdown);
    }

private:
    friend void spendWork(std::uint64_t steps);

    static constexpr std::uint64_t UNLIMITED = UINT64_MAX;
    static inline std::uint64_t spent_ = 0, limit_ = UNLIMITED;
};

inline void spendWork(std::uint64_t steps) {
    WorkBudget::spent_ += steps;
    if (WorkBudget::spent_ > WorkBudget::limit_)
        throw PassAbandoned{};
}

}  // namespace vexal
