// A walk over every real number and every reference that a drawing holds, for the checks and
// repairs that care about those and not about what they are part of.
#pragma once

#include "filelayer/database/target.h"

namespace vexal {

/// Calls the visitor with `(double&)`, with `(Handle&, Target)`, or with both, as it allows. The
/// handle that a thing has is not a reference, and a block's entities are not part of its record.
template <typename Visitor>
class ContentWalker {
public:
    explicit ContentWalker(Visitor visitor) : visitor_(std::move(visitor)) {}

    // The way in for parts that the caller picks, such as a block's entities. They are visited in
    // place, from left to right, so the visitor may overwrite what it gets.
    template <typename... Parts>
    void operator()(Parts&... parts) {
        (walk(parts), ...);
    }

    // `forEachTable` brings the block records too, but their overload leaves the entities out. A
    // caller that wants those passes `block.entities` to the walker as well, as `forEachReference`
    // does.
    void walkAllButEntities(DrawingRecord& drawing) {
        all(drawing.header, drawing.byLayerLinetype, drawing.byBlockLinetype, drawing.objects);
        refs(Target::Block, drawing.modelSpaceBlock, drawing.paperSpaceBlock);
        forEachTable(drawing, [&](auto& table) { walk(table); });
    }

private:
    template <typename... Parts>
    void all(Parts&... parts) {
        (walk(parts), ...);
    }

    // Takes single handles and vectors of them; the overloads of `refer` tell them apart. There is
    // no `walk` for a `Handle`, so one that is listed in `all` by mistake does not compile, and no
    // reference goes out without a target.
    template <typename... Handles>
    void refs(Target target, Handles&... handles) {
        (refer(handles, target), ...);
    }

    // For a visitor that does not take handles the body vanishes at compile time, which is why the
    // parameters may go unused.
    void refer([[maybe_unused]] Handle& handle, [[maybe_unused]] Target target) {
        if constexpr (std::is_invocable_v<Visitor, Handle&, Target>)
            visitor_(handle, target);
    }

    void refer(std::vector<Handle>& handles, Target target) {
        for (Handle& handle : handles)
            refer(handle, target);
    }

    // Real numbers end up here with no hint of whether they are lengths, angles, scales or times.
    // A float or an integer does not bind to `double&`, so listing such a field in `all` fails to
    // compile.
    void walk([[maybe_unused]] double& number) {
        if constexpr (std::is_invocable_v<Visitor, double&>)
            visitor_(number);
    }

    // For anything with a member `begin`, containers in containers included; the return type rules
    // this overload out for other types. The loop holds iterators, so a visitor must not make the
    // container grow or shrink.
    template <typename Range>
    auto walk(Range& range) -> decltype(void(range.begin())) {
        for (auto& element : range)
            walk(element);
    }

    // More specialized than the overload for ranges, and so preferred to it. That one would visit
    // the records but miss the references of the table's own control.
    template <typename Record>
    void walk(Table<Record>& table) {
        identity(table.control);
        for (Record& record : table)
            walk(record);
    }

    template <typename Header, typename Body>
    void walk(HeaderAndBody<Header, Body>& thing) {
        walk(thing.header);
        // `visit` picks the overload for the body that is held. A body type without one does not
        // compile, hence the empty ones below. But a type derived from another falls back on its
        // base's overload, and the fields that it adds are then passed over in silence.
        thing.body.visit([this](auto& body) { this->walk(body); });
    }

    // For a handle, the item's code tells what it must point to: an application, a layer, or
    // anything at all. Values that are neither point, number nor handle are passed over.
    void walk(XdataItem& item) {
        if (auto* point = std::get_if<Point3d>(&item.value))
            walk(*point);
        else if (auto* number = std::get_if<double>(&item.value))
            walk(*number);
        else if (auto* handle = std::get_if<Handle>(&item.value))
            refer(*handle, item.code == XDATA_APPLICATION ? Target::AppId
                           : item.code == XDATA_LAYER     ? Target::Layer
                                                          : Target::Any);
    }

    // Not a `walk` overload, and neither is `record`: a new type derived from `Identity` would
    // match it, compile, and have its own fields missed. So each header and table record has to
    // call its helper by name.
    void identity(Identity& thing) {
        refer(thing.extensionDictionary, Target::AnyObject);
        // The editable lists are asked for only when they have something in them, so a walk does
        // not touch those of things without xdata or reactors.
        if (!thing.xdata().empty())
            walk(thing.editXdata());
        if (!thing.reactors().empty())
            refer(thing.editReactors(), Target::Any);
    }

    void record(TableRecord& r) {
        identity(r);
        refer(r.xrefBlock, Target::Block);
    }

