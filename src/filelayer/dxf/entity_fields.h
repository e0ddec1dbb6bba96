// The groups that all entities have, and those of the kinds that are not hatches or annotations.
#pragma once

#include "filelayer/dxf/annotation_fields.h"
#include "filelayer/dxf/hatch_fields.h"

namespace vexal::dxf {

// A plot style is by layer, by block or a handle of its own, and a handle wins: it clears both
// flags. An entity with its own style has the type BY_LAYER when written, which is the default and
// left out, so group 390 alone carries it. With neither group in the file, the type keeps what the
// flags said before.
template <typename Io>
void describePlotStyle(Io& io, Of<Io, EntityHeader>& header) {
    constexpr std::int16_t BY_LAYER = 0, BY_BLOCK = 1;
    std::int16_t type = header.flags.has(EntityFlag::PlotStyleByBlock) ? BY_BLOCK : BY_LAYER;
    io.optional(380, type, BY_LAYER);
    io.optional(390, header.plotStyle);
    if constexpr (Io::READING) {
        header.flags.set(EntityFlag::PlotStyleByLayer, type == BY_LAYER && !header.plotStyle);
        header.flags.set(EntityFlag::PlotStyleByBlock, type == BY_BLOCK && !header.plotStyle);
    }
}

// One bit of the header's flags has a group of its own, so it goes through a local bool. If the
// group is absent, the bool still holds the current state, and setting it back changes nothing.
template <typename Io>
void describeFlag(Io& io, int code, Of<Io, EntityHeader>& header, EntityFlag flag) {
    bool isSet = header.flags.has(flag);
    io.optional(code, isSet);
    if constexpr (Io::READING)
        header.flags.set(flag, isSet);
}

// The version conditions limit only what is written. A reader's `since` and `when` are true, so
// group 48 or 370 is taken from a file of any version.
template <typename Io>
void describeProperties(Io& io, Of<Io, EntityHeader>& header) {
    io.subclass("AcDbEntity");
    describeFlag(io, 67, header, EntityFlag::PaperSpace);
    io.name(8, header.layer, Target::Layer);
    // A missing linetype means by layer, so the writer leaves that one out.
    if (io.when(header.linetype != io.drawing().byLayerLinetype.handle))
        io.name(6, header.linetype, Target::Linetype);
    io.optional(62, header.color, COLOR_BY_LAYER);
    if (io.since(AC1012)) {
        io.optional(48, header.linetypeScale, 1);
        describeFlag(io, 60, header, EntityFlag::Invisible);
    }
    if (io.since(AC1015)) {
        io.optional(370, header.lineweight, LINEWEIGHT_BY_LAYER);
        describePlotStyle(io, header);
    }
}

// Several kinds can have an empty body, but only ENDBLK gets a marker.
template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, EmptyBody>&) {
    if (header.kind == EntityKind::Endblk)
        io.subclass("AcDbBlockEnd");
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, LineBody>& line) {
    io.subclass("AcDbLine");
    describeThickness(io, header);
    io.field(10, line.start);
    io.field(11, line.end);
    describeExtrusion(io, header);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, PointBody>& point) {
    io.subclass("AcDbPoint");
    io.field(10, point.position);
    describeThickness(io, header);
    describeExtrusion(io, header);
    if (io.since(AC1006))
        io.optionalAngle(50, point.angle);
}

