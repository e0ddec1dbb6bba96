/*
 * Pairs each entity kind with the body type that holds its data, and tells which members may
 * follow an entity. `makeEntity` sets body and kind together, so that code which tests one can
 * rely on the other.
 */
#include "filelayer/database/entity.h"

namespace vexal {
namespace {

// Several kinds share a body, so the body alone does not identify the kind: a TRACE, a SOLID and a
// 3DFACE all hold a `FaceBody`.
EntityBody defaultBody(EntityKind kind) {
    using Kind = EntityKind;
    // clang-format off
    switch (kind) {
    case Kind::Line: case Kind::Line3d:                    return LineBody{};
    case Kind::Point:                                      return PointBody{};
    case Kind::Circle:                                     return CircleBody{};
    case Kind::Shape:                                      return ShapeBody{};
    case Kind::Ellipse:                                    return EllipseBody{};
    case Kind::Spline:                                     return SplineBody{};
    case Kind::Text: case Kind::Attdef: case Kind::Attrib: return TextBody{};
    case Kind::Arc:                                        return ArcBody{};
    case Kind::Trace: case Kind::Solid: case Kind::Face3d: return FaceBody{};
    case Kind::Region: case Kind::Solid3d: case Kind::Body: return AcisBody{};
    case Kind::Block:                                      return BlockBody{};
    case Kind::Insert:                                     return InsertBody{};
    case Kind::Polyline:                                   return PolylineBody{};
    case Kind::Vertex:                                     return VertexBody{};
    case Kind::Dimension:                                  return DimensionBody{};
    case Kind::Viewport:                                   return ViewportBody{};
    case Kind::Ray: case Kind::Xline:                      return RayBody{};
    case Kind::Mtext:                                      return MtextBody{};
    case Kind::Leader:                                     return LeaderBody{};
    case Kind::Tolerance:                                  return ToleranceBody{};
    case Kind::Mline:                                      return MlineBody{};
    case Kind::None: case Kind::Endblk: case Kind::Seqend: return EmptyBody{};
    // The numbers that a drawing gives to its classes end up here too, so an LWPOLYLINE or HATCH
    // needs the overload of `makeEntity` that takes a body.
    default:                                               return ProxyBody{};
    }
    // clang-format on
}

}  // namespace

// These are defaulted here rather than in the class, which keeps the code for all the alternatives
// in this one object file.
EntityBody::EntityBody() = default;
EntityBody::EntityBody(const EntityBody&) = default;
EntityBody::EntityBody(EntityBody&&) noexcept = default;
EntityBody& EntityBody::operator=(const EntityBody&) = default;
EntityBody& EntityBody::operator=(EntityBody&&) noexcept = default;
EntityBody::~EntityBody() = default;

Entity makeEntity(EntityKind kind) {
    Entity entity{{}, defaultBody(kind)};
    entity.header.kind = kind;
    return entity;
}

// A POLYLINE reports `Vertex` even when it has no vertices, and so needs a SEQEND regardless. An
// INSERT reports `Attrib` only while `attributesFollow` is set, so that flag must agree with the
// list.
EntityKind sequenceMemberKind(const Entity& entity) {
    if (entity.is<PolylineBody>())
        return EntityKind::Vertex;
    const auto* insert = entity.as<InsertBody>();
    return insert && insert->attributesFollow ? EntityKind::Attrib : EntityKind::None;
}

}  // namespace vexal
