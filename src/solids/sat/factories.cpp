#include "solids/sat/factories.h"

#include "solids/model/topology.h"

#include <algorithm>
#include <span>

namespace vexal::solids {
namespace {

constexpr std::string_view CURVE_SUBTYPES[] = {
    "bldcur",       "blndsprngcur", "exactcur",      "exppc",  "lawintcur",
    "offintcur",    "offsetintcur", "offsurfintcur", "parcur", "projcur",
    "subsetintcur", "surfcur",      "surfintcur",
};

constexpr std::string_view SURFACE_SUBTYPES[] = {
    "exactsur", "netsur",  "offsur", "pipesur",  "rbblnsur",
    "rotsur",   "skinsur", "sumsur", "sweepsur", "vertexblendsur",
};

bool isAmong(std::string_view word, std::span<const std::string_view> names) {
    return std::ranges::find(names, word) != names.end();
}

/// An object of whichever of the classes has that name.
template <class Base, class Class, class... Others>
std::unique_ptr<Base> newByName(std::string_view name) {
    if (name == Class::TYPE_NAME)
        return std::make_unique<Class>();
    if constexpr (sizeof...(Others) > 0)
        return newByName<Base, Others...>(name);
    else
        return nullptr;
}

std::unique_ptr<acis_Entity> newTopologyEntity(std::string_view word) {
    return newByName<acis_Entity, acis_Body, acis_Lump, acis_Shell, acis_Subshell, acis_Wire,
                     acis_Face, acis_Loop, acis_CoEdge, acis_Edge, acis_Vertex>(word);
}

std::unique_ptr<acis_Entity> newGeometricEntity(std::string_view word) {
    const std::string_view kind = word.substr(0, word.find('-'));
    const std::string_view family = word.substr(kind.size());
    if (family == "-curve")
        return newCurve(kind);
    if (family == "-surface")
        return newSurface(kind);
    return newByName<acis_Entity, acis_Point, acis_PCurve, acis_Transform>(word);
}

std::unique_ptr<acis_Entity> newAttribute(std::string_view word) {
    auto color =
        newByName<acis_Entity, acis_AdeskColorAttrib, acis_TslColourAttrib, acis_RgbColorAttrib>(
            word);
    return color ? std::move(color) : std::make_unique<acis_IgnoredAttrib>();
}

}  // namespace

std::unique_ptr<acis_Entity> newEntity(std::string_view typeWord) {
    if (typeWord.ends_with("attrib"))
        return newAttribute(typeWord);
    std::unique_ptr<acis_Entity> entity = newTopologyEntity(typeWord);
    return entity ? std::move(entity) : newGeometricEntity(typeWord);
}

std::unique_ptr<acis_Curve> newCurve(std::string_view kind) {
    return newByName<acis_Curve, acis_Straight, acis_Ellipse, acis_Intcurve>(kind);
}

std::unique_ptr<acis_Surface> newSurface(std::string_view kind) {
    return newByName<acis_Surface, acis_Plane, acis_Cone, acis_Sphere, acis_Torus, acis_Spline>(
        kind);
}

std::unique_ptr<acis_SubtypeData> newSubtype(satParser& parser, std::string_view kind) {
    if (isAmong(kind, CURVE_SUBTYPES))
        return newIntCur(parser, kind);
    if (isAmong(kind, SURFACE_SUBTYPES))
        return newSplSur(parser, kind);
    return nullptr;
}

}  // namespace vexal::solids
