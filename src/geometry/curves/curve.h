// What every curve can be asked: points, parameters and tangents.
#pragma once

#include "geometry/intersect/old_style.h"
#include "geometry/matrix.h"
#include "geometry/named_class.h"

#include <memory>
#include <vector>

namespace vexal::geometry {

class c_Curve : public NamedClass {
public:
    /// Null, with a message on standard error, for a class that cannot be cloned.
    virtual std::unique_ptr<c_Curve> clone() const;
    virtual bool isClosed() const { return false; }
    virtual bool contains(const aPoint& p) const = 0;
    /// The point is expected on the curve. A failure answers a parameter that is not valid.
    virtual double getParameterOf(const aPoint& p) const = 0;
    virtual aPoint getPointAt(double t) const = 0;
    virtual OldStyleEntity makeOldStyleEntity() const { return {}; }
    /// Whether t is met on the way from t0 to t1, which runs with the curve when `sense` is true.
    virtual bool paramInInterval(double t, double t0, double t1, bool sense) const;
    /// The curve's point at the parameter of `p`; `p` itself when it has none.
    [[nodiscard]] virtual aPoint projectPoint(const aPoint& p) const;
    virtual int reservedOperation() const { return 0; }
    virtual bool isEqual(const c_Curve& other) const { return className() == other.className(); }
    /// A unit vector.
    virtual aVector tangentAt(const aPoint& p) const = 0;
    /// A class that cannot be transformed says so on standard error and stays as it is.
    virtual void transform(const aMatrix4x4& matrix);
    virtual bool isValidParameter(double /*t*/) const { return true; }
};

using CurveList = std::vector<std::unique_ptr<c_Curve>>;

}  // namespace vexal::geometry
