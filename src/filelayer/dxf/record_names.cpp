/*
 * Translates between DXF record names and the entity and object kinds of the database, both ways.
 * Entities go through one table first and the class records after it; objects have three names of
 * their own besides the classes. An unknown entity keeps its name in a proxy, so that nameOf can
 * give it back.
 */
#include "filelayer/dxf/record_names.h"

namespace vexal::dxf {
namespace {

struct KindName {
    std::string_view name;
    EntityKind kind;
};

/// The commonest first.
constexpr KindName KIND_NAMES[] = {
    {"LINE", EntityKind::Line},
    {"VERTEX", EntityKind::Vertex},
    {"ARC", EntityKind::Arc},
    {"CIRCLE", EntityKind::Circle},
    {"TEXT", EntityKind::Text},
    {"INSERT", EntityKind::Insert},
    {"POLYLINE", EntityKind::Polyline},
    {"SEQEND", EntityKind::Seqend},
    {"POINT", EntityKind::Point},
    {"3DFACE", EntityKind::Face3d},
    {"MTEXT", EntityKind::Mtext},
    {"ATTRIB", EntityKind::Attrib},
    {"SOLID", EntityKind::Solid},
    {"SPLINE", EntityKind::Spline},
    {"ELLIPSE", EntityKind::Ellipse},
    {"DIMENSION", EntityKind::Dimension},
    {"BLOCK", EntityKind::Block},
    {"ENDBLK", EntityKind::Endblk},
    {"ATTDEF", EntityKind::Attdef},
    {"LEADER", EntityKind::Leader},
    {"VIEWPORT", EntityKind::Viewport},
    {"TRACE", EntityKind::Trace},
    {"SHAPE", EntityKind::Shape},
    {"3DLINE", EntityKind::Line3d},
    {"RAY", EntityKind::Ray},
    {"XLINE", EntityKind::Xline},
    {"TOLERANCE", EntityKind::Tolerance},
    {"MLINE", EntityKind::Mline},
    {"REGION", EntityKind::Region},
    {"3DSOLID", EntityKind::Solid3d},
    {"BODY", EntityKind::Body},
};

std::string_view nameOfBody(const EntityBody& body) {
    const ClassRecord* known = classOf(body);
    return known ? std::string_view(known->dxfName) : std::string_view();
}

std::string_view nameOfBody(const ObjectBody& body) {
    if (const ClassRecord* known = classOf(body))
        return known->dxfName;
    // Bodies without a class record: whatever is neither a group nor an MLINESTYLE is named as a
    // dictionary.
    return body.is<GroupBody>()          ? "GROUP"
           : body.is<MlineStyleRecord>() ? "MLINESTYLE"
                                         : "DICTIONARY";
}

}  // namespace

Entity makeEntityNamed(std::string_view name) {
    for (const KindName& entry : KIND_NAMES)
        if (entry.name == name)
            return makeEntity(entry.kind);
    if (auto body = entityBodyOfClass(name))
        return makeEntity(EntityKind::None, std::move(*body));
    return makeEntity(EntityKind::DxfProxy, ProxyBody{.className = std::string(name)});
}

std::optional<ObjectBody> makeObjectNamed(std::string_view name) {
    // The names come from default bodies through nameOfBody, so that both directions share one
    // spelling. The elements of the list are const, so the result is a copy.
    for (const ObjectBody& body :
         std::initializer_list<ObjectBody>{DictionaryBody{}, GroupBody{}, MlineStyleRecord{}})
        if (nameOfBody(body) == name)
            return body;
    return objectBodyOfClass(name);
}

std::string_view nameOf(const Entity& entity) {
    // Entities made from a class have kind None, and proxies have DxfProxy. Neither is in the
    // table, so both fall through to their bodies.
    for (const KindName& entry : KIND_NAMES)
        if (entry.kind == entity.header.kind)
            return entry.name;
    const auto* proxy = entity.as<ProxyBody>();
    // The view points into the proxy's own string and is good only while that entity lives
    // unchanged.
    return proxy ? std::string_view(proxy->className) : nameOfBody(entity.body);
}

std::string_view nameOf(const Object& object) {
    return nameOfBody(object.body);
}

}  // namespace vexal::dxf
