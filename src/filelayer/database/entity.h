// An entity: the properties that all have in common, and the body of its kind. Angles are radians
// and text is 8-bit in the drawing's code page, here as in every record.
#pragma once

#include "filelayer/database/body_variant.h"
#include "filelayer/database/curve_bodies.h"
#include "filelayer/database/hatch_body.h"
#include "filelayer/database/properties.h"
#include "filelayer/database/reference_bodies.h"
#include "filelayer/database/text_bodies.h"
#include "filelayer/database/xdata.h"

#include <deque>

namespace vexal {

/// Kinds that a class defines (LWPOLYLINE, HATCH, IMAGE...) have the drawing's number for that
/// class, above `DxfProxy`. Their bodies tell them apart.
enum class EntityKind : std::uint16_t {
    None = 0,
    Line = 1,
    Point = 2,
    Circle = 3,
    Shape = 4,
    Ellipse = 5,
    Spline = 6,
    Text = 7,
    Arc = 8,
    Trace = 9,
    Region = 10,
    Solid = 11,
    Block = 12,
    Endblk = 13,
    Insert = 14,
    Attdef = 15,
    Attrib = 16,
    Seqend = 17,
    Polyline = 19,
    Vertex = 20,
    Line3d = 21,
    Face3d = 22,
    Dimension = 23,
    Viewport = 24,
    Solid3d = 25,
    Ray = 26,
    Xline = 27,
    Mtext = 28,
    Leader = 29,
    Tolerance = 30,
    Mline = 31,
    Body = 35,
    Proxy = 498,
    DxfProxy = 500,
};

enum class EntityFlag : std::uint8_t {
    PaperSpace = 0x1,
    Extrusion = 0x2,  ///< the extrusion is not the Z axis, and is to be applied
    Invisible = 0x4,
    ProxyClip = 0x8,  ///< this and the next are set by the drawers
    AltCurveResolution = 0x10,
    PlotStyleByBlock = 0x20,
    PlotStyleByLayer = 0x40,
};

/// Copying one allocates nothing.
struct EntityHeader : Identity {
    EntityKind kind = EntityKind::None;
    Flags<EntityFlag> flags = EntityFlag::PlotStyleByLayer;
    Color color = COLOR_BY_LAYER;
    Lineweight lineweight = LINEWEIGHT_BY_LAYER;
    Handle layer;
    Handle linetype;
    Handle plotStyle;
    double thickness = 0;
    double linetypeScale = 1;
    Point3d extrusion = Z_AXIS;

    bool inPaperSpace() const { return flags.has(EntityFlag::PaperSpace); }
    bool hasExtrusion() const { return flags.has(EntityFlag::Extrusion); }
};

/// Copying and freeing one is compiled once: inline, it would be most of every file that does so.
class EntityBody
    : public BodyVariant<EmptyBody, LineBody, PointBody, CircleBody, ArcBody, EllipseBody, RayBody,
                         FaceBody, SplineBody, PolylineBody, VertexBody, LwpolylineBody, MlineBody,
                         TextBody, MtextBody, RtextBody, ArcAlignedTextBody, ShapeBody,
                         ToleranceBody, LeaderBody, DimensionBody, HatchBody, BlockBody, InsertBody,
                         ViewportBody, ImageBody, WipeoutBody, Ole2FrameBody, AcisBody, ProxyBody> {
public:
    using BodyVariant::BodyVariant;

    EntityBody();
    EntityBody(const EntityBody&);
    EntityBody(EntityBody&&) noexcept;
    EntityBody& operator=(const EntityBody&);
    EntityBody& operator=(EntityBody&&) noexcept;
    ~EntityBody();
};

using Entity = HeaderAndBody<EntityHeader, EntityBody>;

/// Growing at either end moves no entity.
using EntityList = std::deque<Entity>;

/// An entity with default properties and the default body of `kind`.
Entity makeEntity(EntityKind kind);

/// For the kinds that a class defines pass `EntityKind::None`: `finishDrawing` numbers them.
inline Entity makeEntity(EntityKind kind, EntityBody body) {
    Entity entity{{}, std::move(body)};
    entity.header.kind = kind;
    return entity;
}

/// Whether entities of this kind belong to the POLYLINE or INSERT before them.
constexpr bool followsParent(EntityKind kind) {
    return kind == EntityKind::Vertex || kind == EntityKind::Attrib || kind == EntityKind::Seqend;
}

/// The kind of the entities that follow `entity` up to a SEQEND, or `None`.
EntityKind sequenceMemberKind(const Entity& entity);

}  // namespace vexal