// An ARC repeats the whole CIRCLE part, marker included, ahead of its own, so both bodies need a
// `centre` and a `radius`.
template <typename Io, typename Round>
void describeCircle(Io& io, Of<Io, EntityHeader>& header, Round& circle) {
    io.subclass("AcDbCircle");
    describeThickness(io, header);
    io.field(10, circle.centre);
    io.field(40, circle.radius);
    describeExtrusion(io, header);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, CircleBody>& circle) {
    describeCircle(io, header, circle);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, ArcBody>& arc) {
    describeCircle(io, header, arc);
    io.subclass("AcDbArc");
    // The file has degrees and the body radians: 90 is read as about 1.5708.
    io.angle(50, arc.startAngle);
    io.angle(51, arc.endAngle);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, EllipseBody>& ellipse) {
    io.subclass("AcDbEllipse");
    io.field(10, ellipse.centre);
    io.field(11, ellipse.majorAxis);
    io.field(210, header.extrusion);
    io.field(40, ellipse.ratio);
    // The parameters are taken as they stand, without the conversion from degrees that the angles
    // of an ARC get.
    io.field(41, ellipse.startParameter);
    io.field(42, ellipse.endParameter);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, RayBody>& ray) {
    // RAY and XLINE share a body, so only the kind tells which marker to write.
    io.subclass(header.kind == EntityKind::Ray ? "AcDbRay" : "AcDbXline");
    io.field(10, ray.basePoint);
    io.field(11, ray.direction);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, FaceBody>& face) {
    const bool is3d = header.kind == EntityKind::Face3d;
    io.subclass(is3d ? "AcDbFace" : "AcDbTrace");
    // The codes count up with the corners, from 10 for the first to 13 for the fourth.
    int code = 10;
    for (auto& corner : face.corners)
        io.field(code++, corner);
    // A triangle may leave out its fourth corner, which then repeats the third. This has to come
    // after the loop, when the third has been read; without it the corner would stay at its
    // default and pull the face there.
    if constexpr (Io::READING)
        if (!io.has(13))
            face.corners[3] = face.corners[2];
    if (!is3d) {
        describeThickness(io, header);
        describeExtrusion(io, header);
    } else if (io.since(AC1006)) {
        io.optional(70, face.invisibleEdges);
    }
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>&, Of<Io, SplineBody>& spline) {
    constexpr int KNOWN_FLAGS = 0x1F;
    io.subclass("AcDbSpline");
    io.optional(210, spline.normal);
    // Only the low five bits are kept in reading: 1064 is 0x428 and becomes 8. In writing the bits
    // go out as they are held.
    converted(io, 70, int{spline.flags.bits()},
              [&](auto word) { spline.flags = Flags<SplineFlag>::fromBits(word & KNOWN_FLAGS); });
    io.field(71, spline.degree);
    // The counts are for other programs. `FieldReader` ignores them and takes as many knots and
    // points as there are groups.
    io.constant(72, spline.knots.size());
    io.constant(73, spline.controlPoints.size());
    io.constant(74, spline.fitPoints.size());
    io.field(42, spline.knotTolerance);
    io.field(43, spline.controlTolerance);
    // The tolerance is written only along with fit points, but read whenever it is there.
    if (io.when(!spline.fitPoints.empty()))
        io.field(44, spline.fitTolerance);
    io.optional(12, spline.startTangent);
    io.optional(13, spline.endTangent);
    io.list(40, spline.knots);
    describeControlPoints(io, spline, 41);
    io.list(11, spline.fitPoints);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, PolylineBody>& polyline) {
    // In reading, the flags have not been taken yet at this point. That does no harm, since a
    // reader's `subclass` does nothing. In writing the first match wins, so a mesh flag counts
    // before `Polyline3d`.
    io.subclass(polyline.flags.has(PolylineFlag::PolygonMesh)    ? "AcDbPolygonMesh"
                : polyline.flags.has(PolylineFlag::PolyfaceMesh) ? "AcDbPolyFaceMesh"
                : polyline.flags.has(PolylineFlag::Polyline3d)   ? "AcDb3dPolyline"
                                                                 : "AcDb2dPolyline");
    io.constant(66, 1);
    // A reader always takes the first branch, where group 38 or the z of group 10 can give the
    // elevation. The second serves only to write versions before AC1006.
    if (io.since(AC1006))
        elevationPoint(io, polyline.elevation);
    else
        io.optional(38, polyline.elevation);
    describeThickness(io, header);
    io.optional(70, polyline.flags);
    io.optional(40, polyline.startWidth);
    io.optional(41, polyline.endWidth);
    io.optional(71, polyline.mCount);
    io.optional(72, polyline.nCount);
    io.optional(73, polyline.mDensity);
    io.optional(74, polyline.nDensity);
    io.optional(75, polyline.surfaceType);
    describeExtrusion(io, header);
}

