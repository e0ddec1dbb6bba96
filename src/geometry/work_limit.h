// A bound on what shapes from a hostile file may cost. Whatever takes time in proportion to a shape
// counts its work here, and whatever repeats such a step asks first whether it may go on. Like the
// tolerances, the count is process-wide.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vexal::geometry {

/// One unit is about what it takes to weigh one control point.
using Work = std::uint64_t;

inline Work workDone = 0;
inline Work workLimit = std::numeric_limits<Work>::max();

inline void countWork(Work units) {
    workDone += units;
}

inline bool isOutOfWork() {
    return workDone >= workLimit;
}

/// Allows so much more work for as long as it lives, but never more than a limit around it does.
class [[nodiscard]] ScopedWorkLimit {
public:
    explicit ScopedWorkLimit(Work units) { workLimit = std::min(saved_, workDone + units); }
    ~ScopedWorkLimit() { workLimit = saved_; }
    ScopedWorkLimit(const ScopedWorkLimit&) = delete;
    ScopedWorkLimit& operator=(const ScopedWorkLimit&) = delete;

private:
    Work saved_ = workLimit;
};

}  // namespace vexal::geometry
