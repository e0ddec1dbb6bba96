/*
 * Draws lightweight and old-style polylines on a recording canvas and compares the strokes and
 * fills with lengths, areas and points worked out by hand. The fixture has a draw overload for
 * each sort: one takes a body that holds its vertices, the other reads vertex entities from a list
 * through a cursor, so the add helpers have to run before it. Both clear the canvas first, so the
 * expectations after a draw see that drawing alone. Settings changed on the canvas, its context or
 * its drawing stay for the later draws of the same test.
 */
#include "entities/polyline/polyline.h"

#include "entities/polyline/path.h"
#include "support/canvas.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;

const LinetypeRecord DASHED{.patternLength = 4, .dashes = {{2}, {-2}}};

LwpolylineBody wide(double width, std::vector<LwpolylineVertex> vertices, bool closed = false) {
    LwpolylineBody polyline{.flags = LwpolylineFlag::ConstantWidth,
                            .constantWidth = width,
                            .vertices = std::move(vertices)};
    polyline.flags.set(LwpolylineFlag::Closed, closed);
    return polyline;
}

LwpolylineBody wideSquare(double width) {
    return wide(width, {{{0, 0}}, {{20, 0}}, {{20, 20}}, {{0, 20}}}, true);
}

/// Of the forty-sided figure that a circle is drawn as.
double discArea(double radius) {
    // Forty triangles of r * r * sin(TWO_PI / 40) / 2 each. Radius 12 gives about 450.5, where a
    // true circle has 452.4, so PI would miss the tolerances below.
    return 20 * radius * radius * std::sin(TWO_PI / 40);
}

class Polyline : public testing::Test {
protected:
    void draw(const LwpolylineBody& polyline, const LinetypeRecord* linetype = nullptr) {
        canvas.clear();
        EntityContext entity = canvas.entity();
        entity.line.linetype.record = linetype;
        EXPECT_TRUE(drawLwpolyline(entity, polyline));
    }

    /// With the vertices added so far.
    void draw(const PolylineBody& polyline, Color layerColor = COLOR_WHITE) {
        canvas.clear();
        // A copy, so that a test can draw the same vertices several times. The line entity after
        // the end marker stands for whatever follows the polyline in a drawing.
        EntityList list = vertices;
        list.push_back(makeEntity(EntityKind::Seqend));
        list.push_back(makeEntity(EntityKind::Line));
        EntityCursor cursor = rewindEntityList(list);
        EntityContext entity = canvas.entity();
        entity.layerColor = layerColor;
        entity.blockColor = 5;
        EXPECT_TRUE(drawPolyline(entity, polyline, cursor));
        // The drawer has to read past the end marker and no further, even if it draws nothing, or
        // the caller would go on at the wrong entity.
        EXPECT_EQ(cursor.peek(), &list.back());
    }

    EntityHeader& add(const VertexBody& vertex) {
        Entity& added = vertices.emplace_back(makeEntity(EntityKind::Vertex, vertex));
        added.header.layer = canvas.drawing().layers[0].handle;
        return added.header;
    }

    void addGrid(int rows, int columns) {
        // Vertices go in row by row. Steps of 1 along a row and 10 between rows let a total length
        // tell which lines were drawn.
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                add({.point = {column * 1.0, row * 10.0}, .flags = VertexFlag::Mesh});
    }

    void addCorners() {
        for (const Point3d corner : {Point3d{0, 0}, {10, 0}, {10, 10}, {0, 10}})
            add({.point = corner, .flags = {VertexFlag::Mesh, VertexFlag::Polyface}});
    }

    EntityHeader& addFace(std::array<std::int16_t, 4> indices) {
        // Indices count the corners from 1, and those not given are 0. A negative one hides the
        // edge that starts at its corner.
        return add({.flags = VertexFlag::Polyface, .faceIndices = indices});
    }

    Handle addLayer(std::string name, Color color) {
        LayerRecord layer{.color = color};
        layer.name = std::move(name);
        return addRecord(canvas.drawing(), canvas.drawing().layers, layer);
    }