// A polyface mesh has two sorts of vertices. Those with the mesh flag as well are points and get
// two markers; those without it are faces, which refer to the points by index, and get one.
template <typename Io>
void describeVertexSubclass(Io& io, Flags<VertexFlag> flags) {
    const bool ofPolyface = flags.has(VertexFlag::Polyface);
    if (ofPolyface && !flags.has(VertexFlag::Mesh))
        return io.subclass("AcDbFaceRecord");
    io.subclass("AcDbVertex");
    io.subclass(ofPolyface                          ? "AcDbPolyFaceMeshVertex"
                : flags.has(VertexFlag::Mesh)       ? "AcDbPolygonMeshVertex"
                : flags.has(VertexFlag::Polyline3d) ? "AcDb3dPolylineVertex"
                                                    : "AcDb2dVertex");
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>&, Of<Io, VertexBody>& vertex) {
    describeVertexSubclass(io, vertex.flags);
    io.field(10, vertex.point);
    // Whether a width was given is kept apart from its value, so that a given width of 0 is
    // written again and one that was absent stays out. Both must be set before the conditions
    // below, which apply to reading too.
    if constexpr (Io::READING) {
        vertex.startWidthGiven = io.has(40);
        vertex.endWidthGiven = io.has(41);
    }
    if (vertex.startWidthGiven)
        io.field(40, vertex.startWidth);
    if (vertex.endWidthGiven)
        io.field(41, vertex.endWidth);
    io.optional(42, vertex.bulge);
    io.optional(70, vertex.flags);
    io.optionalAngle(50, vertex.tangentDirection);
    // The indices take the codes from 71 up. An index of 0 is left out, so the code tells which
    // one is meant, not the position in the file: 71 and 73 alone fill the first and the third.
    int code = 71;
    for (auto& index : vertex.faceIndices)
        io.optional(code++, index);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, LwpolylineBody>& polyline) {
    io.subclass("AcDbPolyline");
    io.constant(90, polyline.vertices.size());
    // The file has the flags of a POLYLINE here.
    Flags<PolylineFlag> flags;
    // Only these two flags are exchanged with the group, one by one, because the two enums need
    // not use the same bits. Other flags of the polyline stay as they are in reading.
    flags.set(PolylineFlag::Closed, polyline.flags.has(LwpolylineFlag::Closed));
    flags.set(PolylineFlag::LinetypeGeneration,
              polyline.flags.has(LwpolylineFlag::LinetypeGeneration));
    converted(io, 70, flags, [&](auto read) {
        polyline.flags.set(LwpolylineFlag::Closed, read.has(PolylineFlag::Closed));
        polyline.flags.set(LwpolylineFlag::LinetypeGeneration,
                           read.has(PolylineFlag::LinetypeGeneration));
    });
    io.optional(43, polyline.constantWidth);
    io.optional(38, polyline.elevation);
    describeThickness(io, header);
    // A vertex runs from its group 10 up to the next, so whatever follows a point belongs to it:
    // in 10, 20, 42, 10, 20 the bulge is that of the first vertex. A new field of a vertex
    // therefore has to come after its point.
    io.list(10, polyline.vertices, [&](Io& item, auto& vertex) {
        item.field(10, vertex.point);
        // Widths are written for all the vertices or for none.
        if (item.when(polyline.flags.has(LwpolylineFlag::HasWidths))) {
            item.field(40, vertex.startWidth);
            item.field(41, vertex.endWidth);
        }
        item.optional(42, vertex.bulge);
    });
    describeExtrusion(io, header);
}

