// What cones and cylinders share: a frame about an axis, and a straight ruling for each angle from
// u towards v. Their iso-curves and silhouettes are all rulings, unbounded until a face cuts them.
#pragma once

#include "geometry/curves/line.h"
#include "geometry/surfaces/surface.h"

namespace vexal::geometry {

class c_ConeCylBase : public c_QuadricSurface {
public:
    /// The apex of a cone; a point on the axis of a cylinder.
    aPoint getBasePoint() const { return basePoint_; }
    aVector getU() const { return frame_.u; }
    aVector getV() const { return frame_.v; }
    aVector getAxis() const { return frame_.w; }

    virtual c_Line rulingAt(double angle) const = 0;

protected:
    c_ConeCylBase(const aPoint& basePoint, const aVector& u, const aVector& axis)
        : basePoint_(basePoint), frame_(makeOrthonormalFrame(u, axis)) {}

    /// Evenly spread over one turn.
    CurveList rulings(int count, double firstAngle) const;
    /// The rulings at the angles t with a·cos t + b·sin t = c.
    CurveList rulingsWhere(double a, double b, double c) const;
    /// The part of the way from the base point to `p` that is square to the axis.
    aVector radialPart(const aPoint& p) const { return frame_.w.decompose(p - basePoint_).rest; }
    /// Of k·|d|² - (d·axis)² = constant, where d is the way from the base point.
    QuadricCoefficients coefficientsAboutAxis(double k, double constant) const;

    aPoint basePoint_;
    Frame frame_;
};

}  // namespace vexal::geometry