    Canvas canvas;
    EntityList vertices;
};

TEST_F(Polyline, ThinSegmentsAndArcs) {
    // The first bulge is so small that the segment counts as straight and gives one stroke. The
    // second segment has no length and gives none. The half circle about (10, 10) gives 20, half
    // of the forty sides, which makes 21. The bulge of the last vertex has no segment to bend.
    draw(wide(0, {{{0, 0}, 0.00004}, {{10, 0}}, {{10, 0}, 1}, {{10, 20}, 1}}));
    EXPECT_EQ(canvas.strokes.size(), 21U);
    EXPECT_TRUE(canvas.isStroked({20, 10}));

    draw(wideSquare(0.002));  // two device units
    EXPECT_NEAR(canvas.strokedLength(), 80, 0.01);
    EXPECT_TRUE(canvas.fills.empty());

    draw(wide(0, {{{3, 3}}, {{3, 3}}}, true));
    EXPECT_TRUE(canvas.strokes.empty());
}

TEST_F(Polyline, ADonutIsARingAndNoWiderThanItsCircle) {
    draw(wide(4, {{{-10, 0}, 1}, {{10, 0}, 1}}, true));
    EXPECT_NEAR(canvas.filledArea(), discArea(12) - discArea(8), 0.1);
    for (int degrees = 0; degrees < 360; degrees += 3)
        EXPECT_TRUE(canvas.isFilled(polar(toRadians(degrees), 11.9))) << degrees;

    // Half of 50 on each side of radius 10 would reach 35. The width is held to the diameter, 20,
    // so the figure is a full disc of radius 20.
    draw(wide(50, {{{-10, 0}, -1}, {{10, 0}, -1}}, true));
    EXPECT_NEAR(canvas.filledArea(), discArea(20), 0.2);
}

TEST_F(Polyline, InThePictureAnArcStraysNoMoreThanTheToleranceEvenWhereItIsWidest) {
    constexpr double TOLERANCE = 0.05;
    canvas.context().curveScale = 1 / TOLERANCE;
    EntityContext entity = canvas.entity();
    entity.line.curveResolution = 0;
    // Half a circle of radius 10, and as wide as 4 about it.
    const auto halfCircle = [](double width) { return wide(width, {{{-10, 0}, 1}, {{10, 0}}}); };
    const auto radiusOf = [](Point2d point) { return length(point); };

    EXPECT_TRUE(drawLwpolyline(entity, halfCircle(0)));
    ASSERT_FALSE(canvas.strokes.empty());
    for (const Stroke& stroke : canvas.strokes) {
        EXPECT_NEAR(radiusOf(stroke.end), 10, 0.002);
        EXPECT_GE(radiusOf(midpoint(stroke.start, stroke.end)), 10 - TOLERANCE - 0.002);
    }

    // The chords have to suit the outer edge. Sixteen of them keep a half circle of radius 10
    // within 0.048, but at radius 12 they would stray by 0.058, more than the tolerance.
    canvas.clear();
    EXPECT_TRUE(drawLwpolyline(entity, halfCircle(4)));
    int outerEdges = 0;
    for (const Fill& fill : canvas.fills)
        for (std::size_t i = 0; i < fill.points.size(); ++i) {
            const Point2d from = fill.points[i], to = fill.points[(i + 1) % fill.points.size()];
            // Only edges with both ends on the outer circle are measured. The inner edge and the
            // sides across the width are passed over.
            if (std::abs(radiusOf(from) - 12) > 0.002 || std::abs(radiusOf(to) - 12) > 0.002)
                continue;
            ++outerEdges;
            EXPECT_GE(radiusOf(midpoint(from, to)), 12 - TOLERANCE - 0.002);
        }
    EXPECT_GT(outerEdges, 0);
}