    // Shared by the drawing header and the dimension styles. Both cast themselves to
    // `DimVariables&` in their overloads; without the cast the same overload would be chosen again
    // and recurse without end.
    void walk(DimVariables& v) {
        all(v.dimscale, v.dimasz, v.dimexo, v.dimdli, v.dimexe, v.dimrnd, v.dimdle, v.dimtp,
            v.dimtm, v.dimtxt, v.dimcen, v.dimtsz, v.dimaltf, v.dimlfac, v.dimtvp, v.dimtfac,
            v.dimgap, v.dimaltrnd);
        refs(Target::TextStyle, v.dimtxsty);
        refs(Target::Block, v.dimldrblk, v.dimblk, v.dimblk1, v.dimblk2);
    }

    // The times, from `tdcreate` on, are real numbers too, so a visitor that changes every number
    // it gets, by scaling say, changes them as well.
    void walk(DrawingHeader& h) {
        all(static_cast<DimVariables&>(h), h.ltscale, h.pdsize, h.insbase, h.extmin, h.extmax,
            h.limmin, h.limmax, h.elevation, h.ucsorg, h.ucsxdir, h.ucsydir, h.ucsOrthoOrigins,
            h.pinsbase, h.pextmin, h.pextmax, h.plimmin, h.plimmax, h.pelevation, h.psvpscale,
            h.pucsorg, h.pucsxdir, h.pucsydir, h.pucsOrthoOrigins, h.viewctr, h.snapunit,
            h.snapbase, h.gridunit, h.viewdir, h.viewsize, h.viewAspect, h.snapang, h.celtscale,
            h.cmlscale, h.textsize, h.tracewid, h.thickness, h.plinewid, h.filletrad, h.chamfera,
            h.chamferb, h.chamferc, h.chamferd, h.angbase, h.sketchinc, h.facetres, h.axisunit,
            h.userr, h.tdcreate, h.tducreate, h.tdupdate, h.tduupdate, h.tdindwg, h.tdusrtimer);
        refs(Target::Ucs, h.ucsname, h.ucsorthoref, h.ucsbase, h.pucsname, h.pucsorthoref,
             h.pucsbase);
        refs(Target::Layer, h.clayer);
        refs(Target::Linetype, h.celtype);
        refs(Target::TextStyle, h.textstyle);
        refs(Target::DimStyle, h.dimstyle);
        refs(Target::AnyObject, h.cmlstyle, h.cepsnid);
    }

    void walk(EntityHeader& h) {
        identity(h);
        all(h.thickness, h.linetypeScale, h.extrusion);
        refs(Target::Layer, h.layer);
        refs(Target::Linetype, h.linetype);
        refs(Target::AnyObject, h.plotStyle);
    }

    // clang-format off
    void walk(Point2d& p) { all(p.x, p.y); }
    // The coordinates go out in separate calls, so a visitor cannot judge a vector as a whole, for
    // instance whether its length is zero.
    void walk(Point3d& p) { all(p.x, p.y, p.z); }
    void walk(ViewParameters& v) { all(v.centre, v.target, v.direction, v.height, v.twist, v.lensLength, v.frontClip, v.backClip); }
    void walk(SnapAndGrid& s) { all(s.snapAngle, s.snapBase, s.snapSpacing, s.gridSpacing); }
    void walk(UcsParameters& u) { all(u.origin, u.xAxis, u.yAxis, u.elevation); refs(Target::Ucs, u.namedUcs, u.baseUcs); }

    void walk(EmptyBody&) {}
    void walk(LineBody& b) { all(b.start, b.end); }
    void walk(PointBody& b) { all(b.position, b.angle); }
    void walk(CircleBody& b) { all(b.centre, b.radius); }
    void walk(ArcBody& b) { all(b.centre, b.radius, b.startAngle, b.endAngle); }
    void walk(EllipseBody& b) { all(b.centre, b.majorAxis, b.ratio, b.startParameter, b.endParameter); }
    void walk(RayBody& b) { all(b.basePoint, b.direction); }
    void walk(FaceBody& b) { all(b.corners); }
    void walk(SplineBody& b) { all(b.knots, b.controlPoints, b.weights, b.fitPoints, b.startTangent, b.endTangent, b.normal,
                                   b.knotTolerance, b.controlTolerance, b.fitTolerance); }
    void walk(PolylineBody& b) { all(b.elevation, b.startWidth, b.endWidth); }
    void walk(VertexBody& b) { all(b.point, b.startWidth, b.endWidth, b.bulge, b.tangentDirection); }
    void walk(LwpolylineVertex& v) { all(v.point, v.bulge, v.startWidth, v.endWidth); }
    void walk(LwpolylineBody& b) { all(b.elevation, b.constantWidth, b.vertices); }
    void walk(MlineElementParameters& e) { all(e.segment, e.areaFill); }
    void walk(MlineVertex& v) { all(v.position, v.direction, v.miter, v.elements); }
    void walk(MlineBody& b) { all(b.scale, b.start, b.vertices); refs(Target::AnyObject, b.style); }

