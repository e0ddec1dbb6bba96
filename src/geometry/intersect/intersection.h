// The one way in to intersecting two curves, a curve and a surface, or two planes. It picks the
// routine by the class names of its operands.
#pragma once

#include "geometry/intersect/old_style.h"

#include <optional>

namespace vexal::geometry {

class c_Curve;
class c_Line;
class c_Surface;

class c_IntersectionResult {
public:
    c_IntersectionResult(const c_Curve& a, const c_Curve& b);
    c_IntersectionResult(const c_Curve& curve, const c_Surface& surface);
    /// Only planes are supported.
    c_IntersectionResult(const c_Surface& a, const c_Surface& b);

    IntersectionStatus status() const { return status_; }
    bool isComputed() const { return status_ == IntersectionStatus::Computed; }
    /// A computed result with an empty list counts one item, of the kind `Empty`.
    int numberOfItems() const;
    /// The items that are points; none unless the result is computed.
    std::vector<aPoint> points() const;

private:
    friend class c_IntersectionItem;

    OldIntersectionList list_;
    IntersectionStatus status_;
};

enum class IntersectionKind {
    None = 0,
    /// Computed, with nothing isolated: one operand lies in the other.
    Empty = 1,
    Point = 2,
    /// A line, a circle or an ellipse.
    Curve = 3,
};

/// A view of one item, valid for as long as the result is.
class c_IntersectionItem {
public:
    c_IntersectionItem(const c_IntersectionResult& result, int index);
    c_IntersectionItem(c_IntersectionResult&&, int) = delete;

    IntersectionKind kind() const;
    std::optional<aPoint> getPoint() const;
    std::optional<c_Line> getLine() const;

private:
    const OldStyleEntity* geometry_ = nullptr;
    bool empty_ = false;
};

}  // namespace vexal::geometry