template <typename Io>
void describeMlineVertex(Io& io, Of<Io, MlineVertex>& vertex) {
    io.field(11, vertex.position);
    io.field(12, vertex.direction);
    io.field(13, vertex.miter);
    // Group 74 begins an element and also counts its segment values. From 74, 41, 41, 75, 74, 41,
    // 75 the reader makes two elements, with two segment values and one, whatever the counts say.
    io.list(74, vertex.elements, [](Io& item, auto& element) {
        item.constant(74, element.segment.size());
        item.list(41, element.segment);
        item.constant(75, element.areaFill.size());
        item.list(42, element.areaFill);
    });
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, MlineBody>& mline) {
    io.subclass("AcDbMline");
    // The name is written next to the handle if the style can be found. In reading this has no
    // effect, because `constant` drops its value.
    if (const auto* style = getObjectBody<MlineStyleRecord>(io.drawing(), mline.style))
        io.constant(2, style->name);
    io.field(340, mline.style);
    io.field(40, mline.scale);
    io.field(70, mline.justification);
    io.field(71, mline.flags);
    io.constant(72, mline.vertices.size());
    io.constant(73, mline.elementCount());
    io.field(10, mline.start);
    io.field(210, header.extrusion);
    io.list(11, mline.vertices, describeMlineVertex<Io>);
}

/// The flags of a block are in its BLOCK entity, but belong to its record.
template <typename Io>
void describeBlock(Io& io, Of<Io, BlockBody>& block, Of<Io, int>& flags) {
    io.subclass("AcDbBlockBegin");
    io.field(2, block.name);
    io.field(70, flags);
    io.field(10, block.basePoint);
    if (io.since(AC1009)) {
        io.constant(3, block.name);
        io.field(1, block.xrefPath);
    }
    if (io.since(AC1015))
        io.optional(4, block.description);
}

// The flags of a block are out of reach for a body function, so a BLOCK needs `describeBlock`
// instead. This overload does nothing, but `visit` must have one for every type of body.
template <typename Io>
void describeBody(Io&, Of<Io, EntityHeader>&, Of<Io, BlockBody>&) {}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, InsertBody>& insert) {
    // One row of three columns is already an array. In reading the counts are not known yet, but
    // then the marker is not used either.
    const bool isArray = insert.rowCount > 1 || insert.columnCount > 1;
    io.subclass(isArray ? "AcDbMInsertBlock" : "AcDbBlockReference");
    io.optional(66, insert.attributesFollow);
    io.name(2, insert.block, Target::Block);
    io.field(10, insert.insertion);
    // The 1 tells the writer which value to leave out. The reader ignores it and leaves a missing
    // scale as the body was initialised, so the two have to agree, or a scale would change between
    // writing and reading.
    io.optional(41, insert.scale.x, 1);
    io.optional(42, insert.scale.y, 1);
    io.optional(43, insert.scale.z, 1);
    io.optionalAngle(50, insert.rotation);
    io.optional(70, insert.columnCount, 1);
    io.optional(71, insert.rowCount, 1);
    io.optional(44, insert.columnSpacing);
    io.optional(45, insert.rowSpacing);
    describeExtrusion(io, header);
}

template <typename Io>
void describeViewportView(Io& io, Of<Io, ViewportBody>& viewport) {
    io.field(12, viewport.view.centre);
    describeSnap(io, viewport.snap);
    io.field(16, viewport.view.direction);
    io.field(17, viewport.view.target);
    describeLens(io, viewport.view);
    io.field(45, viewport.view.height);
    io.angle(50, viewport.snap.snapAngle);
    io.angle(51, viewport.view.twist);
    io.field(72, viewport.snap.circleZoom);
    // Frozen layers may come under either code, and those under 341 are added behind those under
    // 331. In writing they all go under 331.
    io.list(331, viewport.frozenLayers);
    if constexpr (Io::READING)
        io.list(341, viewport.frozenLayers);
    io.field(90, viewport.flags);
    io.optional(340, viewport.clipEntity);
    io.field(1, viewport.styleSheet);
    io.field(281, viewport.view.renderMode);
    io.field(71, viewport.ucsPerViewport);
    io.field(74, viewport.ucsIconAtOrigin);
    describeViewUcs(io, viewport.ucs);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>&, Of<Io, ViewportBody>& viewport) {
    io.subclass("AcDbViewport");
    io.field(10, viewport.centre);
    io.field(40, viewport.width);
    io.field(41, viewport.height);
    io.field(68, viewport.status);
    io.field(69, viewport.id);
    if (io.since(AC1015))
        describeViewportView(io, viewport);
}

