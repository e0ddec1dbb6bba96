// The infinite straight line, and the crossing of two segments.
#pragma once

#include "geometry/curves/curve.h"

#include <optional>

namespace vexal::geometry {

class c_Line final : public c_Curve {
public:
    static constexpr std::string_view CLASS_NAME = "c_Line";

    c_Line() = default;
    /// A zero direction becomes the z axis.
    c_Line(const aPoint& basePoint, const aVector& direction);

    aPoint getBasePoint() const { return line_.point; }
    aVector getDirection() const { return line_.direction; }
    aPoint closestPoint(const aPoint& p) const { return line_.closestPoint(p); }

    std::ostream& print(std::ostream& out) const override;
    bool contains(const aPoint& p) const override;
    double getParameterOf(const aPoint& p) const override;
    aPoint getPointAt(double t) const override { return line_.at(t); }
    OldStyleEntity makeOldStyleEntity() const override { return line_; }
    bool isEqual(const c_Curve& other) const override;
    aVector tangentAt(const aPoint&) const override { return line_.direction; }
    std::string_view className() const override { return CLASS_NAME; }

private:
    OldLine line_{originPoint, zAxis};
};

struct Segment {
    aPoint start;
    aPoint end;
};

/// Where two segments cross. `leniency` multiplies the tolerance by which they lie in one plane.
std::optional<aPoint> segmentsIntersect(const Segment& a, const Segment& b, double leniency = 1);

}  // namespace vexal::geometry
