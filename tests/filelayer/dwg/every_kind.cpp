#include "filelayer/dwg/every_kind.h"

#include "filelayer/database/finish.h"

namespace vexal::test {
namespace {

using Kind = EntityKind;

constexpr Point3d SLANTED{0, 0.6, 0.8};

class Builder {
public:
    explicit Builder(DrawingRecord& drawing) : drawing_(drawing), block_(drawing.modelSpaceBlock) {}

    void build() {
        addRecords();
        addCurves();
        addPolylines();
        addHatch();
        addAnnotations();
        addReferences();
        addViewports();
        finishDrawing(drawing_);
    }

private:
    template <typename Record>
    Handle record(Table<Record>& table, const char* name, auto fill) {
        Record made;
        made.name = name;
        fill(made);
        return addRecord(drawing_, table, std::move(made));
    }

    void add(Kind kind, EntityBody body, const Point3d& extrusion = Z_AXIS, double thickness = 0) {
        Entity entity = makeEntity(kind, std::move(body));
        entity.header.extrusion = extrusion;
        entity.header.thickness = thickness;
        appendEntity(drawing_, block_, std::move(entity));
    }

    void addRecords() {
        shapes_ = record(drawing_.textStyles, "", [](TextStyleRecord& style) {
            style.fontFile = "shapes.shx";
            style.flags = TextStyleFlag::ShapeFile;
        });
        fence_ = record(drawing_.linetypes, "FENCE", [&](LinetypeRecord& linetype) {
            const Handle text = drawing_.textStyles.handleOf("Standard");
            linetype.patternLength = 2;
            linetype.dashes = {{1},
                               {-0.5, DashFlag::Text, 0, 2, 0.5, {1, 2}, text, "GAS"},
                               {-0.25, DashFlag::Shape, 130, 1, 0, {}, shapes_},
                               {-0.25, DashFlag::Text, 0, 1, 0, {}, text, "OIL"}};
        });
        hidden_ = record(drawing_.layers, "HIDDEN", [&](LayerRecord& layer) {
            layer.color = -3;
            layer.flags = {LayerFlag::FrozenInNewViewports, LayerFlag::Locked};
            layer.linetype = fence_;
            layer.lineweight = 35;
            layer.plotted = false;
        });
        dimStyle_ = record(drawing_.dimStyles, "DOTTED", [&](DimStyleRecord& style) {
            style.dimblk = addBlock(drawing_, "_DOT");
            style.dimasz = 2.5;
            style.dimclrd = 4;
        });
        record(drawing_.ucss, "SIDE", [](UcsRecord& ucs) {
            ucs.ucs = {{1, 2, 3}, Y_AXIS, Z_AXIS};
        });
        record(drawing_.views, "NEAR", [](NamedViewRecord& view) {
            view.view = {.centre = {1, 2}, .direction = SLANTED, .height = 7, .twist = 0.5};
            view.viewMode = 3;
        });
        record(drawing_.vports, "*Active", [](VportRecord& vport) {
            vport.view.height = 40;
            vport.aspectRatio = 1.5;
        });
        // More records than fit a byte, and more objects than fit one page of the map.
        for (int i = 0; i < 1100; ++i)
            record(drawing_.appIds, ("APP" + std::to_string(i)).c_str(), [](AppIdRecord&) {});
    }

