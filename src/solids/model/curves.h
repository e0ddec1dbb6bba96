// The curves that edges lie on, each a record's fields turned into a curve of the geometry library.
#pragma once

#include "geometry/curves/conic.h"
#include "geometry/curves/line.h"
#include "geometry/surfaces/plane.h"
#include "solids/model/entity.h"
#include "solids/model/int_cur.h"

namespace vexal::solids {

class acis_Vertex;

/// Without a geometric curve, the questions about points answer false, 0 or the zero vector.
class acis_Curve : public acis_Entity {
public:
    void print(std::ostream& out) const override;

    virtual const c_Curve* getGeomCurve() const = 0;
    virtual double minParam() const = 0;
    virtual double maxParam() const = 0;
    virtual bool isStraight() const { return false; }
    /// The plane that a curve of this kind is known to lie in.
    virtual std::optional<c_Plane> getPlane() const { return std::nullopt; }
    virtual std::optional<c_Plane> fitPlane() const { return getPlane(); }

    bool isClosed() const;
    bool contains(const aPoint& p) const;
    double getParameterOf(const aPoint& p) const;
    virtual std::optional<aPoint> getPointAt(double t) const;
    virtual aVector tangentAt(const aPoint& p) const;
    /// Whether t is met on the way from t0 to t1, which runs with the curve when `sense` is true.
    virtual bool paramInInterval(double t, double t0, double t1, bool sense) const = 0;

protected:
    void readRange(satParser& parser);
    const c_Curve* geometryFor(std::string_view operation) const;

private:
    acis_Interval range_;
};

class acis_Straight final : public acis_Curve {
public:
    static constexpr std::string_view TYPE_NAME = "straight";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;

    const c_Curve* getGeomCurve() const override { return &line_; }
    double minParam() const override { return 0; }
    double maxParam() const override { return 1; }
    bool isStraight() const override { return true; }
    bool paramInInterval(double t, double t0, double t1, bool sense) const override;

private:
    c_Line line_;
};

class acis_Ellipse final : public acis_Curve {
public:
    static constexpr std::string_view TYPE_NAME = "ellipse";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;

    const c_Ellipse& getEllipse() const { return ellipse_; }
    const c_Curve* getGeomCurve() const override { return &ellipse_; }
    double minParam() const override;
    double maxParam() const override;
    std::optional<c_Plane> getPlane() const override;
    bool paramInInterval(double t, double t0, double t1, bool sense) const override;

private:
    c_Ellipse ellipse_;
};

/// A free-form curve, such as the one in which two surfaces meet.
class acis_Intcurve final : public acis_Curve {
public:
    struct DrawRange {
        enum class Kind { Part = 0, Whole = 1, Walk = 2, Nothing = 3 };

        Kind kind;
        double start = 0;
        /// Beyond `maxParam` when the part runs over the seam of a closed curve.
        double end = 0;
    };

    static constexpr std::string_view TYPE_NAME = "intcurve";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;

    const c_NURBSCurve* getGeomCurve() const override;
    double minParam() const override;
    double maxParam() const override;
    std::optional<c_Plane> fitPlane() const override;
    std::optional<aPoint> getPointAt(double t) const override;
    aVector tangentAt(const aPoint& p) const override;
    bool paramInInterval(double t, double t0, double t1, bool sense) const override;

    /// How to draw the curve between two vertices, given in the curve's direction.
    DrawRange getDrawRange(const acis_Vertex* start, const acis_Vertex* end) const;
    /// The points at, and evenly between, the parameters of a curve that is stored as a summary.
    std::vector<aPoint> pointWalk() const;

private:
    std::optional<acis_int_cur::ParameterCurve> getParameterCurve() const;
    /// The curve in space, or else the one in a surface's parameter plane.
    const c_NURBSCurve* parametrisingCurve() const;

    const acis_int_cur* mIntCurve_ = nullptr;
    bool reversed_ = false;
};

/// An edge's curve in the parameter plane of a face's surface.
class acis_PCurve final : public acis_Entity {
public:
    static constexpr std::string_view TYPE_NAME = "pcurve";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
    void print(std::ostream& out) const override;

    const acis_int_cur* getData() const { return data_; }

private:
    const acis_int_cur* data_ = nullptr;
    /// The oldest versions write the data in place, where no other record can share it.
    std::unique_ptr<acis_int_cur> ownData_;
    /// In the parameter plane.
    std::array<double, 2> offset_{};
};

}  // namespace vexal::solids
