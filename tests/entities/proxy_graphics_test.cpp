/*
 * Writes streams of proxy graphics commands byte by byte, plays them onto a recording canvas and
 * checks the strokes and fills that come out. Calls of add() append commands to one stream, and
 * play() clears the canvas, hands the stream to the drawer and leaves a new one behind. Colour,
 * fill, clip and transform commands act on the commands after them, so the order of the calls
 * matters. They end with their stream, while changes to the entity, the context or the drawing
 * last for the whole test.
 */
#include "entities/proxy/proxy_graphics.h"

#include "entities/proxy/proxy_commands.h"
#include "support/canvas.h"

namespace vexal::test {
namespace {

using P = Point3d;
using Words = std::array<std::int16_t, 4>;

class ProxyGraphics : public testing::Test {
protected:
    // The type of each argument decides how many bytes are written: 2 takes four and 2.0 takes
    // eight, so they cannot stand in for each other. A string literal counts its closing zero,
    // which is why some below carry extra zeros to fill a multiple of four bytes.
    void add(std::int32_t type, const auto&... fields) {
        writeBlobValue(stream, static_cast<std::int32_t>((8 + ... + sizeof fields)));
        writeBlobValue(stream, type);
        (writeBlobValue(stream, fields), ...);
    }

    void addLine() { add(6, 2, P{0, 0}, P{10, 0}); }

    /// Draws what was added, and starts a new stream.
    bool play() {
        canvas.clear();
        return drawProxyGraphics(entity, std::exchange(stream, VmBlob(8)));
    }

    std::vector<Color> strokeColors() const {
        std::vector<Color> colors;
        for (const Stroke& stroke : canvas.strokes)
            colors.push_back(stroke.color);
        return colors;
    }

