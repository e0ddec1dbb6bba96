// Circular and elliptic cylinders. The old-style routines know only the first, so the second does
// its own intersections.
#pragma once

#include "geometry/surfaces/cone_cyl_base.h"

namespace vexal::geometry {

class c_Circle;
class c_Plane;

class c_Cylinder final : public c_ConeCylBase {
public:
    static constexpr std::string_view CLASS_NAME = "c_Cylinder";

    /// A radius below `BasicDistanceTol` becomes 1.
    c_Cylinder(const aPoint& basePoint, const aVector& axis, double radius);

    double getRadius() const { return radius_; }

    c_Line rulingAt(double angle) const override;
    std::ostream& print(std::ostream& out) const override;
    CurveList generateSilhouettes(const aVector& viewDirection) const override;
    CurveList generateIsoCurves(int count) const override;
    OldStyleEntity makeOldStyleEntity() const override;
    aVector normalAt(const aPoint& p) const override;
    std::string_view className() const override { return CLASS_NAME; }
    QuadricCoefficients algebraicCoefficients() const override;

private:
    double radius_;
};

class c_EllCylinder final : public c_ConeCylBase {
public:
    static constexpr std::string_view CLASS_NAME = "c_EllCylinder";

    /// The radii become 2 and 1 when one is below `BasicDistanceTol` or the second is the greater.
    c_EllCylinder(const aPoint& basePoint, const aVector& u, const aVector& axis, double radiusU,
                  double radiusV);

    double getRadiusU() const { return radiusU_; }
    double getRadiusV() const { return radiusV_; }

    /// The section, an ellipse or a circle; nothing for a plane parallel to the axis.
    IntersectionStatus intersect(const c_Plane& plane, OldIntersectionList& list) const;
    IntersectionStatus intersect(const c_Circle& circle, OldIntersectionList& list) const;

    c_Line rulingAt(double angle) const override;
    std::ostream& print(std::ostream& out) const override;
    CurveList generateSilhouettes(const aVector& viewDirection) const override;
    CurveList generateIsoCurves(int count) const override;
    IntersectionStatus intersect(const c_Line& line, OldIntersectionList& list) const override;
    /// The circular cylinder of the mean radius.
    OldStyleEntity makeOldStyleEntity() const override;
    /// Not normalised; zero on the axis.
    aVector normalAt(const aPoint& p) const override;
    std::string_view className() const override { return CLASS_NAME; }
    /// Those of the circular cylinder of the greater radius, with a warning.
    QuadricCoefficients algebraicCoefficients() const override;

private:
    void validateData();
    std::optional<OldEllipse> sectionAbout(const aPoint& center, const aVector& normal) const;

    double radiusU_;
    double radiusV_;
};

}  // namespace vexal::geometry
