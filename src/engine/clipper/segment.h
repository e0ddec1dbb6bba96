// All the arithmetic of the clipper: where a segment is at a height, and how two of them meet.
#pragma once

#include "math/points.h"

#include <algorithm>

namespace vexal::clipper {

/// Never horizontal: `bottom` lies below `top`.
struct Segment {
    Point2d bottom, top;

    /// Measured from the nearer end, so that both ends are exact and a very distant one does not
    /// cost the other its precision.
    double xAt(double y) const {
        const Point2d from = y - bottom.y <= top.y - y ? bottom : top;
        return from.x + (y - from.y) * (top.x - bottom.x) / (top.y - bottom.y);
    }

    bool isSteeperThan(const Segment& other) const {
        const Point2d own = top - bottom, others = other.top - other.bottom;
        return std::abs(own.x) * others.y < std::abs(others.x) * own.y;
    }
};

/// How segment `a` stands to segment `b` over the heights that they share.
///
/// The answers depend on the pair alone and mirror exactly when the two are exchanged. Rounding may
/// thus misplace a crossing slightly, but can never make two segments trade places back and forth.
class Encounter {
public:
    Encounter(const Segment& a, const Segment& b)
        : low_(std::max(a.bottom.y, b.bottom.y)), high_(std::min(a.top.y, b.top.y)),
          lowLead_(a.xAt(low_) - b.xAt(low_)), highLead_(a.xAt(high_) - b.xAt(high_)) {}

    bool coincide() const { return lowLead_ == 0 && highLead_ == 0; }

    bool cross() const {
        return (lowLead_ < 0 && highLead_ > 0) || (lowLead_ > 0 && highLead_ < 0);
    }

    /// Only for segments that cross.
    double crossingY() const {
        const double below = std::abs(lowLead_), above = std::abs(highLead_);
        const double distance = (high_ - low_) * std::min(below, above) / (below + above);
        return std::clamp(below <= above ? low_ + distance : high_ - distance, low_, high_);
    }

    /// Whether `a` is to the right of `b` just above `y`.
    bool isReversedAt(double y) const {
        if (!cross())
            return lowLead_ > 0 || highLead_ > 0;
        return (y < crossingY() ? lowLead_ : highLead_) > 0;
    }

private:
    double low_, high_;
    double lowLead_, highLead_;  ///< How far `a` is to the right of `b` at those two heights.
};

}  // namespace vexal::clipper