TEST_F(Polyline, AnArrowHasAShaftAndATaperedHead) {
    // The shaft is 20 long and 2 wide. The head is 10 long and narrows from 6 to 0, so its area is
    // half of 6 * 10.
    draw({.vertices = {{{0, 0}, 0, 2, 2}, {{12, 16}, 0, 6, 0}, {{18, 24}}}});
    EXPECT_NEAR(canvas.filledArea(), 2 * 20 + 6 * 10 / 2, 0.05);
}

TEST_F(Polyline, AClosedOutlineIsMitredAtEveryCorner) {
    LwpolylineBody repeatsItsStart = wideSquare(4);
    // The closing segment now has no length, and the corner at the start must be mitred all the
    // same.
    repeatsItsStart.vertices.push_back({{0, 0}});
    for (const LwpolylineBody& polyline : {wideSquare(4), repeatsItsStart}) {
        draw(polyline);
        EXPECT_NEAR(canvas.filledArea(), 24 * 24 - 16 * 16, 0.1);
        for (const Point2d corner : {Point2d{-1.9, -1.8}, {21.9, -1.8}, {21.9, 21.8}, {-1.9, 21.8}})
            EXPECT_TRUE(canvas.isFilled(corner)) << corner;
    }
}

TEST_F(Polyline, AnArcMeetsAStraightSegmentWithoutANotch) {
    // The arc from (20, 0) to (20, 20) has its centre at (12.5, 10): it leaves (20, 0) along the
    // radius (0.6, -0.8) while the line along the x axis ends at (20, -1). Everything within half
    // the width of the corner and between those two sides belongs to the outline.
    const std::vector<LwpolylineVertex> lineThenArc{{{0, 0}}, {{20, 0}, 0.5}, {{20, 20}}};
    const std::vector<LwpolylineVertex> arcThenLine{{{20, 20}, -0.5}, {{20, 0}}, {{0, 0}}};
    // Here the corner at (20, 0) is the first vertex, where the closing line meets the arc, so the
    // join is made at the end of the outline.
    const std::vector<LwpolylineVertex> closedOnTheArc{{{20, 0}, 0.5}, {{20, 20}}, {{0, 0}}};
    for (const LwpolylineBody& polyline :
         {wide(2, lineThenArc), wide(2, arcThenLine), wide(2, closedOnTheArc, true)}) {
        draw(polyline);
        const double outerSide = std::atan2(-0.8, 0.6);
        for (double angle = -PI / 2; angle <= outerSide; angle += (outerSide + PI / 2) / 8)
            for (const double distance : {0.2, 0.5, 0.8, 0.99}) {
                const Point2d point = Point2d{20, 0} + polar(angle, distance);
                EXPECT_TRUE(canvas.isFilled(point)) << point;
            }
    }
}

TEST_F(Polyline, ASharpCornerEndsSquareWhereverThePolylineStarts) {
    std::vector<LwpolylineVertex> sliver{{{0, 0}}, {{60, -5}}, {{60, 5}}};
    for (int start = 0; start < 3; ++start) {
        std::rotate(sliver.begin(), sliver.begin() + 1, sliver.end());
        draw(wide(2, sliver, true));
        EXPECT_NEAR(canvas.filledArea(), 2 * (10 + 2 * std::hypot(60, 5)), 0.1);
        // A mitre at the sharp corner would run out to about x = -12, since half the angle there
        // is only atan(5 / 60). A square end stays within 0.1 of the corner.
        EXPECT_GT(canvas.bounds().min.x, -0.1);
    }
}

TEST_F(Polyline, WithoutFillModeEachWideSegmentIsFourLines) {
    canvas.drawing().header.fillmode = 0;
    draw(wide(2, {{{0, 0}}, {{10, 0}}}));
    EXPECT_EQ(canvas.strokes.size(), 4U);
    EXPECT_NEAR(canvas.strokedLength(), 24, 0.01);
}

