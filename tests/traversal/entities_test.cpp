// The entities that the engine draws itself land where geometry puts them.
#include "traversal/draft.h"

#include "engine/line_drawer.h"

namespace vexal::test {
namespace {

using Entities = TraversalTest;
using testing::ElementsAre;

// On this plane x runs the other way and y stays as it is, so a flat entity given at (20, 0) lands
// at (-20, 0) in the world.
constexpr Look FROM_BELOW{.extrusion = {0, 0, -1}};

TEST_F(Entities, ALineIgnoresItsExtrusionButForTheThickness) {
    // The ends are world points that the extrusion leaves alone; it only gives the direction of
    // the thickness. The swept outline is 10 + 10 + 5 + 5 = 30 long and reaches y = 7.
    line(model, {1, 2}, {11, 2}, {.extrusion = Y_AXIS, .thickness = 5});
    EXPECT_THAT(draw().bounds(), Spans(1, 2, 11, 7));
    EXPECT_NEAR(canvas().strokedLength(), 30, 0.01);
}

TEST_F(Entities, ArcsAndCirclesLieInTheirOwnPlane) {
    // From 270 degrees round to 0 is a quarter circle, 5 pi long, which mirrored runs from (-20,
    // -10) to (-30, 0).
    add(model, EntityKind::Arc, ArcBody{{20, 0, 0}, 10, 1.5 * PI, 0}, FROM_BELOW);
    add(model, EntityKind::Circle, CircleBody{{-50, 50, 0}, 5}, FROM_BELOW);
    EXPECT_THAT(draw().bounds(), Spans(-30, -10, 55, 55));
    EXPECT_NEAR(canvas().strokedLength(), 5 * PI + 10 * PI, 0.05);
    // The middle of the mirrored arc: 10 times the cosine of 45 degrees is the root of 50. An arc
    // turned the wrong way would have missed it.
    EXPECT_TRUE(canvas().isStroked({-20 - std::sqrt(50), -std::sqrt(50)}, 0.05));
}

TEST_F(Entities, AnEllipseTurnsTheOtherWaySeenFromBelow) {
    // Centre and major axis are world vectors and are not mirrored. Only the minor axis, the
    // normal crossed with the major one, flips to (0, -10), so the quarter goes from (30, 0) down
    // to (10, -10).
    add(model, EntityKind::Ellipse, EllipseBody{{10, 0, 0}, {20, 0, 0}, 0.5, 0, HALF_PI},
        FROM_BELOW);
    EXPECT_THAT(draw().bounds(), Spans(10, -10, 30, 0));
}

TEST_F(Entities, SolidsAreFilledOrOutlined) {
    // Corners come in zigzag order, the last two swapped against a walk round the edge. Taken as a
    // ring they would cross and not fill 4 by 2.
    add(model, EntityKind::Trace, FaceBody{{{{0, 0}, {4, 0}, {0, 2}, {4, 2}}}});
    // The fourth corner repeats the first, which must leave the triangle of the other three: area
    // 4 * 3 / 2 = 6, outline 3 + 4 + 5 = 12.
    add(model, EntityKind::Solid, FaceBody{{{{10, 0}, {14, 0}, {10, 3}, {10, 0}}}}, FROM_BELOW);
    EXPECT_NEAR(draw().filledArea(), 8 + 6, 0.02);
    EXPECT_TRUE(canvas().isFilled({-11, 1}));

    header().fillmode = 0;
    EXPECT_NEAR(draw().strokedLength(), 12 + 12, 0.02);
    EXPECT_TRUE(canvas().fills.empty());
}

TEST_F(Entities, HiddenEdgesOfAFaceShowWithTheFrames) {
    // Bit n hides the edge that starts at corner n, so 0b0101 hides the two long edges and leaves
    // the two short ones.
    add(model, EntityKind::Face3d, FaceBody{{{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}, 0b0101});
    EXPECT_THAT(draw().strokes, ElementsAre(RunsFromTo(4, 0, 4, 2), RunsFromTo(0, 2, 0, 0)));
    header().splframe = 1;
    EXPECT_NEAR(draw().strokedLength(), 12, 0.01);
}

TEST_F(Entities, RaysReachTheEdgeAndLeaveTheExtentsAlone) {
    // The canvas shows -100 to 100 both ways, and endless lines are cut there. The second one
    // starts outside at y = 500 but runs both ways through the view; the third starts there and
    // leads away, so it yields no stroke.
    add(model, EntityKind::Ray, RayBody{{10, 20, 0}, -X_AXIS});
    add(model, EntityKind::Xline, RayBody{{30, 500, 0}, Y_AXIS});
    add(model, EntityKind::Ray, RayBody{{0, 500, 0}, Y_AXIS});
    line(model, {0, 0}, {3, 4});
    EXPECT_THAT(draw().strokes, ElementsAre(RunsFromTo(10, 20, -100, 20),
                                            RunsFromTo(30, -100, 30, 100), RunsFromTo(0, 0, 3, 4)));
    EXPECT_NEAR(getExtentsSize(drawing()).width, 3, 1e-6);
    EXPECT_NEAR(getExtentsSize(drawing()).height, 4, 1e-6);
}

TEST_F(Entities, PointSymbolsFollowModeAndSize) {
    add(model, EntityKind::Point, PointBody{{10, 20, 0}});
    // The low digits choose the figure, 32 adds a circle and 64 a square. At size 2 the plus has
    // two bars of 4, the tick is half the size, the circle has radius 1 and the square has sides
    // of 2. Size 0 falls back to 0.02 of the view's 200 units, and -10 comes out as 10.
    const struct {
        std::int16_t mode;
        double size, length;
        bool dot;
    } cases[] = {
        {0, 2, 0, true},
        {1, 2, 0, false},
        {2, 2, 8, true},
        {3, 2, 8, false},
        {4, 2, 1, true},
        {34, 2, 8 + TWO_PI, true},
        {35, 2, 8 + TWO_PI, false},
        {65, 2, 8, false},
        {2, 0, 4 * 0.02 * 200, true},
        {2, -10, 4 * 10, true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.mode);
        header().pdmode = expected.mode;
        header().pdsize = expected.size;
        EXPECT_NEAR(draw().strokedLength(), expected.length, 0.03);
        const auto& strokes = canvas().strokes;
        // A dot is a stroke of almost no length and is drawn before the rest of the symbol. Mode 1
        // draws nothing, hence the test for an empty list.
        EXPECT_EQ(!strokes.empty() && strokes.front().length() < 0.002, expected.dot);
    }
}

TEST_F(Entities, APointStaysInPlaceWhileItsSymbolTurns) {
    header().pdmode = 4;
    header().pdsize = 2;
    add(model, EntityKind::Point, PointBody{{10, 20, 0}, HALF_PI});
    // The position is a world point, so it stays at x = 30 and is not mirrored to -30. Only the
    // tick, 1 long, turns left where the first one turns right.
    add(model, EntityKind::Point, PointBody{{30, 20, 0}, HALF_PI}, FROM_BELOW);
    // On this layer the point is a mere dot, which is why the total length is that of two ticks.
    add(model, EntityKind::Point, PointBody{{50, 20, 0}}, {.layer = layer("DEFPOINTS", 7)});
    EXPECT_TRUE(draw().isStroked({11, 20}));
    EXPECT_TRUE(canvas().isStroked({29, 20}));
    EXPECT_TRUE(canvas().isStroked({50, 20}));
    EXPECT_NEAR(canvas().strokedLength(), 2, 0.01);
}

TEST_F(Entities, DefinitionPointsAreDotsWhateverTheCaseOfTheirLayer) {
    header().pdmode = 2;
    header().pdsize = 2;
    const struct {
        std::string layer;
        bool symbol;
    } cases[] = {
        {"DEFPOINTS", false}, {"Defpoints", false}, {"defpoints", false}, {"DefPoints", false},
        {"DEFPOINT", true},   {"DEFPOINTS2", true}, {"Def points", true},
    };
    double x = 0;
    for (const auto& point : cases) {
        add(model, EntityKind::Point, PointBody{{x, 0, 0}}, {.layer = layer(point.layer, 7)});
        x += 10;
    }
    draw();
    x = 0;
    for (const auto& point : cases) {
        SCOPED_TRACE(point.layer);
        EXPECT_TRUE(canvas().isStroked({x, 0}));
        // The upper arm of the plus reaches y = 2, so a stroke at 1.5 tells the symbol from the
        // dot.
        EXPECT_EQ(canvas().isStroked({x, 1.5}), point.symbol);
        x += 10;
    }
}

TEST_F(Entities, AnOleObjectGoesToTheHostAndComesBackAsAPicture) {
    // The blob opens with two bytes and the four corners, clockwise from the upper left. The
    // object itself starts at byte 128, and only that part may reach the callback.
    Ole2FrameBody frame{.data = {0, 0}};
    for (const Point3d corner : {Point3d{0, 10}, {20, 10}, {20, 0}, {0, 0}})
        writeBlobTriple(frame.data, corner);
    frame.data.resize(128);
    writeBlobBytes(frame.data, asBytes("object"));
    add(model, EntityKind::None, frame);
    EXPECT_TRUE(draw().fills.empty());

    // The callbacks are plain function pointers and cannot capture, so results travel through
    // statics or the user pointer.
    static std::string picture;
    static Box2d place;
    setOleCallback([](ByteSpan data, void*) {
        return std::optional(createVmBlob("picture of " + std::string(asText(data))));
    });
    setImageCallback([](const ImageRecord& record, void* user) {
        const auto& host = *static_cast<Canvas*>(user);
        picture = asText(record.picture);
        place = boundsOf(
            std::array{host.toWorld(record.firstCorner), host.toWorld(record.oppositeCorner)});
    });
    draw();
    EXPECT_EQ(picture, "picture of object");
    EXPECT_THAT(place, Spans(0, 0, 20, 10));
}

TEST_F(Entities, SolidModelsGoToTheirSlot) {
    // The first pass hands over the body alone. The second, with custom data switched on, adds the
    // proxy, so the text gathered is one word and then two.
    add(model, EntityKind::Body, AcisBody{createVmBlob("body ")});
    add(model, EntityKind::Proxy, ProxyBody{.satData = createVmBlob("custom ")});
    static std::string received;
    received.clear();
    setAcisBodyDrawer([](const AcisDrawRequest& request, void*) {
        received += asText(request.satData);
        return 0;
    });
    draw();
    setDrawCustomAcisData(true);
    draw();
    EXPECT_EQ(received, "body body custom ");
}

TEST_F(Entities, FacesPointsAndSolidModelsIgnoreTheirLinetype) {
    const Look look{.linetype = dashed()};
    header().fillmode = 0;
    header().pdmode = 2;
    header().pdsize = 5;
    // Seen from above, the rise of 5 is lost and the line measures 10.
    add(model, EntityKind::Line3d, LineBody{{0, -9, 0}, {10, -9, 5}}, look);
    add(model, EntityKind::Face3d, FaceBody{{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}}, look);
    add(model, EntityKind::Solid, FaceBody{{{{20, 0}, {30, 0}, {20, 10}, {30, 10}}}}, look);
    add(model, EntityKind::Point, PointBody{{50, 50, 0}}, look);
    add(model, EntityKind::Body, AcisBody{createVmBlob("body")}, look);
    setAcisBodyDrawer([](const AcisDrawRequest& request, void*) {
        drawLine(request.lineContext, {0, 20, 0}, {10, 20, 0});
        return 0;
    });
    EXPECT_NEAR(draw().strokedLength(), 10 + 40 + 40 + 20 + 10, 0.02);
    // Dashes would cut these into more strokes. The point has three: its dot and two bars of 10.
    EXPECT_EQ(canvas().strokes.size(), 1U + 4 + 4 + 3 + 1);
}

TEST_F(Entities, AHostsImageIsGivenBackWithItsEntity) {
    static int image, released;
    released = 0;
    ImageBody body;
    body.imageDef = addObject(drawing(), ImageDefBody{});
    const Handle entity = add(model, EntityKind::None, body);
    setImageFileResolver([](std::string_view, void*) -> void* { return &image; });
    setQuadRecordCallback([](const QuadRecord&, void*) {});
    // Only the address of the image counts, so releases of other handles do not add to the sum.
    setImageReleaseHook([](void* handle) { released += handle == &image; });
    draw();
    draw();
    EXPECT_EQ(released, 0);
    deleteEntity(drawing(), entity);
    EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace vexal::test
