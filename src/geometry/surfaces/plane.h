// The unbounded plane. It has no iso-curves and no silhouettes: its edges show all of a flat face.
#pragma once

#include "geometry/surfaces/surface.h"

namespace vexal::geometry {

class c_Plane final : public c_Surface {
public:
    static constexpr std::string_view CLASS_NAME = "c_Plane";

    c_Plane() = default;
    /// A zero normal becomes the z axis.
    c_Plane(const aPoint& point, const aVector& normal);
    c_Plane(const aPoint& p0, const aPoint& p1, const aPoint& p2)
        : c_Plane(p0, cross(p1 - p0, p2 - p0)) {}

    aPoint getPoint() const { return plane_.point; }
    aVector getNormal() const { return plane_.normal; }
    double signedDistance(const aPoint& p) const { return plane_.signedDistance(p); }

    std::ostream& print(std::ostream& out) const override;
    OldStyleEntity makeOldStyleEntity() const override { return plane_; }
    aVector normalAt(const aPoint&) const override { return plane_.normal; }
    std::string_view className() const override { return CLASS_NAME; }

private:
    void validateData();

    OldPlane plane_{originPoint, zAxis};
};

}  // namespace vexal::geometry
