// The sphere, which a wireframe shows as circles of latitude and its outline.
#pragma once

#include "geometry/surfaces/surface.h"

namespace vexal::geometry {

class c_Sphere final : public c_QuadricSurface {
public:
    static constexpr std::string_view CLASS_NAME = "c_Sphere";

    c_Sphere() = default;
    /// A radius below `BasicDistanceTol` becomes 1.
    c_Sphere(const aPoint& center, double radius);

    aPoint getCenter() const { return center_; }
    double getRadius() const { return radius_; }
    /// Negative inside the sphere, positive outside.
    double power(const aPoint& p) const { return p.distanceSquaredTo(center_) - radius_ * radius_; }
    /// `count` circles of latitude about each coordinate axis, by turns x, y and z.
    CurveList generateCircles(int count) const;

    std::ostream& print(std::ostream& out) const override;
    CurveList generateSilhouettes(const aVector& viewDirection) const override;
    OldStyleEntity makeOldStyleEntity() const override { return OldSphere{center_, radius_}; }
    aVector normalAt(const aPoint& p) const override { return (p - center_).getUnitVector(); }
    /// Great circles, at least one.
    CurveList generateIsoCurvesThrough(const aPoint& p, int count) const override;
    std::string_view className() const override { return CLASS_NAME; }
    QuadricCoefficients algebraicCoefficients() const override;

private:
    aPoint center_;
    double radius_ = 1;
};

}  // namespace vexal::geometry
