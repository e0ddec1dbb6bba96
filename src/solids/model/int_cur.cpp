/*
 * Reads the record of a free-form curve and hands out what can be evaluated from it. newIntCur
 * builds the object for its kind, then readData takes the approximation first, the support
 * surfaces next and the parameter curves last. Fields are known only by their place in the text,
 * so each branch has to consume exactly what its kind and version store, or the fields after it
 * are misread.
 */
#include "solids/model/int_cur.h"

#include "solids/sat/factories.h"
#include "solids/sat/nurbs_data.h"
#include "solids/sat/parser.h"

namespace vexal::solids {
namespace {

std::unique_ptr<acis_Surface> readSupportSurface(satParser& parser) {
    const std::string kind = parser.readToken();
    std::unique_ptr<acis_Surface> surface = newSurface(kind);
    // The word "null_surface" gives a null support without a complaint. A parser that has already
    // failed gets no second error.
    if (surface)
        surface->readData(parser);
    else if (kind != "null_surface" && parser.good())
        parser.syntaxError("Bad surface type " + kind);
    return surface;
}

}  // namespace

acis_int_cur::acis_int_cur(std::string_view kind) : inParameterPlane_(kind == "exppc") {}

acis_int_cur::~acis_int_cur() = default;

void acis_int_cur::readData(satParser& parser) {
    readApproximation(parser);
    supports_[0].surface = readSupportSurface(parser);
    // This kind stores one support, and its only curve is curve_, so getParameterCurve returns
    // nothing for it.
    if (inParameterPlane_)
        return;
    supports_[1].surface = readSupportSurface(parser);
    for (Support& support : supports_)
        support.parameterCurve = readBsCurve(parser, Dimension::Two);
    if (parser.version() > 106)
        skipIntervals(parser, 1);
}

void acis_int_cur::readApproximation(satParser& parser) {
    // Without a level word the curve is always full; trying to read one would swallow the curve's
    // first token.
    const bool tagged = parser.version() >= 500 && !inParameterPlane_;
    const std::string level = tagged ? parser.readToken() : "full";
    if (level == "full") {
        curve_ = readBsCurve(parser, inParameterPlane_ ? Dimension::Two : Dimension::Three);
        parser.skipDoubles(1);  // fit tolerance
    } else if (level == "summary") {
        parser.readCounted([&] { parameters_.push_back(parser.readDouble()); });
        parser.skipTokens(2);  // fit tolerance, closure
    } else {
        skipIntervals(parser, 1);
        parser.skipTokens(1);
    }
}

std::optional<acis_int_cur::ParameterCurve> acis_int_cur::getParameterCurve() const {
    for (const Support& support : supports_)
        if (support.parameterCurve && support.surface && support.surface->getNURBSSurface())
            return ParameterCurve{&*support.parameterCurve, support.surface.get()};
    return std::nullopt;
}

std::unique_ptr<acis_int_cur> newIntCur(satParser& parser, std::string_view kind) {
    auto data = std::make_unique<acis_int_cur>(kind);
    data->readData(parser);
    return data;
}

}  // namespace vexal::solids
