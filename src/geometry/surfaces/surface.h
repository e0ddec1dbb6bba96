// What every surface can be asked: its normals, and the curves on it that a wireframe shows.
#pragma once

#include "geometry/curves/curve.h"

#include <array>

namespace vexal::geometry {

class c_Line;

class c_Surface : public NamedClass {
public:
    /// The curves, two at most, along which the surface turns away from the view.
    virtual CurveList generateSilhouettes(const aVector& /*viewDirection*/) const { return {}; }
    virtual CurveList generateIsoCurves(int /*count*/) const { return {}; }
    /// For the surfaces that the old-style routines cannot stand in for.
    virtual IntersectionStatus intersect(const c_Line& line, OldIntersectionList& list) const;
    virtual OldStyleEntity makeOldStyleEntity() const;
    virtual aVector normalAt(const aPoint& p) const;
    /// Curves on the surface through one of its points; `count` says how many are of use.
    virtual CurveList generateIsoCurvesThrough(const aPoint& /*p*/, int /*count*/) const {
        return {};
    }
};

/// The factors of x², y², z², xy, yz, zx, x, y, z and 1 in a sum that is zero on the surface.
using QuadricCoefficients = std::array<double, 10>;

class c_QuadricSurface : public c_Surface {
public:
    virtual QuadricCoefficients algebraicCoefficients() const = 0;
};

}  // namespace vexal::geometry
