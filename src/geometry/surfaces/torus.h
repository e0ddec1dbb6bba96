// The torus, which a wireframe shows as two families of circles. The angle phi goes about the axis,
// the angle theta about the tube.
#pragma once

#include "geometry/curves/conic.h"
#include "geometry/surfaces/surface.h"

namespace vexal::geometry {

class c_Torus final : public c_Surface {
public:
    static constexpr std::string_view CLASS_NAME = "c_Torus";

    enum class Kind { Doughnut, Apple, Lemon };

    c_Torus() = default;
    /// A negative major radius makes a lemon; a negative minor radius turns the torus inside out.
    c_Torus(const aPoint& center, const aVector& u, const aVector& axis, double majorRadius,
            double minorRadius);

    aPoint getCenter() const { return center_; }
    aVector getU() const { return frame_.u; }
    aVector getV() const { return frame_.v; }
    aVector getAxis() const { return frame_.w; }
    double getMajorRadius() const { return majorRadius_; }
    double getMinorRadius() const { return minorRadius_; }
    Kind getKind() const { return kind_; }
    bool hasInfiniteVolume() const { return infiniteVolume_; }

    /// Where a tube that is wider than its ring reaches the axis; π for any other.
    double maxTheta() const;
    /// The circle of latitude, kept short of `maxTheta`.
    c_Circle majorCircle(double theta) const;
    c_Circle meridianCircle(double phi) const;
    /// `count` circles of latitude and as many meridians, by turns.
    CurveList generateCircles(int count) const;

    /// Tori are not intersected: the list is emptied and nothing is computed.
    IntersectionStatus intersect(const c_Circle& circle, OldIntersectionList& list) const;
    IntersectionStatus intersect(const c_Line& line, OldIntersectionList& list) const override;

    std::ostream& print(std::ostream& out) const override;
    aVector normalAt(const aPoint& p) const override;
    /// Always two: the circle of latitude, then the meridian.
    CurveList generateIsoCurvesThrough(const aPoint& p, int count) const override;
    std::string_view className() const override { return CLASS_NAME; }

private:
    bool reachesAxis() const;
    aPoint spinePointNear(const aPoint& p) const;

    aPoint center_;
    Frame frame_;
    double majorRadius_ = 2;
    double minorRadius_ = 1;
    bool infiniteVolume_ = false;
    Kind kind_ = Kind::Doughnut;
};

}  // namespace vexal::geometry
