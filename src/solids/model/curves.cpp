/*
 * Turns curve records into curves of the geometry library and answers questions about them by
 * parameter or by point. Most shared questions go through getGeomCurve. A free-form curve may lack
 * a curve in space and have only one in the parameter plane of a surface; getPointAt then maps the
 * parameter to u and v, and these to a point. getDrawRange decides how much of a free-form curve
 * lies between two vertices, and pointWalk lists points for the case it calls Walk.
 */
#include "solids/model/curves.h"

#include "geometry/angles.h"
#include "geometry/printing.h"
#include "solids/model/topology.h"
#include "solids/sat/parser.h"

namespace vexal::solids {
namespace {

/// The limits of a curve that has no parameters: an empty range.
constexpr double NO_PARAMETER = 999999;

// Each stop is followed by 10 points before the next one, so 3 stops give 11 + 11 + 1 = 23 points.
constexpr int WALK_STEPS_PER_INTERVAL = 11;

/// A closed curve goes on past its seam.
aPoint pointWithinDomain(const c_NURBSCurve& curve, double t) {
    // On a closed curve over 0 to 10, 12 becomes 2. One period at most is taken off, and whatever
    // is still outside, or below the start, is clamped to the nearer end.
    if (t > curve.maxParam() && curve.isClosed())
        t -= curve.maxParam() - curve.minParam();
    return curve.getPointAt(curve.getBasis().clampToDomain(t));
}

/// The parameter of a vertex that is at neither end of the curve.
std::optional<double> innerParameter(const c_NURBSCurve& curve, const acis_Vertex* vertex) {
    if (!vertex)
        return std::nullopt;
    const aPoint p = vertex->getPoint();
    // The ends are left to the caller, which puts in the exact limits. On a closed curve both ends
    // are one point, so a parameter sought there could not tell start from finish.
    if (p.isCoincident(curve.getPointAt(curve.minParam())) ||
        p.isCoincident(curve.getPointAt(curve.maxParam())))
        return std::nullopt;
    const double t = curve.getParameterOf(p);
    return curve.isValidParameter(t) ? std::optional(t) : std::nullopt;
}

}  // namespace

void acis_Curve::print(std::ostream& out) const {
    acis_Entity::print(out);
    if (const c_Curve* curve = getGeomCurve())
        out << ' ' << *curve;
    range_.print(out);
}

/// Only a free-form curve can be without geometry.
const c_Curve* acis_Curve::geometryFor(std::string_view operation) const {
    const c_Curve* curve = getGeomCurve();
    if (!curve)
        reportWarning({"acis_Intcurve::", operation, " has no mIntCurve"});
    return curve;
}

bool acis_Curve::isClosed() const {
    const c_Curve* curve = geometryFor("isClosed");
    return curve && curve->isClosed();
}

bool acis_Curve::contains(const aPoint& p) const {
    const c_Curve* curve = geometryFor("contains");
    return curve && curve->contains(p);
}

double acis_Curve::getParameterOf(const aPoint& p) const {
    const c_Curve* curve = geometryFor("getParameterOf");
    return curve ? curve->getParameterOf(p) : 0;
}

std::optional<aPoint> acis_Curve::getPointAt(double t) const {
    const c_Curve* curve = geometryFor("getPointAt");
    return curve ? std::optional(curve->getPointAt(t)) : std::nullopt;
}

aVector acis_Curve::tangentAt(const aPoint& p) const {
    const c_Curve* curve = geometryFor("tangentAt");
    return curve ? curve->tangentAt(p) : zeroVector;
}

void acis_Curve::readRange(satParser& parser) {
    // Older text has no range, and reading one would swallow the fields that follow. Here range_
    // is only kept for print; minParam and maxParam do not use it.
    if (parser.version() >= 106)
        range_ = acis_Interval::read(parser);
}

void acis_Straight::readData(satParser& parser) {
    const aPoint root = readPoint(parser);
    line_ = c_Line(root, readVector(parser));
    readRange(parser);
}

bool acis_Straight::paramInInterval(double t, double t0, double t1, bool sense) const {
    // Against the curve, the way from 0.8 to 0.2 covers the same parameters as 0.2 to 0.8, so the
    // ends are swapped and the line is always asked forwards.
    return sense ? line_.paramInInterval(t, t0, t1, true) : line_.paramInInterval(t, t1, t0, true);
}

void acis_Ellipse::readData(satParser& parser) {
    const aPoint center = readPoint(parser);
    const aVector normal = readVector(parser);
    const aVector axis = readVector(parser);
    const double a = axis.length();
    // The text gives the second radius as a ratio: an axis of length 2 and a ratio of 1.5 give a =
    // 2 and b = 3. The axis turned a quarter about the normal is then the longer one and goes in
    // as the major axis.
    const double b = a * parser.readDouble();
    // Left to order its radii itself, the ellipse would turn over, and its arcs with it.
    ellipse_ = b > a ? c_Ellipse(center, cross(normal, axis), normal, b, a)
                     : c_Ellipse(center, axis, normal, a, b);
    readRange(parser);
}

double acis_Ellipse::minParam() const {
    return -Pi;
}

double acis_Ellipse::maxParam() const {
    return Pi;
}

std::optional<c_Plane> acis_Ellipse::getPlane() const {
    return c_Plane(ellipse_.getCenter(), ellipse_.getNormal());
}

bool acis_Ellipse::paramInInterval(double t, double t0, double t1, bool sense) const {
    return ellipse_.paramInInterval(t, t0, t1, sense);
}

void acis_Intcurve::readData(satParser& parser) {
    const std::string direction = parser.readToken();
    const Sense sense = parseSense(direction);
    if (sense == Sense::Invalid && parser.good())
        reportError("Bad direction flag in acis_Intcurve::readData (" + direction + ")");
    reversed_ = sense == Sense::Reversed;

    // A missing subtype raises no error here, but one of another class does. Either way mIntCurve_
    // is null, which the methods below have to allow for.
    const acis_SubtypeData* subtype = parser.readSubtype();
    mIntCurve_ = dynamic_cast<const acis_int_cur*>(subtype);
    if (subtype && !mIntCurve_)
        reportError("acis_Intcurve::readData: expected " + std::string(acis_int_cur::TYPE_NAME) +
                    "; found " + std::string(subtype->getTypeName()));
    readRange(parser);
}

const c_NURBSCurve* acis_Intcurve::getGeomCurve() const {
    return mIntCurve_ ? mIntCurve_->getCurve() : nullptr;
}

std::optional<acis_int_cur::ParameterCurve> acis_Intcurve::getParameterCurve() const {
    return mIntCurve_ ? mIntCurve_->getParameterCurve() : std::nullopt;
}

const c_NURBSCurve* acis_Intcurve::parametrisingCurve() const {
    if (const c_NURBSCurve* curve = getGeomCurve())
        return curve;
    const auto onSurface = getParameterCurve();
    return onSurface ? onSurface->curve : nullptr;
}

double acis_Intcurve::minParam() const {
    const c_NURBSCurve* curve = parametrisingCurve();
    return curve ? curve->minParam() : NO_PARAMETER;
}

double acis_Intcurve::maxParam() const {
    const c_NURBSCurve* curve = parametrisingCurve();
    return curve ? curve->maxParam() : -NO_PARAMETER;
}

std::optional<c_Plane> acis_Intcurve::fitPlane() const {
    // Samples lie at 0, 0.33 and 0.66 of the range, so 0, 3.3 and 6.6 for 0 to 10. The far end is
    // avoided because on a closed curve it would repeat the first point and leave no plane.
    const double step = (maxParam() - minParam()) * 0.33;
    const auto first = getPointAt(minParam());
    const auto middle = getPointAt(minParam() + step);
    const auto last = getPointAt(minParam() + 2 * step);
    if (!first || !middle || !last)
        return std::nullopt;
    return c_Plane(*middle, *first, *last);
}

std::optional<aPoint> acis_Intcurve::getPointAt(double t) const {
    if (const c_NURBSCurve* curve = getGeomCurve())
        return pointWithinDomain(*curve, t);
    const auto onSurface = getParameterCurve();
    if (!onSurface)
        return std::nullopt;
    const aPoint uv = pointWithinDomain(*onSurface->curve, t);
    return onSurface->surface->getPointAt(uv.x, uv.y);
}

aVector acis_Intcurve::tangentAt(const aPoint& p) const {
    // reversed_ turns the tangent but not the parameters: getPointAt, minParam and maxParam keep
    // the direction of the underlying curve.
    const aVector tangent = acis_Curve::tangentAt(p);
    return reversed_ ? -tangent : tangent;
}

bool acis_Intcurve::paramInInterval(double t, double t0, double t1, bool sense) const {
    if (!geometryFor("paramInInterval"))
        return false;
    // Brings the interval into the underlying curve's direction. Going backwards along a reversed
    // curve is forwards again, so the ends swap only when sense and reversed_ are equal.
    if (sense == reversed_)
        std::swap(t0, t1);
    // The way runs over the seam: from 8 to 2 on a range of 0 to 10, 9 and 1 are met but 5 is not.
    if (t0 > t1 && isClosed())
        return t >= t0 || t <= t1;
    return getGeomCurve()->paramInInterval(t, t0, t1, true);
}

acis_Intcurve::DrawRange acis_Intcurve::getDrawRange(const acis_Vertex* start,
                                                     const acis_Vertex* end) const {
    using Kind = DrawRange::Kind;
    const c_NURBSCurve* curve = getGeomCurve();
    if (!curve) {
        if (!getParameterCurve())
            return {Kind::Nothing};
        // A parameter curve exists only where mIntCurve_ is set, so it can be followed here. The
        // vertices play no part in this case.
        return {mIntCurve_->getParameterList().empty() ? Kind::Part : Kind::Walk, minParam(),
                maxParam()};
    }

    // One vertex at both ends, or none at all, means the full curve.
    if (start == end)
        return {Kind::Whole, minParam(), maxParam()};
    // On a reversed curve the end vertex has the lower parameter, so the two change places.
    const std::optional<double> from = innerParameter(*curve, reversed_ ? end : start);
    const std::optional<double> to = innerParameter(*curve, reversed_ ? start : end);
    DrawRange range{from || to ? Kind::Part : Kind::Whole, from.value_or(minParam()),
                    to.value_or(maxParam())};
    // From 8 to 2 on a closed range of 0 to 10 becomes 8 to 12, keeping start below end;
    // getPointAt brings 12 back to 2.
    if (range.end < range.start && isClosed())
        range.end += maxParam() - minParam();
    return range;
}

std::vector<aPoint> acis_Intcurve::pointWalk() const {
    std::vector<aPoint> points;
    if (!mIntCurve_)
        return points;
    const std::span<const double> stops = mIntCurve_->getParameterList();
    const auto visit = [&](double t) {
        if (const auto p = getPointAt(t))
            points.push_back(*p);
    };
    for (std::size_t i = 0; i < stops.size(); ++i) {
        visit(stops[i]);
        // The last stop has no interval after it and adds only itself.
        for (int step = 1; step < WALK_STEPS_PER_INTERVAL && i + 1 < stops.size(); ++step)
            visit(stops[i] + step * (stops[i + 1] - stops[i]) / WALK_STEPS_PER_INTERVAL);
    }
    return points;
}

void acis_PCurve::readData(satParser& parser) {
    const bool borrowsFromCurve = parser.readInt() != 0;
    parser.skipTokens(1);  // the curve that it borrows from, or else its sense
    // When the data is borrowed, data_ stays null. Otherwise newer text names a subtype that this
    // record does not own, and older text has it in place, owned through ownData_. The offset
    // follows in all three cases.
    if (!borrowsFromCurve && parser.version() > 104) {
        data_ = dynamic_cast<const acis_int_cur*>(parser.readSubtype());
    } else if (!borrowsFromCurve) {
        ownData_ = newIntCur(parser, "exppc");
        data_ = ownData_.get();
    }
    parser.readDoubles(offset_);
}

void acis_PCurve::print(std::ostream& out) const {
    acis_Entity::print(out);
    if (data_)
        data_->print(out << ' ');
    printNumbers(out << ' ', offset_);
}

}  // namespace vexal::solids