    void walk(TextParams& p) { all(p.height, p.rotation, p.widthFactor, p.oblique, p.alignmentPoint); }
    void walk(TextBody& b) { all(b.insertion, b.params); refs(Target::TextStyle, b.style); }
    void walk(MtextBody& b) { all(b.insertion, b.xDirection, b.height, b.referenceWidth, b.measuredHeight, b.measuredWidth,
                                  b.lineSpacingFactor); refs(Target::TextStyle, b.style); }
    void walk(RtextBody& b) { all(b.insertion, b.rotation, b.height); refs(Target::TextStyle, b.style); }
    void walk(ArcAlignedTextBody& b) { all(b.centre, b.radius, b.startAngle, b.endAngle, b.height, b.widthFactor, b.spacing,
                                           b.arcOffset, b.rightOffset, b.leftOffset); refs(Target::AnyEntity, b.arc); }
    // In DXF the styles for shapes and for text share one table. The separate target tells a
    // visitor which sort is needed here, so that a repair does not put a text style in its place.
    void walk(ShapeBody& b) { all(b.insertion, b.size, b.rotation, b.widthFactor, b.oblique); refs(Target::ShapeStyle, b.style); }
    void walk(ToleranceBody& b) { all(b.insertion, b.xDirection, b.textHeight); refs(Target::DimStyle, b.dimStyle); }
    void walk(LeaderBody& b) { all(b.vertices, b.textHeight, b.textWidth, b.horizontalDirection, b.blockOffset, b.annotationOffset);
                               refs(Target::AnyEntity, b.annotation); refs(Target::DimStyle, b.dimStyle); }
    // The fields are visited whatever the kind of dimension, so a visitor also meets values that
    // the kind at hand does not use.
    void walk(DimensionBody& b) { all(b.blockInsertion, b.blockRotation, b.definitionPoint, b.textMiddle, b.firstPoint, b.secondPoint,
                                      b.curvePoint, b.arcPoint, b.leaderLength, b.rotation, b.horizontalDirection, b.oblique,
                                      b.textRotation, b.lineSpacingFactor, b.measurement);
                                  refs(Target::Block, b.block); refs(Target::DimStyle, b.dimStyle); }

    void walk(HatchLineEdge& e) { all(e.start, e.end); }
    void walk(HatchArcEdge& e) { all(e.centre, e.radius, e.startAngle, e.endAngle); }
    void walk(HatchEllipseEdge& e) { all(e.centre, e.majorAxis, e.ratio, e.startParameter, e.endParameter); }
    void walk(HatchSplineEdge& e) { all(e.knots, e.controlPoints, e.weights); }
    void walk(HatchEdge& edge) { std::visit([this](auto& e) { this->walk(e); }, edge); }
    void walk(HatchVertex& v) { all(v.point, v.bulge); }
    // Vertices and edges are both walked without asking which of them describes the loop; an empty
    // list makes no calls.
    void walk(HatchLoop& l) { all(l.vertices, l.edges); refs(Target::AnyEntity, l.sources); }
    void walk(HatchPatternLine& l) { all(l.angle, l.basePoint, l.offset, l.dashes); }
    void walk(HatchBody& b) { all(b.elevation, b.loops, b.patternAngle, b.patternScale, b.patternLines, b.pixelSize, b.seedPoints); }

    void walk(BlockBody& b) { all(b.basePoint); }
    void walk(InsertBody& b) { all(b.insertion, b.scale, b.rotation, b.rowSpacing, b.columnSpacing); refs(Target::Block, b.block); }
    // The frozen layers go out as `Target::Any`, so a visitor that looks for `Target::Layer` alone
    // does not see them.
    void walk(ViewportBody& b) { all(b.centre, b.width, b.height, b.view, b.snap, b.ucs); refs(Target::Any, b.frozenLayers);
                                 refs(Target::AnyEntity, b.clipEntity); }
    void walk(ImageBody& b) { all(b.insertion, b.uVector, b.vVector, b.size, b.clipVertices); refs(Target::AnyObject, b.imageDef, b.imageDefReactor); }
    // Of this body and the next two nothing is visited, so just the entity's header counts.
    // Numbers and handles inside their data stay hidden from the visitor, and a repair cannot rely
    // on the walk to find them.
    void walk(Ole2FrameBody&) {}
    void walk(AcisBody&) {}
    void walk(ProxyBody&) {}

