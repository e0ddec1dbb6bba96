// A rational Bézier curve over [0, 1]: one span of a NURBS curve, in the form that is easy to
// halve.
#pragma once

#include "geometry/bounding_box.h"
#include "geometry/curves/curve.h"
#include "geometry/work_limit.h"

#include <utility>

namespace vexal::geometry {

/// For one intersection. Curves that run along each other would otherwise be halved into millions
/// of pieces.
inline constexpr Work MAX_INTERSECTION_WORK = 1'000'000;

/// What stands for a curve that is tiny.
enum class EndGameStrategy { Chord = 0, ControlPolygon = 1 };

class c_RatBezierCurve final : public c_Curve {
public:
    static constexpr std::string_view CLASS_NAME = "c_RatBezierCurve";

    c_RatBezierCurve() = default;
    /// Empty with fewer than two points.
    explicit c_RatBezierCurve(std::vector<aHPoint> controlPoints);

    int getDegree() const { return points_.empty() ? 0 : static_cast<int>(points_.size()) - 1; }
    std::span<const aHPoint> getControlPoints() const { return points_; }
    aHPoint getControlPoint(int i) const;

    aHPoint evaluate(double t) const;
    /// The first derivative of the Cartesian curve.
    aVector derivativeAt(double t) const;
    /// The parts before and after t.
    std::pair<c_RatBezierCurve, c_RatBezierCurve> split(double t) const;
    aBoundingBox boundingBox() const;

    /// At most `max` distinct points.
    std::vector<aPoint> intersect(const c_RatBezierCurve& other, std::size_t max) const;
    /// Adds to the points that are known already.
    void intersect(const c_RatBezierCurve& other, std::vector<aPoint>& points,
                   std::size_t max) const;
    /// Adds the crossings of two curves that are tiny. Returns whether there was any.
    bool endGame(const c_RatBezierCurve& other, std::vector<aPoint>& points, std::size_t max,
                 EndGameStrategy strategy = EndGameStrategy::ControlPolygon) const;

    std::ostream& print(std::ostream& out) const override;
    /// With tolerances 2500 times as wide.
    bool contains(const aPoint& p) const override;
    double getParameterOf(const aPoint& p) const override;
    aPoint getPointAt(double t) const override { return evaluate(t).toPoint(); }
    /// Not supported: a message and the zero vector.
    aVector tangentAt(const aPoint& p) const override;
    std::string_view className() const override { return CLASS_NAME; }

private:
    std::vector<aHPoint> points_;
};

}  // namespace vexal::geometry
