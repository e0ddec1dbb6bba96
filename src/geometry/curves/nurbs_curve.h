// The rational B-spline curve: the free-form edges of solids, the iso-curves of free-form faces and
// the exact form in which every arc is drawn.
#pragma once

#include "geometry/bounding_box.h"
#include "geometry/curves/bezier.h"
#include "geometry/curves/bspline_basis.h"
#include "geometry/curves/curve.h"

#include <optional>

namespace vexal::geometry {

class aGLDevice;
class c_Conic;
class c_Line;
class c_Plane;
class c_Sphere;

/// How far from a plane the control points of a planar curve may lie. `intersectConic` scales it to
/// its conic.
inline double nurbsPlanarTol = Tolerances{}.distance;

/// How the search for the parameter of a point ended.
struct CurveInversion {
    enum class Code {
        Coincident = 0,
        NoBasis = -1,
        NoTangent = -2,
        AtFootPoint = -3,
        Singular = -4,
        Settled = -5,
        NoConvergence = -6,
    };

    Code code;
    double t = 0;
};

class c_NURBSCurve : public c_Curve {
public:
    static constexpr std::string_view CLASS_NAME = "c_NURBSCurve";

    c_NURBSCurve() = default;
    /// The order is the number of knots less that of the points. The curve is empty when the two
    /// make no basis, or when a number is not finite.
    c_NURBSCurve(std::span<const sFloatHPoint> controlPoints, std::span<const float> knots);
    /// The straight segment, over [0, 1].
    c_NURBSCurve(const aPoint& a, const aPoint& b);
    explicit c_NURBSCurve(const c_RatBezierCurve& bezier);
    /// The same shape with one more knot.
    c_NURBSCurve(const c_NURBSCurve& source, float u);

    bool isEmpty() const { return basis_.isEmpty(); }
    const c_BSplineBasisFcns& getBasis() const { return basis_; }
    std::optional<aPoint> getControlPoint(int i) const;
    std::span<const sFloatHPoint> getControlPoints() const { return controlPoints_; }
    int getNumberCtlPts() const { return static_cast<int>(controlPoints_.size()); }
    std::span<const float> getKnots() const { return basis_.getKnots(); }
    int getNumberOfKnots() const { return basis_.getNumberOfKnots(); }
    int getOrder() const { return basis_.getOrder(); }
    double minParam() const { return basis_.minParam(); }
    double maxParam() const { return basis_.maxParam(); }
    int numberOfSpans() const { return isEmpty() ? 0 : getNumberCtlPts() - getOrder() + 1; }

    /// (0, 0, 0, 1) outside the domain.
    aHPoint getHPointAt(double t) const;
    /// The position and its first `count` derivatives, for a count of 1 to 4.
    using Derivatives = std::array<aVector, MAX_DERIVATIVE + 1>;
    std::optional<Derivatives> derivatives(double t, int count) const;
    /// The zero vector where the curve stands still.
    aVector tangentAt(double t) const;
    /// A Newton search from the nearest of `effort` + 1 samples.
    CurveInversion try_getParameterOf(const aPoint& p, int effort) const;

    aBoundingBox boundingBox() const;
    /// Of the span from knot i to knot i + 1.
    aBoundingBox spanBoundingBox(int i) const;
    /// Nothing for a span shorter than `BasicAngleTol`.
    std::optional<c_RatBezierCurve> getBezierSegment(int i) const;
    /// The plane that holds every control point, within `nurbsPlanarTol`, if there is one.
    std::optional<c_Plane> isPlanar() const;

    /// At most `max` distinct points.
    std::vector<aPoint> intersect(const c_NURBSCurve& other, std::size_t max) const;
    IntersectionStatus intersectLine(const c_Line& line, OldIntersectionList& list) const;
    IntersectionStatus intersectConic(const c_Conic& conic, OldIntersectionList& list) const;
    /// A conic in the curve's own plane is not intersected.
    IntersectionStatus coplanarIntersect(const c_Conic& conic, OldIntersectionList& list) const;
    std::vector<aPoint> intersectPlane(const c_Plane& plane) const;
    std::vector<aPoint> intersectSphere(const c_Sphere& sphere) const;

    std::ostream& print(std::ostream& out) const override;
    std::unique_ptr<c_Curve> clone() const override;
    bool isClosed() const override;
    bool contains(const aPoint& p) const override;
    double getParameterOf(const aPoint& p) const override;
    aPoint getPointAt(double t) const override { return getHPointAt(t).toPoint(); }
    bool paramInInterval(double t, double t0, double t1, bool sense) const override;
    /// No two NURBS curves count as equal.
    bool isEqual(const c_Curve&) const override { return false; }
    aVector tangentAt(const aPoint& p) const override { return tangentAt(getParameterOf(p)); }
    void transform(const aMatrix4x4& matrix) override;
    std::string_view className() const override { return CLASS_NAME; }
    bool isValidParameter(double t) const override { return !isEmpty() && basis_.inDomain(t); }

protected:
    /// Makes room for a curve whose points and knots, all 0 so far, a derived class fills in.
    void specifyNCtlPtsAndOrder(int count, int order);
    /// Leaves the curve empty unless it has a basis and all its points are finite.
    void discardIfUnsound();

    c_BSplineBasisFcns basis_;
    std::vector<sFloatHPoint> controlPoints_;

private:
    void allocateArrays(int count, int order);
    std::span<const sFloatHPoint> pointsOfSpan(int span) const;
};

/// Draws the curve as one strip, as finely as the device's `samplesPerSpan` asks.
void tessellateNURBSCurve(aGLDevice& device, const c_NURBSCurve& curve);

}  // namespace vexal::geometry
