// Circular and elliptic cones, each with both its nappes.
#pragma once

#include "geometry/surfaces/cone_cyl_base.h"

namespace vexal::geometry {

/// What the two cones share: a circular cone is an elliptic one whose factor is 1.
class c_ConeBase : public c_ConeCylBase {
public:
    /// Between the axis and the ruling in the direction u.
    double getHalfAngle() const { return halfAngle_; }

    c_Line rulingAt(double angle) const override;
    CurveList generateSilhouettes(const aVector& viewDirection) const override;
    /// Always a circular cone.
    OldStyleEntity makeOldStyleEntity() const override;
    /// The one ruling through the point, or `count` rulings through the apex.
    CurveList generateIsoCurvesThrough(const aPoint& p, int count) const override;

protected:
    /// A half angle below `BasicAngleTol` becomes π/4, and a vanishing factor 1.
    c_ConeBase(const aPoint& apex, const aVector& u, const aVector& axis, double halfAngle,
               double factor);

    double halfAngle_;
    /// The spread in the direction v, relative to that in the direction u.
    double factor_;

private:
    void validateData();
};

class c_Cone final : public c_ConeBase {
public:
    static constexpr std::string_view CLASS_NAME = "c_Cone";

    c_Cone(const aPoint& apex, const aVector& axis, double halfAngle)
        : c_ConeBase(apex, zeroVector, axis, halfAngle, 1) {}

    std::ostream& print(std::ostream& out) const override;
    CurveList generateIsoCurves(int count) const override;
    /// Points away from the axis.
    aVector normalAt(const aPoint& p) const override;
    std::string_view className() const override { return CLASS_NAME; }
    QuadricCoefficients algebraicCoefficients() const override;
};

class c_EllCone final : public c_ConeBase {
public:
    static constexpr std::string_view CLASS_NAME = "c_EllCone";

    c_EllCone(const aPoint& apex, const aVector& u, const aVector& axis, double halfAngle,
              double factor)
        : c_ConeBase(apex, u, axis, halfAngle, factor) {}

    double getFactor() const { return factor_; }

    std::ostream& print(std::ostream& out) const override;
    CurveList generateIsoCurves(int count) const override;
    OldStyleEntity makeOldStyleEntity() const override;
    /// Points towards the axis.
    aVector normalAt(const aPoint& p) const override;
    std::string_view className() const override { return CLASS_NAME; }
    /// Not supported: a warning and ten zeros.
    QuadricCoefficients algebraicCoefficients() const override;
};

}  // namespace vexal::geometry