// Used for both IMAGE and WIPEOUT, which pass an `io` that is already narrowed to their own
// subclass.
template <typename Io>
void describeImage(Io& io, Of<Io, ImageBody>& image) {
    io.field(90, image.classVersion);
    io.field(10, image.insertion);
    io.field(11, image.uVector);
    io.field(12, image.vVector);
    io.field(13, image.size);
    io.field(340, image.imageDef);
    io.field(70, image.displayFlags);
    io.field(280, image.clipping);
    io.field(281, image.brightness);
    io.field(282, image.contrast);
    io.field(283, image.fade);
    io.field(360, image.imageDefReactor);
    io.field(71, image.clipType);
    io.constant(91, image.clipVertices.size());
    io.list(14, image.clipVertices);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>&, Of<Io, ImageBody>& image) {
    auto&& own = io.ownSubclass("AcDbRasterImage");
    describeImage(own, image);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>&, Of<Io, WipeoutBody>& wipeout) {
    // The proxy graphics come ahead of the marker, so they go through `io` and not through the
    // narrowed `own`.
    describeProxyGraphics(io, wipeout.proxyGraphics);
    auto&& own = io.ownSubclass("AcDbWipeout");
    describeImage(own, wipeout);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>&, Of<Io, Ole2FrameBody>& frame) {
    // The corners are not held on their own but lie inside the OLE data, with one more point
    // between them. With points of three doubles the offsets are 2 and 2 + 48 = 50.
    constexpr std::size_t UPPER_LEFT = 2, LOWER_RIGHT = UPPER_LEFT + 2 * sizeof(Point3d);
    // Data that is too short, or a point with an infinite or NaN coordinate, gives the origin. In
    // reading the data is not there yet, so the result is the origin too, and `constant` drops it.
    const auto corner = [&](std::size_t offset) {
        BlobStream head(frame.data);
        const auto point = head.seekBlobReader(offset) ? head.readBlobTriple() : std::nullopt;
        return point && isFinite(*point) ? *point : Point3d{};
    };
    auto&& own = io.ownSubclass("AcDbOle2Frame");
    own.field(70, frame.oleVersion);
    own.constant(3, std::string("OLE"));
    own.constant(10, corner(UPPER_LEFT));
    own.constant(11, corner(LOWER_RIGHT));
    own.field(71, frame.oleType);
    own.field(72, frame.space);
    own.field(73, frame.quality);
    own.constant(90, frame.data.size());
    // This is what a reader gets the content from; the corners and the size above are derived from
    // it again in writing.
    own.bytes(310, frame.data);
    own.constant(1, std::string("OLE"));
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>&, Of<Io, AcisBody>& solid) {
    io.subclass("AcDbModelerGeometry");
    io.constant(70, 1);
    io.satText(solid.satData);
}

/// A class of which we know nothing may still be derived from the solids.
template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>&, Of<Io, ProxyBody>& proxy) {
    describeProxyGraphics(io, proxy.proxyGraphics);
    // The text is only read here, not written. The stretch ends at the next subclass marker, so
    // that groups 1 and 3 of a class derived from the solid are not taken for part of its text.
    if constexpr (Io::READING)
        if (io.hasSubclass("AcDbModelerGeometry"))
            io.ownSubclass("AcDbModelerGeometry").upTo(100).satText(proxy.satData);
}

// The type of the body picks the overload, and kinds that share a body are told apart by
// `header.kind`. The header is passed along also because thickness and extrusion are held there.
template <typename Io>
void describeEntityBody(Io& io, Of<Io, Entity>& entity) {
    entity.body.visit([&](auto& body) { describeBody(io, entity.header, body); });
}

}  // namespace vexal::dxf