TEST_F(Polyline, WideDashesAreFilledUnlessTooSmallToSee) {
    canvas.drawing().header.psltscale = 0;
    draw(wide(3, {{{0, 0}}, {{40, 0}}}), &DASHED);
    EXPECT_NEAR(canvas.filledArea(), 3 * 20, 0.1);

    canvas.context().pixelTolerance = 0;
    draw(wide(0.0019, {{{0, 0}}, {{40, 0}}}), &DASHED);
    // Ten dashes fit into the length, so a single fill shows that the pattern was given up.
    EXPECT_EQ(canvas.fills.size(), 1U);
}

TEST_F(Polyline, LinetypeGenerationCarriesThePatternAcrossVertices) {
    LwpolylineBody polyline;
    for (int x = 0; x <= 40; ++x)
        polyline.vertices.push_back({{x * 1.0, 0}});
    draw(polyline, &DASHED);
    // Each segment of length 1 is shorter than the pattern of 4 and is drawn whole. With the flag
    // the pattern runs through all 40, and half of it is gaps.
    EXPECT_NEAR(canvas.strokedLength(), 40, 0.05);

    polyline.flags.set(LwpolylineFlag::LinetypeGeneration);
    draw(polyline, &DASHED);
    EXPECT_NEAR(canvas.strokedLength(), 20, 0.05);
}

TEST_F(Polyline, OnlyAPlanarOneLiesInItsOwnCoordinates) {
    canvas.header.flags.set(EntityFlag::Extrusion);
    // With the extrusion turned over, the x axis of the entity points to -x, so (5, 0) lands on
    // (-5, 0). The points of a 3D polyline are taken as they are.
    canvas.header.extrusion = -Z_AXIS;
    add({.point = {1, 0}});
    add({.point = {9, 0}});
    draw(PolylineBody{});
    EXPECT_TRUE(canvas.isStroked({-5, 0}));
    draw({.flags = PolylineFlag::Polyline3d});
    EXPECT_TRUE(canvas.isStroked({5, 0}));
}

TEST_F(Polyline, ASplineFrameShowsThinAndOnRequest) {
    add({.point = {0, 0}, .flags = VertexFlag::SplineFrame});
    add({.point = {0, 0}, .startWidthGiven = true, .startWidth = 4});
    add({.point = {10, 0}});
    add({.point = {0, 30}, .flags = VertexFlag::SplineFrame});
    const PolylineBody polyline{.startWidth = 2, .endWidth = 2, .flags = PolylineFlag::SplineFit};
    draw(polyline);
    EXPECT_TRUE(canvas.strokes.empty());

    canvas.drawing().header.splframe = 1;
    draw(polyline);
    // The curve starts with its own width of 4 and ends with the 2 of the polyline: 10 * (4 + 2) /
    // 2 = 30. The frame adds a thin line from (0, 0) to (0, 30).
    EXPECT_NEAR(canvas.filledArea(), 30, 0.05);
    EXPECT_NEAR(canvas.strokedLength(), 30, 0.01);
}

TEST_F(Polyline, TheHostHearsOfTheVerticesUnlessTheLayerIsOff) {
    static std::vector<EntityKind> heard;
    heard.clear();
    setEntityReadHook(
        [](const EntityHeader& header, const EntityBody&, void*) { heard.push_back(header.kind); });
    addGrid(1, 2);
    draw(PolylineBody{});
    draw(PolylineBody{}, -7);
    EXPECT_TRUE(canvas.strokes.empty());
    EXPECT_THAT(heard, ElementsAre(EntityKind::Vertex, EntityKind::Vertex, EntityKind::Seqend,
                                   EntityKind::Seqend));
}

TEST_F(Polyline, AClipOutlineFollowsTheArcs) {
    // The polyline is not closed, yet the bulge of its last vertex shapes the way back to the
    // first, through (0, -5). The width has no effect on the outline.
    const auto outline = polylineOutlinePoints(
        canvas.context(), polylinePath(wide(9, {{{5, 0}}, {{0, 9}}, {{-5, 0}, 1}})), 1);
    EXPECT_THAT(outline, ElementsAre(IsAt(5, 0), IsAt(0, 9), IsAt(-5, 0), IsAt(0, -5)));
}

