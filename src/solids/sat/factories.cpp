/*
 * Maps the type words of SAT text to classes and has the new objects read their own fields. The
 * parser offers a record's word to the three `read...` factories, while the words inside subtypes
 * go to `newCurve`, `newSurface` and `newSubtype`. Most of the choosing is done by `newByName`,
 * which compares the word with the `TYPE_NAME` of each class it is given.
 */
#include "solids/sat/factories.h"

#include "solids/model/topology.h"
#include "solids/sat/parser.h"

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

// The result is tested for presence and not for its value, so the first name, at index 0, counts
// as found.
std::optional<std::ptrdiff_t> findNameIndex(std::string_view word,
                                            std::span<const std::string_view> names) {
    const auto found = std::ranges::find(names, word);
    return found == names.end() ? std::nullopt : std::optional(found - names.begin());
}

/// An object of whichever of the classes has that name.
template <class Base, class Class, class... Others>
std::unique_ptr<Base> newByName(std::string_view name) {
    // Compares with one class and passes the rest on to itself. The `if constexpr` ends the
    // recursion, as an empty list of classes would not match the template.
    if (name == Class::TYPE_NAME)
        return std::make_unique<Class>();
    if constexpr (sizeof...(Others) > 0)
        return newByName<Base, Others...>(name);
    else
        return nullptr;
}

std::unique_ptr<acis_Entity> readFields(satParser& parser, std::unique_ptr<acis_Entity> entity) {
    // For an unknown word nothing is read, so the parser can offer the same word to its next
    // factory with the text still in place.
    if (entity)
        entity->read(parser);
    return entity;
}

}  // namespace

std::unique_ptr<acis_Entity> readTopologyEntity(satParser& parser, std::string_view typeWord) {
    return readFields(
        parser, newByName<acis_Entity, acis_Body, acis_Lump, acis_Shell, acis_Subshell, acis_Wire,
                          acis_Face, acis_Loop, acis_CoEdge, acis_Edge, acis_Vertex>(typeWord));
}

std::unique_ptr<acis_Entity> readGeometricEntity(satParser& parser, std::string_view typeWord) {
    // "ellipse-curve" splits into the kind "ellipse" and the family "-curve". A word without a
    // hyphen, such as "transform", is all kind with an empty family, and falls through to the
    // plain names below.
    const std::string_view kind = typeWord.substr(0, typeWord.find('-'));
    const std::string_view family = typeWord.substr(kind.size());
    if (family == "-curve")
        return readFields(parser, newCurve(kind));
    if (family == "-surface")
        return readFields(parser, newSurface(kind));
    return readFields(parser,
                      newByName<acis_Entity, acis_Point, acis_PCurve, acis_Transform>(typeWord));
}

std::unique_ptr<acis_Entity> readAttribute(satParser& parser, std::string_view typeWord) {
    if (!typeWord.ends_with("attrib"))
        return nullptr;
    if (auto color = newByName<acis_Entity, acis_AdeskColorAttrib, acis_TslColourAttrib,
                               acis_RgbColorAttrib>(typeWord))
        return readFields(parser, std::move(color));
    // An attribute of no known class still becomes an entity, so that its record number can be
    // looked up. Skipping consumes the closing '#', which the parser remembers and does not ask
    // for again.
    auto ignored = readFields(parser, std::make_unique<acis_IgnoredAttrib>());
    parser.skipToEndOfEntity();
    return ignored;
}

std::unique_ptr<acis_Curve> newCurve(std::string_view kind) {
    return newByName<acis_Curve, acis_Straight, acis_Ellipse, acis_Intcurve>(kind);
}

std::unique_ptr<acis_Surface> newSurface(std::string_view kind) {
    return newByName<acis_Surface, acis_Plane, acis_Cone, acis_Sphere, acis_Torus, acis_Spline>(
        kind);
}

std::unique_ptr<acis_SubtypeData> newSubtype(satParser& parser, std::string_view kind) {
    if (findNameIndex(kind, CURVE_SUBTYPES))
        return newIntCur(parser, kind);
    if (findNameIndex(kind, SURFACE_SUBTYPES))
        return newSplSur(parser, kind);
    // The text is left just after the name. `parseSubtype` stores the null under the number it has
    // reserved and then skips to the closing brace.
    reportWarning({"Passing over the unknown subtype ", kind});
    return nullptr;
}

}  // namespace vexal::solids
