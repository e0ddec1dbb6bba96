/*
 * Turns the fields of plane, cone, sphere, torus and spline records into surfaces of the geometry
 * library, and answers questions about points and normals on them. Each readData reads its own
 * fields in stored order and then the closing sense and ranges through the base class. A spline is
 * different: its shape lives in a separate acis_spl_sur, to which it passes the queries on. Until
 * a record is read, a cone and a spline have no surface and return null.
 */
#include "solids/model/surfaces.h"

#include "geometry/surfaces/cone.h"
#include "geometry/surfaces/cylinder.h"
#include "solids/sat/parser.h"

namespace vexal::solids {
namespace {

/// A sine or cosine of the half angle that counts as zero.
constexpr double DEGENERATE_CONE = 0.006;

/// The share of its major radius by which the radii of a circular base may differ.
constexpr double CIRCULAR_BASE = 0.001;

std::unique_ptr<c_Surface> makeConeSurface(const c_Ellipse& base, double sine, double cosine) {
    const aPoint center = base.getCenter();
    const aVector axis = base.getNormal();
    const double a = base.getMajorRadius();
    const double b = base.getMinorRadius();
    // With a = 10 the radii may differ by 0.01, so b = 9.995 still counts as circular and b = 9.9
    // does not.
    const bool elliptic = std::abs(a - b) > CIRCULAR_BASE * a;

    // Both degenerate cases have to be ruled out before the apex is computed: a sine near zero
    // would send it off towards infinity, and a cosine near zero means a cone opened out flat.
    if (std::abs(cosine) < DEGENERATE_CONE)
        return std::make_unique<c_Plane>(center, axis);
    if (std::abs(sine) < DEGENERATE_CONE) {
        if (elliptic)
            return std::make_unique<c_EllCylinder>(center, base.getU(), axis, a, b);
        return std::make_unique<c_Cylinder>(center, axis, a);
    }
    // For a = 2, sine 0.6 and cosine 0.8 the apex lies 2 * 0.8 / 0.6 = 2.67 from the center,
    // against the axis. If sine and cosine differ in sign, it lies on the other side. The half
    // angle below drops the signs, so the apex alone carries that information.
    const aPoint apex = center - (a * cosine / sine) * axis;
    const double halfAngle = std::atan2(std::abs(sine), std::abs(cosine));
    if (elliptic)
        return std::make_unique<c_EllCone>(apex, base.getU(), axis, halfAngle, b / a);
    return std::make_unique<c_Cone>(apex, axis, halfAngle);
}

}  // namespace

void acis_Surface::print(std::ostream& out) const {
    acis_Entity::print(out);
    if (const c_Surface* surface = getGeomSurface())
        out << ' ' << *surface;
    uRange_.print(out);
    vRange_.print(out);
}

std::optional<aPoint> acis_Surface::getPointAt(double u, double v) const {
    const c_NURBSSurface* surface = getNURBSSurface();
    if (!surface)
        return std::nullopt;
    // A curve along the surface's border strays over it by rounding.
    return surface->getPointAt(surface->getBasisU().clampToDomain(u),
                               surface->getBasisV().clampToDomain(v));
}

aVector acis_Surface::normalAt(const aPoint& p) const {
    return getGeomSurface() ? getGeomSurface()->normalAt(p) : zeroVector;
}

void acis_Surface::readSenseAndIntervals(satParser& parser) {
    sense_ = readSense(parser);
    readIntervals(parser);
}

void acis_Surface::readIntervals(satParser& parser) {
    // Older text has no ranges, and both keep their initial state.
    if (parser.version() < 106)
        return;
    uRange_ = acis_Interval::read(parser);
    vRange_ = acis_Interval::read(parser);
}

void acis_Plane::readData(satParser& parser) {
    const aPoint root = readPoint(parser);
    plane_ = c_Plane(root, readVector(parser));
    parser.skipDoubles(3);  // u direction
    readSenseAndIntervals(parser);
}

void acis_Cone::readData(satParser& parser) {
    // The record starts with the fields of an ellipse, so a temporary acis_Ellipse reads them.
    acis_Ellipse base;
    base.readData(parser);
    const double sine = parser.readDouble(0);
    const double cosine = parser.readDouble(1);
    if (parser.version() >= 400)
        parser.skipDoubles(1);  // u scale
    readSenseAndIntervals(parser);
    surface_ = makeConeSurface(base.getEllipse(), sine, cosine);
}

void acis_Sphere::readData(satParser& parser) {
    const aPoint center = readPoint(parser);
    const double radius = parser.readDouble();
    // A radius of -5 becomes a sphere of radius 5 with hollow_ set. The geometry is the same
    // either way; only normalAt of this class turns the normal round, not the surface from
    // getGeomSurface.
    sphere_ = c_Sphere(center, std::abs(radius));
    hollow_ = radius < 0;
    parser.skipDoubles(6);  // u direction, pole direction
    readSenseAndIntervals(parser);
}

aVector acis_Sphere::normalAt(const aPoint& p) const {
    return hollow_ ? -sphere_.normalAt(p) : sphere_.normalAt(p);
}

void acis_Torus::readData(satParser& parser) {
    const aPoint center = readPoint(parser);
    const aVector axis = readVector(parser);
    const double majorRadius = parser.readDouble(2);
    const double minorRadius = parser.readDouble(1);
    // The vector read here follows the radii in the text although it is passed before the axis,
    // which is why the other fields are read into variables first.
    torus_ = c_Torus(center, readVector(parser), axis, majorRadius, minorRadius);
    readSenseAndIntervals(parser);
}

void acis_Spline::readData(satParser& parser) {
    // The sense is passed over and not kept, so sense() stays Unread for a spline, and only the
    // ranges are read below.
    parser.skipTokens(1);  // sense
    // A subtype of another class gives null, which the getters below check for. The object is not
    // owned here.
    data_ = dynamic_cast<const acis_spl_sur*>(parser.readSubtype());
    readIntervals(parser);
}

const c_NURBSSurface* acis_Spline::getNURBSSurface() const {
    return data_ ? data_->getNURBSSurface() : nullptr;
}

const Revolution* acis_Spline::getRevolution() const {
    return data_ ? data_->getRevolution() : nullptr;
}

aVector acis_Spline::normalAt(const aPoint& p) const {
    return data_ ? data_->normalAt(p) : zeroVector;
}

}  // namespace vexal::solids