TEST_F(Polyline, APolygonMeshDrawsItsRowsAndColumns) {
    struct Case {
        PolylineBody mesh;
        Flags<PolylineFlag> closed;
        double length;
    };
    // The grid has three rows of length 3 and four columns of length 20, which gives 9 + 80.
    // Closing in N doubles the rows, and closing in M doubles the columns. With 32767 rows
    // promised and three there, nothing is closed, and a negative count draws nothing.
    const Case cases[] = {
        {{.mCount = 3, .nCount = 4}, {}, 9 + 80},
        {{.mCount = 3, .nCount = 4}, PolylineFlag::ClosedInN, 18 + 80},
        {{.mCount = 3, .nCount = 4}, PolylineFlag::Closed, 9 + 160},
        {{.mCount = 32767, .nCount = 4}, PolylineFlag::Closed, 9 + 80},
        {{.mCount = 3, .nCount = -1}, PolylineFlag::Closed, 0},
    };
    addGrid(3, 4);
    for (Case test : cases) {
        test.mesh.flags = test.closed | PolylineFlag::PolygonMesh;
        draw(test.mesh);
        EXPECT_NEAR(canvas.strokedLength(), test.length, 0.02);
    }
}

TEST_F(Polyline, ASmoothedMeshLeavesOutItsFrame) {
    const PolylineBody mesh{
        .surfaceType = 6, .mDensity = 2, .nDensity = 3, .flags = PolylineFlag::PolygonMesh};
    // A vertex without the mesh flag is no part of the grid. If it were taken in, lines would run
    // to (50, 50) and the length would show it.
    add({.point = {50, 50}});
    addGrid(2, 3);
    draw(mesh);
    EXPECT_NEAR(canvas.strokedLength(), 4 + 30, 0.02);

    vertices.clear();
    for (int i = 0; i < 4; ++i)
        add({.point = {50, 50}, .flags = VertexFlag::SplineFrame});
    addGrid(2, 3);
    draw(mesh);
    EXPECT_NEAR(canvas.strokedLength(), 4 + 30, 0.02);
}

TEST_F(Polyline, APolyfaceMeshDropsHiddenEdgesAndThoseWithoutACorner) {
    addCorners();
    addFace({1, 2, -3, 4});
    // There is no corner 5, and -32768 has no positive counterpart in 16 bits. No edge of this
    // face is drawn, not even when hidden edges are shown.
    addFace({1, 5, -32768});
    draw({.flags = PolylineFlag::PolyfaceMesh});
    EXPECT_EQ(canvas.strokes.size(), 3U);
    EXPECT_FALSE(canvas.isStroked({5, 10}));

    canvas.drawing().header.splframe = 1;
    draw({.flags = PolylineFlag::PolyfaceMesh});
    EXPECT_EQ(canvas.strokes.size(), 4U);
}

TEST_F(Polyline, EachFaceHasItsOwnColourAndLayer) {
    canvas.context().insertLayer = addLayer("insert", 3);
    addCorners();
    addFace({1, -2}).color = 1;
    addFace({1, -2}).color = COLOR_BY_BLOCK;
    // This face keeps the layer that add() gave it, the first of the drawing, which takes the
    // colour of the insert layer, 3. The last face is on a layer with a negative colour, which is
    // off, and leaves no stroke.
    addFace({1, -2});
    addFace({1, -2}).layer = addLayer("own", 4);
    addFace({1, -2}).layer = addLayer("off", -2);
    draw({.flags = PolylineFlag::PolyfaceMesh});
    std::vector<Color> colors;
    for (const Stroke& stroke : canvas.strokes)
        colors.push_back(stroke.color);
    EXPECT_THAT(colors, ElementsAre(1, 5, 3, 4));
}

}  // namespace
}  // namespace vexal::test