    void walk(BlockHeader& r) { record(r); refs(Target::AnyObject, r.layout); }
    void walk(LayerRecord& r) { record(r); refs(Target::Linetype, r.linetype); refs(Target::AnyObject, r.plotStyle); }
    void walk(LinetypeDash& d) { all(d.length, d.scale, d.rotation, d.offset); refs(Target::ShapeStyle, d.style); }
    void walk(LinetypeRecord& r) { record(r); all(r.patternLength, r.dashes); }
    void walk(TextStyleRecord& r) { record(r); all(r.oblique, r.fixedHeight, r.widthFactor, r.lastHeight); }
    void walk(DimStyleRecord& r) { record(r); all(static_cast<DimVariables&>(r)); }
    void walk(AppIdRecord& r) { record(r); }
    void walk(VportRecord& r) { record(r); all(r.view, r.aspectRatio, r.lowerLeft, r.upperRight, r.snap, r.ucs); }
    void walk(NamedViewRecord& r) { record(r); all(r.view, r.width, r.ucs); }
    void walk(UcsOrthoOrigin& o) { all(o.origin); }
    void walk(UcsRecord& r) { record(r); all(r.ucs, r.orthoOrigins); }
    void walk(ViewportHeaderRecord& r) { record(r); refs(Target::Any, r.viewport, r.next); }

    // The owner need not be an object: an extension dictionary, for one, belongs to the thing that
    // it extends, which may be an entity or a table record.
    void walk(ObjectHeader& h) { identity(h); refs(Target::Any, h.owner); }
    void walk(PlaceholderBody&) {}
    void walk(DictionaryEntry& e) { refs(Target::AnyObject, e.handle); }
    void walk(DictionaryBody& b) { all(b.entries); }
    void walk(DictionaryWithDefaultBody& b) { all(b.entries); refs(Target::AnyObject, b.defaultEntry); }
    void walk(DictionaryVarBody&) {}
    void walk(XrecordBody& b) { all(b.items); }
    void walk(GroupBody& b) { refs(Target::AnyEntity, b.members); }
    void walk(MlineStyleElement& e) { all(e.offset); }
    void walk(MlineStyleRecord& b) { all(b.startAngle, b.endAngle, b.elements); }
    void walk(PlotSettingsBody& b) { all(b.leftMargin, b.bottomMargin, b.rightMargin, b.topMargin, b.paperSize, b.plotOrigin, b.windowMin,
                                         b.windowMax, b.imageOrigin, b.scalePaper, b.scaleDrawing, b.scaleFactor); }
    // The cast sends the plot settings to their own overload; without it this one would call
    // itself.
    void walk(LayoutBody& b) { all(static_cast<PlotSettingsBody&>(b), b.insertionBase, b.limitsMin, b.limitsMax, b.extentsMin, b.extentsMax, b.ucs);
                               refs(Target::Block, b.block); refs(Target::Any, b.lastViewport); }
    void walk(SortentsEntry& e) { refs(Target::AnyEntity, e.entity); }
    void walk(SortentsTableBody& b) { all(b.entries); refs(Target::Block, b.block); }
    // There is no overload for the transforms, so their `rows` are handed over and walked as
    // ranges.
    void walk(SpatialFilterBody& b) { all(b.boundary, b.normal, b.origin, b.frontClip, b.backClip, b.inverseInsert.rows, b.clipTransform.rows); }
    void walk(ImageDefBody& b) { all(b.size, b.pixelSize); }
    void walk(ImageDefReactorBody&) {}
    void walk(RasterVariablesBody&) {}
    void walk(WipeoutVariablesBody&) {}
    void walk(IdBufferBody& b) { refs(Target::Any, b.ids); }
    void walk(ScaleBody& b) { all(b.paperUnits, b.drawingUnits); }
    // clang-format on

    Visitor visitor_;
};

/// Calls `visit(Handle&, Target)` for every reference in the drawing, those to nothing included.
template <typename Visitor>
void forEachReference(DrawingRecord& drawing, Visitor visit) {
    // The walk has two passes: first the header, the objects and the tables, then the entities,
    // block by block. So a visitor meets every block record before the first entity. One that
    // accepts `double&` too gets the numbers as well.
    ContentWalker walker(std::move(visit));
    walker.walkAllButEntities(drawing);
    for (BlockHeader& block : drawing.blocks)
        walker(block.entities);
}

}  // namespace vexal
