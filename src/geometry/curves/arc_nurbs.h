// Arcs of circles and ellipses as exact rational quadratic B-splines over [0, 1], so that they are
// drawn and intersected like any other NURBS curve.
#pragma once

#include "geometry/curves/conic.h"
#include "geometry/curves/nurbs_curve.h"

namespace vexal::geometry {

class c_ConicNURBSCurve : public c_NURBSCurve {};

class c_ArcNURBSCurve final : public c_ConicNURBSCurve {
public:
    static constexpr double NO_PARAMETER = -1;

    /// The end is raised by whole turns until it is past the start, and the arc is one turn at
    /// most. The curve is empty when a number is not finite.
    c_ArcNURBSCurve(const c_Conic& conic, double start, double end);

    double getParameterOf(const aPoint& p) const override;
    void transform(const aMatrix4x4& matrix) override;

private:
    void setSweep(double end);
    void computeControlPoints();
    void setKnots();

    c_Ellipse conic_;
    double startAngle_;
    double spanAngle_ = 0;
    int spanCount_ = 0;
};

/// The parameter of a point that lies on one rational quadratic span, whose plane has the normal.
double invertRationalQuadratic(const aPoint& p, std::span<const sFloatHPoint, 3> controlPoints,
                               const aVector& normal);

}  // namespace vexal::geometry