    void addCurves() {
        Entity line = makeEntity(Kind::Line, LineBody{{1, 2, 3}, {1, 2.001, -4}});
        line.header.layer = hidden_;
        line.header.linetype = fence_;
        line.header.color = 200;
        line.header.lineweight = LINEWEIGHT_BY_BLOCK;
        line.header.linetypeScale = 0.5;
        line.header.flags.set(EntityFlag::Invisible);
        line.header.editXdata() = {{XDATA_APPLICATION, drawing_.appIds.handleOf("APP300")},
                                   {XDATA_CONTROL, std::string("{")},
                                   {XDATA_TEXT, std::string(255, 'x')},
                                   {XDATA_LAYER, hidden_},
                                   {XDATA_BYTES, std::string("\0\1\2", 3)},
                                   {XDATA_HANDLE, fence_},
                                   {XDATA_POINT, Point3d{1, 2, 3}},
                                   {XDATA_INT16, std::int64_t{-2}},
                                   {XDATA_INT32, std::int64_t{-70000}},
                                   {XDATA_CONTROL, std::string("}")}};
        appendEntity(drawing_, block_, std::move(line));

        add(Kind::Point, PointBody{{1, 2, 3}, 0.25});
        add(Kind::Circle, CircleBody{{1, 2, 3}, 4}, SLANTED, 2);
        add(Kind::Arc, ArcBody{{1, 2, 3}, 4, 0.5, 2});
        add(Kind::Ellipse, EllipseBody{{1, 2, 0}, {3, 0, 0}, 0.5, 1, 2}, SLANTED);
        add(Kind::Xline, RayBody{{1, 2, 3}, SLANTED});
        add(Kind::Solid, FaceBody{{{{0, 0, 2}, {1, 0, 2}, {0, 1, 2}, {1, 1, 2}}}});
        add(Kind::Face3d, FaceBody{{{{0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}}}, 5});
        add(Kind::Spline, SplineBody{2,
                                     SplineFlag::Rational,
                                     {0, 0, 0, 1, 1, 1},
                                     {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                     {1, 0.7, 1}});
        add(Kind::Spline, SplineBody{.knots = {0, 0, 0, 0, 3, 3, 3, 3},
                                     .controlPoints = {{0, 0, 0}, {0, 1, 0}, {3, 1, 0}, {3, 0, 0}},
                                     .fitPoints = {{0, 0, 0}, {3, 0, 0}},
                                     .startTangent = Y_AXIS,
                                     .endTangent = -Y_AXIS});
        const Handle style = addObject(
            drawing_, MlineStyleRecord{"WALL",
                                       "",
                                       {MlineStyleFlag::Fill, MlineStyleFlag::EndOuterArc},
                                       2,
                                       1,
                                       2,
                                       {{0.5, 1, 1}, {-0.5}}});
        const std::vector<MlineElementParameters> elements{{{0.5, 0}, {}}, {{-0.5, 0, 1, 2}, {3}}};
        add(Kind::Mline,
            MlineBody{MlineFlag::HasVertices,
                      style,
                      2,
                      1,
                      {},
                      {{{}, X_AXIS, Y_AXIS, elements}, {{5, 0, 0}, X_AXIS, Y_AXIS, elements}}});
    }

    void addPolyline(const PolylineBody& polyline, const std::vector<VertexBody>& vertices) {
        add(Kind::Polyline, polyline);
        for (const VertexBody& vertex : vertices)
            add(Kind::Vertex, vertex);
        add(Kind::Seqend, EmptyBody{});
    }

    void addPolylines() {
        using Flag = VertexFlag;
        addPolyline(
            {.elevation = 2, .startWidth = 0.5, .endWidth = 0.5, .flags = PolylineFlag::Closed},
            {{.point = {0, 0}, .bulge = 1}, {{2, 0}, {}, true, true, 0, 0.25}, {{2, 2}}});
        addPolyline(
            {.surfaceType = 5, .flags = {PolylineFlag::Polyline3d, PolylineFlag::SplineFit}},
            {{{0, 0, 1}, {Flag::Polyline3d, Flag::SplineVertex}},
             {{1, 1, 2}, {Flag::Polyline3d, Flag::SplineVertex}}});
        addPolyline({.mCount = 2, .nCount = 2, .flags = PolylineFlag::PolygonMesh},
                    {{{0, 0, 0}, Flag::Mesh},
                     {{1, 0, 0}, Flag::Mesh},
                     {{0, 1, 0}, Flag::Mesh},
                     {{1, 1, 1}, Flag::Mesh}});
        const Flags<Flag> corner{Flag::Mesh, Flag::Polyface};
        addPolyline({.mCount = 3, .nCount = 1, .flags = PolylineFlag::PolyfaceMesh},
                    {{{0, 0, 0}, corner},
                     {{1, 0, 0}, corner},
                     {{0, 1, 1}, corner},
                     {.flags = Flag::Polyface, .faceIndices = {1, -2, 3}}});
        add(Kind::None,
            LwpolylineBody{{LwpolylineFlag::Closed, LwpolylineFlag::LinetypeGeneration},
                           3,
                           0,
                           {{{0, 0}, 0.5}, {{4, 0}, 0, 1, 2}, {{4, 4}}}},
            SLANTED, 2);
    }

    void addHatch() {
        const HatchLoop bulged{.flags = {HatchLoopFlag::Polyline, HatchLoopFlag::Derived},
                               .vertices = {{{0, 0}, 1}, {{9, 0}, 1}}};
        const HatchLoop edged{
            .edges = {HatchLineEdge{{0, 0}, {1, 0}}, HatchArcEdge{{1, 1}, 1, 0.5, 2, false},
                      HatchEllipseEdge{{1, 2}, {2, 0}, 0.5, 1, 3},
                      HatchSplineEdge{1, true, false, {0, 0, 1, 1}, {{0, 2}, {0, 0}}, {1, 2}}}};
        add(Kind::None, HatchBody{.elevation = 1,
                                  .patternName = "DASH",
                                  .loops = {bulged, edged},
                                  .style = HatchStyle::Outermost,
                                  .patternAngle = 0.5,
                                  .patternLines = {{0.5, {1, 2}, {0, 1}, {1, -1}}},
                                  .seedPoints = {{4, 1}}});
    }

    void addAnnotations() {
        add(Kind::Text, TextBody{.insertion = {1, 2, 3},
                                 .params = {2,
                                            0.5,
                                            0.8,
                                            0.2,
                                            TextGeneration::Backward,
                                            HorizontalJustification::Right,
                                            VerticalJustification::Top,
                                            {5, 2}},
                                 .text = "caf\xE9"});
        add(Kind::Mtext, MtextBody{.insertion = {1, 2, 0},
                                   .referenceWidth = 20,
                                   .attachment = MtextAttachment::BottomRight,
                                   .lineSpacingFactor = 1.5,
                                   .text = std::string(40000, 'm')});
        add(Kind::Shape, ShapeBody{{1, 2, 0}, 2, 130, 0.5, 0.8, 0.1, shapes_});
        add(Kind::Tolerance, ToleranceBody{{1, 2, 0}, Y_AXIS, dimStyle_, 0, "a%%vb\nc"});
        add(Kind::Leader, LeaderBody{.vertices = {{0, 0, 0}, {3, 3, 0}},
                                     .hasHookLine = true,
                                     .annotationType = LeaderAnnotation::Text,
                                     .textWidth = 4,
                                     .dimStyle = dimStyle_});
        add(Kind::Dimension,
            DimensionBody{.block = addBlock(drawing_, "*D7", BlockFlag::Anonymous),
                          .dimStyle = dimStyle_,
                          .type = DimensionType::Ordinate,
                          .flags = {DimensionFlag::OrdinateX, DimensionFlag::UserPlacedText},
                          .firstPoint = {1, 2, 0}});
        add(Kind::None, RtextBody{.insertion = {1, 2, 0}, .height = 2, .path = "note.txt"});
        add(Kind::None, ArcAlignedTextBody{.proxyGraphics = {8, 0, 0, 0, 0, 0, 0, 0},
                                           .text = "round",
                                           .radius = 3,
                                           .height = 2.5});
    }

    void addReferences() {
        const Handle part = addBlock(drawing_, "PART", BlockFlag::HasAttributes);
        appendEntity(drawing_, part,
                     makeEntity(Kind::Attdef, TextBody{.tag = "NO", .prompt = "?"}));
        add(Kind::Insert, InsertBody{{1, 2, 3}, {1, 2, -3}, 0.5, 4, 5, part, 2, 3, true});
        add(Kind::Attrib,
            TextBody{.text = "12", .attributeFlags = AttributeFlag::Preset, .tag = "NO"});
        add(Kind::Seqend, EmptyBody{});

        const Handle other = addBlock(drawing_, "OTHER", BlockFlag::Xref);
        drawing_.blocks.find(other)->entities.front().as<BlockBody>()->xrefPath = "..\\other.dwg";
        add(Kind::Insert, InsertBody{.scale = {2, 2, 2}, .block = other});

        add(Kind::None,
            ImageBody{.size = {64, 32},
                      .clipping = true,
                      .clipVertices = {{0, 0}, {9, 0}, {0, 9}},
                      .imageDef = addObject(drawing_, ImageDefBody{.fileName = "a.bmp"})});
        add(Kind::None, Ole2FrameBody{VmBlob(200, 7)});
        add(Kind::Body, AcisBody{createVmBlob("106 1 1 0\nbody $-1 $-1 $-1 $-1" +
                                              std::string(5000, ' ') + "#\n")});
    }

    void addViewports() {
        block_ = drawing_.paperSpaceBlock;
        add(Kind::Viewport, ViewportBody{.centre = {6, 4}, .width = 12, .height = 9, .id = 1});
        add(Kind::Viewport, ViewportBody{.status = 2,
                                         .id = 2,
                                         .view = {{1, 2}, {3, 4, 5}, SLANTED, 20, 0.5},
                                         .frozenLayers = {hidden_}});
        add(Kind::Viewport, ViewportBody{.status = 0,
                                         .id = 3,
                                         .flags = {ViewportFlag::AlwaysSet, ViewportFlag::Off}});
    }

    DrawingRecord& drawing_;
    Handle block_;
    Handle shapes_, fence_, hidden_, dimStyle_;
};

}  // namespace

std::unique_ptr<DrawingRecord> drawingOfEveryKind() {
    auto drawing = createDrawing();
    Builder(*drawing).build();
    return drawing;
}

}  // namespace vexal::test
