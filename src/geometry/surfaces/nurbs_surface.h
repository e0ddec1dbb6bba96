// The rational B-spline surface, which stands for every free-form face.
#pragma once

#include "geometry/curves/nurbs_curve.h"
#include "geometry/surfaces/surface.h"

namespace vexal::geometry {

struct SurfaceParameters {
    double u = 0;
    double v = 0;
};

/// How the search for the parameters of a point ended.
struct SurfaceInversion {
    enum class Code {
        Coincident = 0,
        NoBasis = -1,
        AtFootPoint = -2,
        Settled = -3,
        Singular = -4,
        NoConvergence = -5,
    };

    Code code;
    SurfaceParameters at = {};
};

class c_NURBSSurface final : public c_Surface {
public:
    static constexpr std::string_view CLASS_NAME = "c_NURBSSurface";

    /// The point (i, j) of the net is at i + j·countU. The surface is empty when counts, net and
    /// knots do not fit together, or when a number is not finite.
    c_NURBSSurface(std::span<const sFloatHPoint> controlNet, int countU, int countV,
                   std::span<const float> knotsU, std::span<const float> knotsV);

    bool isEmpty() const { return controlNet_.empty(); }
    const c_BSplineBasisFcns& getBasisU() const { return basisU_; }
    const c_BSplineBasisFcns& getBasisV() const { return basisV_; }
    bool isClosedU() const;
    bool isClosedV() const;

    /// (0, 0, 0, 1) outside the domain.
    aHPoint getHPointAt(double u, double v) const;
    aPoint getPointAt(double u, double v) const { return getHPointAt(u, v).toPoint(); }
    /// Entry [k][l] is differentiated k times by u and l times by v, for k + l up to a `count` of 1
    /// or 2.
    using Derivatives = std::array<std::array<aVector, 3>, 3>;
    std::optional<Derivatives> getDerivativesAt(double u, double v, int count) const;

    /// A curve along v.
    c_NURBSCurve isoCurveAtU(double u) const;
    /// A curve along u.
    c_NURBSCurve isoCurveAtV(double v) const;

    /// Of the nearest point of the surface; outside the domain when that cannot be found.
    SurfaceParameters getParametersOf(const aPoint& p) const;
    /// A Newton search from the nearest point of a grid of `effort` by `effort`.
    SurfaceInversion try_getParameterOf(const aPoint& p, int effort) const;

    std::ostream& print(std::ostream& out) const override;
    /// `count` curves at fixed u, then as many at fixed v.
    CurveList generateIsoCurves(int count) const override;
    aVector normalAt(const aPoint& p) const override;
    CurveList generateIsoCurvesThrough(const aPoint& p, int count) const override;
    std::string_view className() const override { return CLASS_NAME; }

private:
    const sFloatHPoint& controlPoint(int i, int j) const;
    aHPoint blend(int spanU, const BasisValues& alongU, int spanV, const BasisValues& alongV) const;
    SurfaceParameters nearestGridPoint(const aPoint& p, int effort) const;

    std::vector<sFloatHPoint> controlNet_;
    int countU_ = 0;
    int countV_ = 0;
    c_BSplineBasisFcns basisU_;
    c_BSplineBasisFcns basisV_;
    mutable std::optional<bool> closedU_;
    mutable std::optional<bool> closedV_;
};

}  // namespace vexal::geometry
