// The surfaces that faces lie on, each a record's fields turned into a surface of the geometry
// library.
#pragma once

#include "geometry/surfaces/plane.h"
#include "geometry/surfaces/sphere.h"
#include "geometry/surfaces/torus.h"
#include "solids/model/entity.h"
#include "solids/model/spl_sur.h"

namespace vexal::solids {

class acis_Surface : public acis_Entity {
public:
    void print(std::ostream& out) const override;

    virtual const c_Surface* getGeomSurface() const = 0;
    virtual const c_NURBSSurface* getNURBSSurface() const { return nullptr; }
    virtual const Revolution* getRevolution() const { return nullptr; }
    bool isRotSur() const { return getRevolution() != nullptr; }

    /// Only a NURBS surface has a point for each pair of parameters.
    std::optional<aPoint> getPointAt(double u, double v) const;
    virtual aVector normalAt(const aPoint& p) const;

    Sense sense() const { return sense_; }
    const acis_Interval& uRange() const { return uRange_; }
    const acis_Interval& vRange() const { return vRange_; }

protected:
    /// The fields that end every surface.
    void readSenseAndIntervals(satParser& parser);
    void readIntervals(satParser& parser);

private:
    Sense sense_ = Sense::Unread;
    acis_Interval uRange_;
    acis_Interval vRange_;
};

class acis_Plane final : public acis_Surface {
public:
    static constexpr std::string_view TYPE_NAME = "plane";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
    const c_Surface* getGeomSurface() const override { return &plane_; }

private:
    c_Plane plane_;
};

/// A cone or a cylinder, circular or elliptic; or a cone so flat that it is a plane.
class acis_Cone final : public acis_Surface {
public:
    static constexpr std::string_view TYPE_NAME = "cone";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
    const c_Surface* getGeomSurface() const override { return surface_.get(); }

private:
    std::unique_ptr<c_Surface> surface_;
};

class acis_Sphere final : public acis_Surface {
public:
    static constexpr std::string_view TYPE_NAME = "sphere";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
    const c_Surface* getGeomSurface() const override { return &sphere_; }
    aVector normalAt(const aPoint& p) const override;

private:
    c_Sphere sphere_;
    /// Stored as a negative radius.
    bool hollow_ = false;
};

class acis_Torus final : public acis_Surface {
public:
    static constexpr std::string_view TYPE_NAME = "torus";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;
    const c_Surface* getGeomSurface() const override { return &torus_; }

private:
    c_Torus torus_;
};

class acis_Spline final : public acis_Surface {
public:
    static constexpr std::string_view TYPE_NAME = "spline";
    std::string_view getTypeName() const override { return TYPE_NAME; }
    void readData(satParser& parser) override;

    const c_Surface* getGeomSurface() const override { return getNURBSSurface(); }
    const c_NURBSSurface* getNURBSSurface() const override;
    const Revolution* getRevolution() const override;
    aVector normalAt(const aPoint& p) const override;

private:
    const acis_spl_sur* data_ = nullptr;
};

}  // namespace vexal::solids
