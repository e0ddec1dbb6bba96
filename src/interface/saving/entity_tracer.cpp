/*
 * Collects what is drawn between `begin` and `end` as a list of entities in the coordinates of the
 * block. Segments of one curve are not written at once but gather in a chain, which finishChain
 * turns into a polyline or into single lines. Other pieces go through `add`, which finishes the
 * open chain first so that the list keeps the order of drawing. `end` finishes the last chain and
 * hands the list over, leaving the tracer empty for the next `begin`.
 */
#include "interface/saving/entity_tracer.h"

#include "engine/clip_regions.h"
#include "engine/clipper/clipper.h"

namespace vexal {
namespace {

/// In the work budget. A piece is kept in memory, and then written.
constexpr std::uint64_t STEPS_PER_PIECE = 50;

// The tolerance grows with the distance of `a` from the origin: 1e-9 at a distance of 1000, and
// nothing at the origin itself, where the points must be equal.
bool isSamePoint(const Point3d& a, const Point3d& b) {
    return pointDistance(a, b) <= 1e-12 * length(a);
}

// Needs at least one point. Two points 1000 from the origin may differ in z by 1e-9 * 2000 = 2e-6.
bool isLevel(std::span<const Point3d> points) {
    const Point3d& first = points.front();
    return std::ranges::all_of(points, [&](const Point3d& point) {
        return std::abs(point.z - first.z) <= 1e-9 * (length(point) + length(first));
    });
}

}  // namespace

// The cast reaches only the Identity base of the header, so the other properties survive the
// reset.
EntityHeader memberHeader(EntityHeader whole) {
    static_cast<Identity&>(whole) = {};
    whole.thickness = 0;
    whole.extrusion = Z_AXIS;
    return whole;
}

EntityTracer::EntityTracer(DrawingRecord& drawing, FileVersion version)
    : drawing_(drawing), version_(version) {}

// Pieces and chain are not cleared here, so each `begin` relies on an `end` having emptied them.
void EntityTracer::begin(const EntityHeader& original) {
    properties_ = memberHeader(original);
}

std::vector<Entity> EntityTracer::end() {
    finishChain();
    return std::exchange(pieces_, {});
}

// An open chain took its header when it began, so a new colour shows only from the next chain or
// piece on.
void EntityTracer::color(Color color) {
    properties_.color = color >= COLOR_BY_BLOCK && color <= COLOR_BY_LAYER ? color : COLOR_WHITE;
}

void EntityTracer::line(const LineContext& line, const Point3d& start, const Point3d& end,
                        PrimitiveId curve) {
    const Matrix4& toBlock = line.matrices->toWorld();
    const Point3d from = transformPoint(start, toBlock);
    // An empty chain has NO_PRIMITIVE as its curve, so the first two tests also make sure that
    // back() has a point to return.
    if (curve == NO_PRIMITIVE || curve != chain_.curve ||
        !isSamePoint(from, chain_.points.back())) {
        finishChain();
        chain_ = {headerFor(line, planeOf(toBlock)), curve, {from}};
    }
    // A segment costs 50 / 10 = 5 steps while it waits in the chain; the entities made from it are
    // paid for in `append`.
    spendWork(STEPS_PER_PIECE / 10);
    chain_.points.push_back(transformPoint(end, toBlock));
}

// When the plane cannot hold the arc, nothing is added and an open chain stays open.
bool EntityTracer::arc(const LineContext& line, const Point3d& centre, double radius, double start,
                       double sweep) {
    const Plane plane = planeOf(line.matrices->toWorld());
    const auto arc = plane.placeArc(centre, radius, start, sweep);
    if (!arc)
        return false;
    if (std::abs(sweep) >= TWO_PI)
        add(headerFor(line, plane), EntityKind::Circle, CircleBody{arc->centre, arc->radius});
    else
        add(headerFor(line, plane), EntityKind::Arc, *arc);
    return true;
}

// A solid is flat, so all four corners take the z of the first one after placing.
void EntityTracer::face(const LineContext& line, const std::array<Point3d, 4>& corners) {
    const Plane plane = planeOf(line.matrices->toWorld());
    FaceBody solid;
    for (std::size_t i = 0; i < corners.size(); ++i)
        solid.corners[i] = withZ(plane.place(corners[i]).xy(), plane.place(corners[0]).z);
    add(headerFor(line, plane), EntityKind::Solid, solid);
}

void EntityTracer::area(const LineContext& line, std::span<const Point3d> outline) {
    // The identity matrix leaves the outline where it is, because `face` does the transformation
    // for each triangle.
    const PolygonSet flat = polygonSetFromPoints(projectContour(outline, matrixIdentity()));
    for (const Contour& strip : polygonSetToStrips(flat).strips) {
        const auto corner = [&](std::size_t i) { return withZ(strip[i], outline.front().z); };
        // A strip of five points gives the triangles 0-1-2, 1-2-3 and 2-3-4. The third corner is
        // repeated to fill the four of a solid, and strips of fewer than three points give
        // nothing.
        for (std::size_t i = 0; i + 2 < strip.size(); ++i)
            face(line, {corner(i), corner(i + 1), corner(i + 2), corner(i + 2)});
    }
}

void EntityTracer::text(const LineContext& line, const Point3d& insertion, std::string_view text,
                        const TextStyleRecord& style, const TextParams& params) {
    const Plane plane = planeOf(line.matrices->toWorld());
    add(headerFor(line, plane), EntityKind::Text,
        plane.placeText({insertion, params, storedStyle(style), std::string(text)}));
}

// There is no line context here, so linetype and scale stay those of the entity given to `begin`.
void EntityTracer::block(const BlockHeader& block, const Matrix4& toWorld, Color color) {
    const Plane plane = planeOf(toWorld);
    EntityHeader header = properties_;
    header.color = color;
    header.extrusion = plane.normal();
    add(header, EntityKind::Insert, plane.placeInsert({.block = block.handle}));
}

Plane EntityTracer::planeOf(const Matrix4& toBlock) const {
    return {toBlock, version_ >= FIRST_VERSION_WITH_EXTRUSION};
}

// A line without a linetype record takes the drawing's first one, so the drawing must have at
// least one linetype.
EntityHeader EntityTracer::headerFor(const LineContext& line, const Plane& plane) const {
    EntityHeader header = properties_;
    header.linetype = (line.linetype.record ? *line.linetype.record : drawing_.linetypes[0]).handle;
    header.linetypeScale = line.linetypeScale;
    header.extrusion = plane.normal();
    header.thickness = plane.thickness(line.thickness);
    return header;
}

// A style without a handle is added to the drawing once for each combination of font file, big
// font file and vertical flag. Later styles with the same three share that record, even if they
// differ otherwise.
Handle EntityTracer::storedStyle(const TextStyleRecord& style) {
    if (style.handle)
        return style.handle;
    Handle& made =
        madeStyles_[{style.fontFile, style.bigFontFile, style.flags.has(TextStyleFlag::Vertical)}];
    if (!made) {
        TextStyleRecord record = style;
        // With three styles the first name tried is FONT3, then FONT4 and so on until one is free.
        std::size_t number = drawing_.textStyles.size();
        do
            record.name = "FONT" + std::to_string(number++);
        while (findTextStyleByName(drawing_, record.name));
        made = addRecord(drawing_, drawing_.textStyles, std::move(record));
    }
    return made;
}

void EntityTracer::add(EntityHeader header, EntityKind kind, EntityBody body) {
    finishChain();
    append(std::move(header), kind, std::move(body));
}

void EntityTracer::append(EntityHeader header, EntityKind kind, EntityBody body) {
    spendWork(STEPS_PER_PIECE);
    header.kind = kind;
    pieces_.push_back({std::move(header), std::move(body)});
}

/// A flat polyline where that will do, since only that keeps its linetype.
void EntityTracer::finishChain() {
    // The chain is taken out first, so chain_ is empty whichever way this returns. An empty chain
    // passes through and adds nothing.
    Chain chain = std::exchange(chain_, {});
    if (chain.points.size() > 2) {
        // A flat polyline stores its points in the coordinate system of its extrusion, with one
        // common height, so the level test has to be made there.
        const Matrix4 toOcs = matrixInvert(ocsMatrix(chain.header.extrusion)).value_or(Matrix4{});
        std::vector<Point3d> inOcs = chain.points;
        for (Point3d& point : inOcs)
            point = transformPoint(point, toOcs);
        if (isLevel(inOcs))
            return addPolyline(
                chain.header,
                {.elevation = inOcs.front().z, .flags = PolylineFlag::LinetypeGeneration}, inOcs);
        // From here on the points are written in block coordinates, which do not go with a tilted
        // extrusion. Versions before AC1006 get single lines instead.
        chain.header.extrusion = Z_AXIS;
        if (version_ >= FileVersion::AC1006)
            return addPolyline(chain.header, {.flags = PolylineFlag::Polyline3d}, chain.points);
    }
    // A line needs its extrusion only as the direction of its thickness.
    if (chain.header.thickness == 0)
        chain.header.extrusion = Z_AXIS;
    for (std::size_t i = 1; i < chain.points.size(); ++i)
        append(chain.header, EntityKind::Line, LineBody{chain.points[i - 1], chain.points[i]});
}

void EntityTracer::addPolyline(const EntityHeader& header, PolylineBody body,
                               std::span<const Point3d> points) {
    // Four points that end where they began become three vertices and the Closed flag. A path of
    // three points, there and back, stays open with all its vertices.
    if (points.size() > 3 && isSamePoint(points.front(), points.back())) {
        body.flags.set(PolylineFlag::Closed);
        points = points.first(points.size() - 1);
    }
    VertexBody vertex;
    vertex.flags.set(VertexFlag::Polyline3d, !body.is2d());
    // The order is fixed: the polyline, its vertices, then the Seqend that ends them. They are
    // appended in one go, so no other piece can come between.
    append(header, EntityKind::Polyline, body);
    for (const Point3d& point : points) {
        vertex.point = point;
        append(memberHeader(header), EntityKind::Vertex, vertex);
    }
    append(memberHeader(header), EntityKind::Seqend, EmptyBody{});
}

}  // namespace vexal
