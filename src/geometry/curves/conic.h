// Circles and ellipses. Both are whole closed curves whose parameter is an angle from u towards v;
// an arc is a conic and a range that its user keeps.
#pragma once

#include "geometry/curves/curve.h"

#include <optional>

namespace vexal::geometry {

struct AngleRange {
    double start;
    double end;
};

/// How a conic is to be cut into chords.
struct ConicSampling {
    /// The greatest distance between a chord and its arc.
    double tolerance;
    int maxCount;
    bool clockwise = false;
    /// The whole turn from -π when absent.
    std::optional<AngleRange> range = {};
};

class c_Conic : public c_Curve {
public:
    aPoint getCenter() const { return center_; }
    aVector getU() const { return frame_.u; }
    aVector getV() const { return frame_.v; }
    aVector getNormal() const { return frame_.w; }
    const Frame& getFrame() const { return frame_; }
    double getMajorRadius() const { return majorRadius_; }
    double getMinorRadius() const { return minorRadius_; }

    bool isInPlane(const aPoint& p) const;
    std::vector<aPoint> tessellate(const ConicSampling& sampling) const;

    bool isClosed() const override { return true; }
    /// In (-π, π].
    double getParameterOf(const aPoint& p) const override;
    aPoint getPointAt(double t) const override;
    /// Moves the centre and the axes; the radii stay.
    void transform(const aMatrix4x4& matrix) override;

protected:
    c_Conic(const aPoint& center, const Frame& frame, double majorRadius, double minorRadius)
        : center_(center), frame_(frame), majorRadius_(majorRadius), minorRadius_(minorRadius) {}

    aPoint center_;
    Frame frame_;
    double majorRadius_;
    double minorRadius_;
};

class c_Circle final : public c_Conic {
public:
    static constexpr std::string_view CLASS_NAME = "c_Circle";

    /// A radius below `BasicDistanceTol` becomes 1.
    c_Circle(const aPoint& center, const aVector& u, const aVector& normal, double radius);
    c_Circle(const aPoint& center, const aVector& normal, double radius)
        : c_Circle(center, zeroVector, normal, radius) {}

    double getRadius() const { return majorRadius_; }

    std::ostream& print(std::ostream& out) const override;
    bool contains(const aPoint& p) const override;
    OldStyleEntity makeOldStyleEntity() const override;
    bool paramInInterval(double t, double t0, double t1, bool sense) const override;
    [[nodiscard]] aPoint projectPoint(const aPoint& p) const override;
    bool isEqual(const c_Curve& other) const override;
    aVector tangentAt(const aPoint& p) const override;
    std::string_view className() const override { return CLASS_NAME; }
};

class c_Ellipse final : public c_Conic {
public:
    static constexpr std::string_view CLASS_NAME = "c_Ellipse";

    c_Ellipse();
    /// Of a circle, or a copy of an ellipse.
    explicit c_Ellipse(const c_Conic& conic) : c_Conic(conic) {}
    /// Radii below `BasicDistanceTol` become 1.5 and 1. When b is the greater, the axes change
    /// places and the normal turns over.
    c_Ellipse(const aPoint& center, const aVector& u, const aVector& normal, double a, double b);

    std::array<aPoint, 2> getFoci() const;
    aVector tangentAtParam(double t) const;

    std::ostream& print(std::ostream& out) const override;
    std::unique_ptr<c_Curve> clone() const override;
    bool contains(const aPoint& p) const override;
    OldStyleEntity makeOldStyleEntity() const override;
    bool paramInInterval(double t, double t0, double t1, bool sense) const override;
    bool isEqual(const c_Curve& other) const override;
    aVector tangentAt(const aPoint& p) const override;
    std::string_view className() const override { return CLASS_NAME; }
};

/// Null unless the curve is a circle or an ellipse.
const c_Conic* asConic(const c_Curve& curve);

}  // namespace vexal::geometry