    Canvas canvas;
    EntityContext entity = canvas.entity();
    VmBlob stream = VmBlob(8);
};

TEST_F(ProxyGraphics, ArcsLieInTheirPlanes) {
    add(2, P{5, 5}, 2.0, Z_AXIS);
    add(3, P{1, 0}, P{0, 1}, P{-1, 0});
    play();
    EXPECT_NEAR(canvas.strokedLength(), 6 * PI, 0.05);
    EXPECT_TRUE(canvas.isStroked({7, 5}) && canvas.isStroked({0, -1}));

    // About -Z the quarter turn runs clockwise as seen from above, from (5, 2) to (7, 0). About +Z
    // it would end at (3, 0).
    add(4, P{5, 0}, 2.0, -Z_AXIS, Y_AXIS, HALF_PI, 0);
    play();
    EXPECT_THAT(canvas.bounds().min, IsNear(5, 0));
    EXPECT_THAT(canvas.bounds().max, IsNear(7, 2));

    for (const double side : {1, -1}) {
        // The arc goes from (10, 0) through (-10, 0) to its end, which takes three quarters of the
        // circle whichever side the end is on.
        add(5, P{10, 0}, P{-10, 0}, P{0, 10 * side}, 0);
        play();
        EXPECT_NEAR(canvas.strokedLength(), 15 * PI, 0.1);
        EXPECT_TRUE(canvas.isStroked({0, -10 * side}, 0.05));
    }
}

TEST_F(ProxyGraphics, PolygonsFollowTheFillCommandsWhichDoNotLast) {
    for (const int fill : {1, 0, 2}) {
        add(20, fill);
        add(7, 3, P{0, 0}, P{4, 0}, P{0, 3});
        play();
        EXPECT_NEAR(canvas.filledArea(), fill == 1 ? 6 : 0, 0.01);
        EXPECT_NEAR(canvas.strokedLength(), fill == 1 ? 0 : 12, 0.01);
        // The fill command must not leave its mark on the drawing, whose own setting is still on
        // afterwards.
        EXPECT_EQ(canvas.drawing().header.fillmode, 1);
    }
}

TEST_F(ProxyGraphics, ColorsAndLinetypesFollowBlockAndLayer) {
    DrawingRecord& drawing = canvas.drawing();
    LinetypeRecord dashed;
    dashed.patternLength = 2;
    dashed.dashes = {{.length = 1}, {.length = -1}};
    LayerRecord layer;
    layer.color = 4;
    layer.linetype = addRecord(drawing, drawing.linetypes, dashed);
    addRecord(drawing, drawing.layers, layer);
    entity.blockColor = 2;
    entity.layerColor = 3;
    // Colour 0 takes the block's colour, 2. Colour 256 takes the layer's, which is the entity's 3
    // while the layer is -1 and becomes 4 once layer 1 is chosen below.
    for (const int color : {1, 0, 256}) {
        add(14, color);
        add(16, -1);
        addLine();
    }
    add(16, 1);
    add(18, 0);
    addLine();
    play();
    EXPECT_THAT(strokeColors(), testing::ElementsAre(1, 2, 3, 4));

    add(16, 1);
    add(18, 0);
    // Linetype -1 goes back to that of the layer, whose dashes and gaps of 1 leave about half of
    // the line. The tolerance allows for a dash more or less.
    add(18, -1);
    addLine();
    play();
    EXPECT_NEAR(canvas.strokedLength(), 5, 1.1);
}

TEST_F(ProxyGraphics, TrueColorsSayHowTheyAreMeant) {
    entity.blockColor = 2;
    entity.layerColor = 3;
    // The top byte says how the rest is read: C3 holds an index, so A5 is 165, C0 means by layer,
    // C1 by block, and C2 holds red, green and blue, for which a near colour of the palette is
    // found.
    const struct {
        std::uint32_t value;
        Color color;
    } cases[] = {
        {0xC3000005, 5}, {0xC30000A5, 165}, {0xC0000000, 3}, {0xC1000000, 2},
        {0xC2FA0505, 1}, {0xC20000FA, 5},   {0xC2989898, 8},  // 8 and 252 are both this grey
        {0xC5000001, 6}, {0x00000001, 6},  // methods that name no colour keep the one before
    };
    for (const auto& [value, color] : cases) {
        add(14, 6);
        add(22, value);
        addLine();
        play();
        EXPECT_THAT(strokeColors(), testing::ElementsAre(color)) << std::hex << value;
    }
}

TEST_F(ProxyGraphics, TheTextOfATableCellShowsOnItsBackground) {
    // As a table writes a merged cell of 20 by 9 with a background, and its text.
    add(22, 0xC30000A5);
    add(20, 1);
    add(9, 4, P{0, 0}, P{20, 0}, P{20, 9}, P{0, 9}, 5, 4, 0, 1, 2, 3, 0, 0, 0);
    add(22, 0xC3000007);
    add(10, P{2, 3}, Z_AXIS, X_AXIS, 3.0, 1.0, 0.0, "AB\0");
    canvas.drawing().header.qtextmode = 1;  // its box, which needs no font
    play();
    EXPECT_NEAR(canvas.filledArea(), 20 * 9, 0.01);
    for (const Fill& fill : canvas.fills)
        EXPECT_EQ(fill.color, 165);
    ASSERT_FALSE(canvas.strokes.empty());
    EXPECT_THAT(strokeColors(), testing::Each(COLOR_WHITE));
    const Box2d cell{{0, 0}, {20, 9}};
    for (const Stroke& stroke : canvas.strokes)
        EXPECT_TRUE(cell.contains(stroke.start) && cell.contains(stroke.end));
}

TEST_F(ProxyGraphics, MeshEdgesAndFacesHaveTheirOwnAttributes) {
    entity.blockColor = 6;
    // Four edge colours come first, then four visibilities. The third edge, from (0, 0) to (0, 3),
    // is hidden, so its colour 3 is missing from the strokes, and the fourth has colour 0, which
    // is the block's 6.
    add(8, 2, 2, P{0, 0}, P{4, 0}, P{0, 3}, P{4, 3},  //
        0x41, Words{1, 2, 3, 0}, 1, 1, 0, 1,          // edges
        0x81, 5, Z_AXIS,                              // the face, with its padding
        0);
    addLine();
    play();
    EXPECT_THAT(strokeColors(), testing::ElementsAre(1, 2, 6, 7));
    EXPECT_TRUE(canvas.isStroked({4, 1}) && !canvas.isStroked({0, 1}));
    EXPECT_NEAR(canvas.filledArea(), 12, 0.01);
    EXPECT_EQ(canvas.fills.at(0).color, 5);
}

TEST_F(ProxyGraphics, HolesOfAShellCountAsEdgesButAreNotDrawn) {
    add(20, 0);
    // The six visibilities cover the hole first and then the triangle, whose edge of length 5 gets
    // the 0. That leaves 4 + 3. Without counting the hole, all three edges would show.
    add(9, 3, P{0, 0}, P{4, 0}, P{0, 3}, 8, -3, 0, 1, 2, 3, 0, 1, 2, 0x40, 1, 1, 1, 1, 0, 1, 0, 0);
    play();
    EXPECT_NEAR(canvas.strokedLength(), 7, 0.01);
}

TEST_F(ProxyGraphics, ShellsAreFilledWhileFillIsOn) {
    // The background of a merged cell of a table, 20 by 9, and a filled arrowhead whose last
    // vertex repeats the one before.
    const auto addCellAndArrowhead = [&] {
        add(9, 4, P{0, 0}, P{20, 0}, P{20, 9}, P{0, 9}, 5, 4, 0, 1, 2, 3, 0x60,
            std::array{1, 2, 3, 4}, std::array{1, 1, 1, 1}, 0, 0);
        // The edge between the two equal vertices has no length, so it adds neither area nor
        // outline.
        add(9, 4, P{40, 0}, P{37, -0.5}, P{37, 0.5}, P{37, 0.5}, 5, 4, 0, 1, 2, 3, 0, 0, 0);
    };
    add(20, 1);
    addCellAndArrowhead();
    play();
    EXPECT_NEAR(canvas.filledArea(), 20 * 9 + 3 * 1 / 2.0, 0.01);
    EXPECT_TRUE(canvas.isFilled({10, 4.5}) && canvas.isFilled({38, 0}));
    EXPECT_TRUE(canvas.strokes.empty());

    add(20, 2);
    addCellAndArrowhead();
    play();
    EXPECT_TRUE(canvas.fills.empty());
    EXPECT_NEAR(canvas.strokedLength(), 2 * (20 + 9) + 2 * std::hypot(3, 0.5) + 1, 0.01);
}

TEST_F(ProxyGraphics, HolesInAFilledShellFaceStayOpenForEveryHost) {
    // A square of 10 with a square hole of 2 and a triangular one of area 2.
    const auto addSquareWithHoles = [&] {
        add(20, 1);
        // The list of 14 numbers holds three loops, each led by its count of corners, and a
        // negative count marks a hole in the face before. The command ends there, without
        // attributes for edges, faces or vertices.
        add(9, 11, P{0, 0}, P{10, 0}, P{10, 10}, P{0, 10}, P{2, 2}, P{4, 2}, P{4, 4}, P{2, 4},
            P{6, 6}, P{8, 6}, P{8, 8}, 14, std::array{4, 0, 1, 2, 3, -4, 4, 5, 6, 7, -3, 8, 9, 10});
    };
    const auto expectHoles = [&](const auto& isFilled) {
        for (const Point2d inside : {Point2d{1, 1}, Point2d{5, 5}, Point2d{9, 1}, Point2d{3, 5}})
            EXPECT_TRUE(isFilled(inside)) << inside.x << ", " << inside.y;
        for (const Point2d hole : {Point2d{3, 3}, Point2d{7.5, 6.5}})
            EXPECT_FALSE(isFilled(hole)) << hole.x << ", " << hole.y;
    };

    addSquareWithHoles();
    play();
    EXPECT_NEAR(canvas.filledArea(), 100 - 4 - 2, 0.01);
    expectHoles([&](Point2d point) { return canvas.isFilled(point); });

    // A host that takes sets of outlines, which it fills by the even-odd rule.
    setPolygonSetCallback(
        [](std::span<const DevicePoint> points, std::span<const std::int32_t> counts, void* user) {
            Canvas& setHost = *static_cast<Canvas*>(user);
            for (const std::int32_t count : counts) {
                Fill& fill = setHost.fills.emplace_back();
                for (const DevicePoint point : points.first(static_cast<std::size_t>(count)))
                    fill.points.push_back(setHost.toWorld(point));
                // The outlines lie one after the other in the points, so each count cuts its share
                // off the front.
                points = points.subspan(static_cast<std::size_t>(count));
            }
        });
    addSquareWithHoles();
    play();
    EXPECT_EQ(canvas.fills.size(), 3U);
    // A point of the face lies in one outline and a point of a hole in two, so the odd ones are
    // filled.
    expectHoles([&](Point2d point) {
        const auto around = std::ranges::count_if(canvas.fills, [&](const Fill& fill) {
            return pointInContour(point, fill.points, 1e-9);
        });
        return around % 2 == 1;
    });
}

TEST_F(ProxyGraphics, ShellFacesWithMissingVerticesArePassedOverWithTheirHoles) {
    // Faces of the corners (0, 0), (4, 0), (4, 3) and (0, 3): one that is not there, with a hole;
    // one whose hole is not there; and one whose first edge, of length 5, is hidden.
    const auto addShell = [&](int fill) {
        add(20, fill);
        // The first face names vertex 9 and the hole of the second names vertex -1, so both faces
        // are left out whole. They still use up their edge attributes: the 0 is the thirteenth
        // visibility, after four loops of three edges. Only the third face remains, with edges of
        // 4 and 3.
        add(9, 4, P{0, 0}, P{4, 0}, P{4, 3}, P{0, 3}, 20,
            std::array{3, 0, 1, 9, -3, 0, 1, 2, 3, 0, 1, 2, -3, 0, 1, -1, 3, 0, 2, 3},  //
            0x40, std::array{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1},              //
            0x01, Words{1, 2, 3, 0}, 0);
        addLine();
    };
    addShell(0);
    play();
    EXPECT_NEAR(canvas.strokedLength(), 3 + 4 + 10, 0.01);
    EXPECT_TRUE(!canvas.isStroked({2, 1.5}) && canvas.isStroked({0, 1.5}));

    addShell(1);
    play();
    EXPECT_NEAR(canvas.filledArea(), 6, 0.01);
    EXPECT_TRUE(canvas.isFilled({1, 2}) && !canvas.isFilled({3, 1}));
    // The faces left out use up their colours, and holes have none, so the third face takes the
    // third colour.
    EXPECT_EQ(canvas.fills.at(0).color, 3);
    EXPECT_NEAR(canvas.strokedLength(), 10, 0.01);
}

TEST_F(ProxyGraphics, AClipReplacesTheOneBeforeAndEndsWithTheStream) {
    add(27, Z_AXIS, P{}, 2, Point2d{0, -1}, Point2d{2, 1});
    add(27, Z_AXIS, P{}, 2, Point2d{5, -1}, Point2d{8, 1});
    add(12, P{0, 0}, P{1, 0});
    play();
    // The second clip lets through x from 5 to 8. If it were combined with the first, from 0 to 2,
    // nothing would be left.
    EXPECT_NEAR(canvas.strokedLength(), 3, 0.01);
    addLine();
    play();
    EXPECT_NEAR(canvas.strokedLength(), 10, 0.01);
}

TEST_F(ProxyGraphics, TransformsNest) {
    add(29, std::array<double, 16>{0, -1, 0, 5, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    add(29, std::array<double, 16>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    // The inner transform applies first: (10, 0) is doubled to (20, 0), then turned and moved to
    // (5, 20). Each 31 takes one transform away, and the two for which none is left do no harm.
    for (int i = 0; i < 4; ++i) {
        addLine();
        add(31);
    }
    play();
    EXPECT_THAT(canvas.strokes.at(0).end, IsNear(5, 20));
    EXPECT_THAT(canvas.strokes.at(1).end, IsNear(5, 10));
    EXPECT_THAT(canvas.strokes.at(3).end, IsNear(10, 0));
}

TEST_F(ProxyGraphics, ATransformThatEnlargesAnArcGivesItTheChordsOfItsSize) {
    constexpr double TOLERANCE = 0.05;
    canvas.context().curveScale = 1 / TOLERANCE;
    entity.line.curveResolution = 0;
    add(29, std::array<double, 16>{100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 1});
    // The chords are counted for the size after the transform. For the radius of 0.1 itself, three
    // would do.
    add(2, P{}, 0.1, Z_AXIS);
    play();
    // A circle of radius 10 within the tolerance takes 32 chords, which come as close as 0.048.
    ASSERT_EQ(canvas.strokes.size(), 32U);
    for (const Stroke& stroke : canvas.strokes)
        EXPECT_GE(length(midpoint(stroke.start, stroke.end)), 10 - TOLERANCE - 0.002);
}

TEST_F(ProxyGraphics, TextsKeepTheirPlaceFontAndCharacters) {
    add(10, P{3, 4}, -Z_AXIS, Y_AXIS, 2.0, 1.0, 0.0, "Hello\0\0");
    // The length of 2 cuts the text to "ab", while -1 in the next command takes the text up to its
    // end. Characters outside ASCII come out as \U+ and four hex digits.
    add(11, P{}, Z_AXIS, X_AXIS, "abc", 2, 0, 2.0, 1.0, 0.0, 1.0, std::array<int, 5>{}, "iso", 0);
    add(38, P{}, Z_AXIS, X_AXIS, u"1\u20ACx", -1, 0, 2.0, 1.0, 0.0, 1.0, std::array<int, 9>{},
        u"Arial", u"a.ttf", 0);
    add(36, P{}, Z_AXIS, X_AXIS, 2.0, 1.0, 0.0, u"\u00E9");
    BlobStream reader = openProxyGraphics(stream);
    const auto next = [&] { return std::get<ProxyText>(readProxyGraphicsCommand(reader).value()); };
    EXPECT_EQ(next().text, "Hello");
    const ProxyText styled = next(), wide = next();
    EXPECT_EQ(styled.text + styled.fontFile, "abiso");
    EXPECT_EQ(wide.text + wide.fontFile, "1\\U+20ACxa.ttf");
    EXPECT_EQ(next().text, "\\U+00E9");

    canvas.drawing().header.qtextmode = 1;  // boxes, which need no font
    play();
    // The text runs along y, and with the normal -Z its height points to +x, so the box reaches
    // from x = 3 to 5.
    EXPECT_THAT(canvas.strokes.at(0).start, IsNear(3, 4));
    EXPECT_THAT(canvas.strokes.at(0).end, IsNear(3, 14));
    EXPECT_THAT(canvas.strokes.at(1).end, IsNear(5, 4));
}

TEST_F(ProxyGraphics, DamageEndsTheStreamButUnknownCommandsDoNot) {
    EXPECT_TRUE(play());
    EXPECT_FALSE(drawProxyGraphics(entity, {}));
    // Each entry is a command that cannot be read as it stands: a size of 0, which would never
    // move on, a size or count beyond the stream, a negative count, a radius that is no number,
    // counts whose product overflows 32 bits, announced visibilities that do not follow, and a
    // loop count that cannot be negated.
    const std::function<void()> damages[] = {
        [&] {
            writeBlobValue(stream, std::array{0, 6});
        },
        [&] {
            writeBlobValue(stream, std::array{INT32_MAX, 99});
        },
        [&] { add(6, INT32_MAX, P{}); },
        [&] { add(7, -1, P{}); },
        [&] { add(2, P{}, std::nan(""), Z_AXIS); },
        [&] { add(8, INT32_MAX, INT32_MAX, P{}); },
        [&] { add(8, 1, 2, P{}, P{}, 0x40); },
        [&] { add(9, 1, P{}, 2, INT32_MIN, 0); },
    };
    for (const auto& damage : damages) {
        add(99, 1, 2, 3);
        addLine();
        damage();
        addLine();
        EXPECT_TRUE(play());
        // The line before the damage is drawn, after an unknown command that its size allows to be
        // skipped, and the line behind the damage is not.
        EXPECT_EQ(canvas.strokes.size(), 1U);
    }
}

}  // namespace
}  // namespace vexal::test
