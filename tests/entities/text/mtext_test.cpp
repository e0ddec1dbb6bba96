/*
 * Checks how multi-line text is split into runs and lines and where its strokes land, in a small
 * font whose sums can be done by hand: a capital is 8 wide and 10 high and advances by 10. The
 * helpers put a text into one shared set of parameters and lay it out or draw it on the canvas, so
 * whatever a test sets there holds for its later calls. Baselines are negative because text hangs
 * from its insertion point, which is the origin unless a test moves it.
 */
#include "entities/text/mtext.h"

#include "entities/placement.h"
#include "entities/text/builtin_fonts.h"
#include "entities/text/mtext_layout.h"
#include "entities/text/text_fixture.h"
#include "filelayer/database/drawing_files.h"
#include "filelayer/dxf/dxf.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;

class Mtext : public TextTest {
protected:
    MtextLayout layOut(std::string_view text) {
        params.text = text;
        return layoutMtext(drawing(), params);
    }

    /// The runs, with '|' between those of one line and '/' before each lower line.
    std::string lines(std::string_view text) {
        const MtextLayout layout = layOut(text);
        std::string shown;
        for (std::size_t i = 0; i < layout.runs.size(); ++i) {
            // Only a run that starts strictly lower counts as a new line; a level or raised one
            // gets '|'. So baselines of -10, -10, -7 and -4 would show no break.
            if (i > 0)
                shown += layout.runs[i].origin.y < layout.runs[i - 1].origin.y ? '/' : '|';
            shown += layout.textOf(layout.runs[i]);
        }
        return shown;
    }

    Box2d draw(std::string_view text) {
        canvas.clear();
        params.text = text;
        EXPECT_TRUE(drawMtext(canvas.entity(), canvas.line(), params));
        return canvas.bounds();
    }

    MtextParams params{.height = 10};
};

TEST_F(Mtext, TellsFormatCodesFromText) {
    // A code that is understood vanishes but ends the run, hence the '|' in the first case. Blanks
    // before a break are dropped. In the fifth case \~, %%v and the tab give the three blanks.
    // Underlining comes out as %%u, so a %%u that was typed has its percent signs doubled to stay
    // text. The last three codes are cut off by the end of the text and leave nothing behind.
    const std::pair<const char*, const char*> cases[]{
        {"A\\Fplain;\\H1x;\\W1\\T1;\\Q;\\A0;\\C1;B", "A|B"},
        {"A  \\PB \\pC  ", "A/B/C"},
        {"A\\NB  \\NC\\n", "A/B/Cn"},
        {"A\nB\r\nC", "ABC"},
        {"\\\\\\{\\}\\x\\~%%v\tA", "\\{}x   A"},
        {"\\U+0041%%d\\U+g\\M+9", "\\U+0041%%d\\U+g\\M+9"},
        {"%%u", "%%%%u"},
        {"\\LA\\OB\\l\\oC", "%%uA|%%o%%uB|C"},
        {"\\pxi-3,l3,t4;A \\pqc;\\c255;\\KB\\cC", "A BcC"},
        {"A\\C501;", "A?"},
        {"{A  }", "A"},
        {"A\\", "A"},
        {"A\\A", "A"},
        {"A\\Fplain", "A"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(lines(text), expected) << text;

    // With codes off, a line end in the text breaks the line, which it did not above. The first
    // line is 68 long and yet stays whole in a width of 20.
    params.interpretFormatCodes = false;
    params.referenceWidth = 20;
    EXPECT_EQ(lines("{A\\P}\tB\r\nC"), "{A\\P} B/C");
}

TEST_F(Mtext, CodesChangeTheFormatUntilTheirGroupEnds) {
    // The x makes 2.5 a factor of the height in force: 10 × 2.5 = 25. The height of 0 and the
    // colour 300 are ignored, so the 25 and the 3 stay. The closing brace brings back height 10
    // and no colour for C.
    const MtextLayout layout = layOut("{\\H2.5x;\\W0.5;\\Q45;\\Fgdt;\\C3;\\H0;A\\C300;\\H4;B}C");
    ASSERT_EQ(layout.runs.size(), 3U);
    const MtextFormat &a = layout.runs[0].format, &b = layout.runs[1].format;
    EXPECT_THAT((std::array{a.height, a.widthFactor, a.oblique, b.height}),
                ElementsAre(25, 0.5, PI / 4, 4));
    EXPECT_EQ(a.fonts.font, &builtinGdtFont());
    EXPECT_EQ(b.color, 3);
    EXPECT_EQ(layout.runs[2].format.height, 10);
    EXPECT_EQ(layout.runs[2].format.color, std::nullopt);

    // The ninth brace saves nothing.
    EXPECT_EQ(layOut("{{{{{{{\\H7;{\\H8;{\\H9;}A").runs[0].format.height, 7);
    EXPECT_THAT(draw("\\T2;AB"), Spans(0, -10, 28, 0));
}

TEST_F(Mtext, LeansNoMoreThan85Degrees) {
    params.height = 5;
    const double right = 4 + 5 * std::tan(toRadians(85));  // the top of a capital
    EXPECT_THAT(draw("\\Q90;A"), Spans(0, -5, right, 0));
    EXPECT_THAT(draw("\\Q-270;A"), Spans(0, -5, right, 0));
    style().oblique = HALF_PI;
    EXPECT_THAT(draw("A"), Spans(0, -5, right, 0));
}

TEST_F(Mtext, ReadsTheDigitsOfAnEscapeInEitherCase) {
    Shapes shapes = plainShapes();
    shapes[0x41F] = diagonal(6, 10, 10);
    load("cyrillic", unifont(shapes));
    style().fontFile = "cyrillic";
    for (const char* text : {"\\U+041F", "\\U+041f", "\\S\\U+041f^\\U+041F;"})
        EXPECT_THAT(draw(text).max.x, testing::DoubleNear(6, 0.02)) << text;
}

TEST_F(Mtext, WrapsAfterBlanksAndAtFormatCodes) {
    // "AB CD" ends at 48, as the advance after the last letter does not count, so 47.9 is just too
    // narrow and the 48.1 below just wide enough.
    params.referenceWidth = 47.9;
    EXPECT_EQ(lines("AB CD"), "AB /CD");
    EXPECT_EQ(lines("ABCDEFG  A B"), "ABCDEFG  /A B");
    EXPECT_EQ(lines("    AB"), "    /AB");
    EXPECT_EQ(lines("AB\\~CD"), "AB CD");
    EXPECT_EQ(lines("ABC{\\C1;DE}"), "ABC/DE");
    params.referenceWidth = 48.1;
    EXPECT_EQ(lines("AB CD E"), "AB CD /E");
    params.referenceWidth = 1;
    EXPECT_EQ(lines("AB CD"), "AB CD");

    params.referenceWidth = 20;
    drawing().version = FileVersion::AC1012;
    EXPECT_EQ(lines("AB CD\nE"), "AB CD/E");
}

TEST_F(Mtext, WrapsBetweenDoubleByteCharactersWhenTheHostAllows) {
    folder.write("big.shx", bigFont(bigShapes()));
    style().bigFontFile = "big";
    // The big font is 20 units high and drawn at 10, so a character advances by 10 and three take
    // 30. With no blank among them they overrun the 25 by default; once allowed, the break falls
    // after the second, at 20.
    params.referenceWidth = 25;
    const char* text = "\x88\x9F\x88\x9F\x88\x9F";
    EXPECT_NEAR(layOut(text).size.width, 30, 1e-9);
    setDoubleByteLineBreaks(true);
    EXPECT_EQ(lines(text), "\x88\x9F\x88\x9F/\x88\x9F");
}

TEST_F(Mtext, SpacesItsLines) {
    const auto secondBaseline = [&] { return layOut("A\\P\\H20;B").runs.at(1).origin.y; };
    params.lineSpacingFactor = 1.5;
    // A third of the first line's height twice over, then the 20 of the taller B: 26.67 × 1.5 =
    // 40, which puts the baseline at -50. Exact spacing below disregards the 20 and gives -35.
    EXPECT_NEAR(secondBaseline(), -10 - (10 / 3.0 + 10 / 3.0 + 20) * 1.5, 1e-9);
    params.lineSpacingStyle = LineSpacingStyle::Exact;
    EXPECT_NEAR(secondBaseline(), -10 - 16.66667 * 1.5, 1e-9);
    EXPECT_NEAR(layOut("A\\P").size.height, 10 + 16.66667 * 1.5, 1e-9);
    EXPECT_NEAR(layOut("A\\NB").runs.at(1).origin.y, -10 - 16.66667 * 1.5, 1e-9);
    EXPECT_NEAR(layOut("Ag").size.height, 13, 1e-9);
}

TEST_F(Mtext, ADimensionsTextBelowItsLineIsTheNextLine) {
    // Each word is 48 long; the second baseline is 10 / 3 + 10 / 3 + 10 below the first.
    for (const char* text : {"ABOVE\\XBELOW", "ABOVE \\XBELOW", "ABOVE\\PBELOW"})
        EXPECT_THAT(draw(text), Spans(0, -10 - 50 / 3.0, 48, 0)) << text;
    EXPECT_EQ(lines("ABOVE \\XBELOW"), "ABOVE/BELOW");
}

TEST_F(Mtext, ATallGlyphPushesItsLineDownExceptInATolerance) {
    style().fontFile = "";
    params.height = 21;
    EXPECT_NEAR(layOut("(").runs.at(0).origin.y, -25, 1e-9);
    params.toleranceTextMode = true;
    EXPECT_NEAR(layOut("(").runs.at(0).origin.y, -21, 1e-9);
}

TEST_F(Mtext, HangsFromItsAttachmentPointWithEachLineAligned) {
    params.lineSpacingFactor = 1.2;  // two lines are 30 high
    params.insertion = {5, 7};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        params.attachment = static_cast<MtextAttachment>(i + 1);
        // Attachments count from 1, row by row from the top left. The longer line is 28 wide and
        // the two are 30 high, so a column shifts the left edge by 14 and a row the top by 15: i =
        // 4 gives left -9 and top 22.
        const int column = i % 3, row = i / 3;
        const int left = 5 - 14 * column, top = 7 + 15 * row;
        EXPECT_THAT(draw("ABC\\PA"), Spans(left, top - 30, left + 28, top));
        // The last stroke is the A of the short second line, which is aligned by itself: being 8
        // wide, it starts at 5, 1 and -3 in the three columns.
        EXPECT_THAT(canvas.strokes.back().start, IsNear(5 - 4 * column, top - 30));
    }
    params = {.height = 10};
    EXPECT_THAT(draw("  A"), Spans(20, -10, 28, 0));
}

TEST_F(Mtext, VerticalLinesRunDownAndFollowEachOtherToTheRight) {
    style().fontFile = "";
    params = {.height = 21, .drawingDirection = MtextDirection::TopToBottom};
    EXPECT_THAT(draw("HH\\PH"), Spans(0, -51, 56, 0));
}

TEST_F(Mtext, AlignsSmallTextWithinItsLine) {
    // B sits on the baseline of the A. C is centred in the line's 10, (10 - 4) / 2 = 3 higher, and
    // D hangs from its top, 10 - 4 = 6 higher.
    const MtextLayout layout = layOut("A\\H4;B\\A1;C\\A2;D");
    std::vector<double> baselines;
    for (const MtextRun& run : layout.runs)
        baselines.push_back(run.origin.y);
    EXPECT_THAT(baselines, ElementsAre(-10, -10, -7, -4));
}

TEST_F(Mtext, StacksText) {
    params.height = 30;  // so a capital is 24 wide
    // The lower part is 30 + 24 = 54 wide, so the A is centred over it at (54 - 24) / 2 = 15. From
    // the baseline at -30 to the top of BC at -40 is a gap of 10, with the bar half way, at -35. D
    // goes on after the wider part, level with the lower one.
    const MtextLayout fraction = layOut("\\SA/BC;D");
    EXPECT_THAT(fraction.runs.at(0).origin, IsAt(15, -30));
    EXPECT_THAT(fraction.runs.at(1).origin, IsAt(0, -70));
    EXPECT_THAT(fraction.runs.at(2).origin, IsAt(60, -70));
    draw("\\SA/BC;");
    EXPECT_TRUE(canvas.isStroked({1, -35}) && canvas.isStroked({53, -35}));

    const MtextSize diagonal = layOut("\\SA#BC;").size;
    EXPECT_THAT((Point2d{diagonal.width, diagonal.height}), IsAt(24 + 54, 60));
    draw("\\SA^BC;");
    EXPECT_EQ(canvas.strokes.size(), 3U);

    EXPECT_EQ(lines("\\SA\\/B^ C%%d"), "A/B/ C%%d");
    // DXF writes a caret as a caret and a blank, so here the blank belongs to the caret and is
    // dropped; above it was part of the lower text.
    drawing().format = FileFormat::AsciiDxf;
    EXPECT_EQ(lines("\\SA^ C;"), "A/C");
}

TEST_F(Mtext, MeasuresEachCharacterAsAfreshWhateverWasMeasuredBefore) {
    // Alike characters in other sizes, slants, widths, spacings, lines and directions, each after
    // one that differs from it in that alone; and codes that share a slot among those kept. Within
    // one text a slot serves one kind of character, so that measuring each text afresh measures
    // each of its characters afresh.
    const std::string_view texts[] = {"\\LAB",    "AB A",     "\\T2;AB",  "AB",
                                      "\\OAB",    "AB",       "\\H20;AB", "\\W2;AB",
                                      "\\Q15;AB", "\xC1\x81", "A",        "\\LAB"};
    // Glyphs that end with the pen down, so that lines along them count as well.
    folder.write("down.shx", shapeFont({{0, {10, 3, 0}},
                                        {' ', {2, 8, 10, 0}},
                                        {'?', {0x30}},
                                        {'A', {8, 8, 10, 1, 0x2C}},
                                        {'B', {0x40}}}));
    style().fontFile = "down";
    const FontRecord& font = *loadStyleFonts(drawing(), style()).font;
    const auto layoutsOf = [&](bool vertical, bool afresh) {
        std::vector<MtextLayout> layouts;
        params.drawingDirection = vertical ? MtextDirection::TopToBottom : MtextDirection{};
        for (const std::string_view text : texts) {
            // Emptied before each text and not once per round, so that no text meets measures left
            // by the one before it.
            if (afresh)
                font.measuredChars.clear();
            layouts.push_back(layOut(text));
        }
        return layouts;
    };
    for (const bool vertical : {false, true}) {
        const std::vector<MtextLayout> afresh = layoutsOf(vertical, true);
        // The other direction goes first, to leave measures in the font that must not be mistaken
        // for those of this direction when the next line lays the texts out again.
        const std::vector<MtextLayout> kept = layoutsOf(!vertical, false);
        const std::vector<MtextLayout> again = layoutsOf(vertical, false);
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            SCOPED_TRACE(texts[i]);
            EXPECT_FALSE(kept[i].runs.empty());
            ASSERT_EQ(again[i].runs.size(), afresh[i].runs.size());
            for (std::size_t run = 0; run < afresh[i].runs.size(); ++run)
                EXPECT_EQ(again[i].runs[run].origin, afresh[i].runs[run].origin);
            EXPECT_EQ(again[i].frame.min, afresh[i].frame.min);
            EXPECT_EQ(again[i].frame.max, afresh[i].frame.max);
        }
    }
    // Guards the test itself: if no measure were ever kept, the comparisons above would hold
    // without proving anything.
    EXPECT_FALSE(font.measuredChars.empty());
}

TEST_F(Mtext, ColoursLastUntilTheirGroupEnds) {
    EntityContext entity = canvas.entity();
    entity.layerColor = 4;
    entity.blockColor = 5;
    drawMtext(entity, {.height = 10, .text = "A{\\C1;B\\C256;C\\C0;D}E"});
    std::vector<Color> colors;
    for (const Stroke& stroke : canvas.strokes)
        colors.push_back(stroke.color);
    EXPECT_THAT(colors, ElementsAre(7, 1, 4, 5, 7));
}

TEST_F(Mtext, IsFramedOnlyForTheLeaderThatNamedIt) {
    const Handle annotation = allocateHandle(drawing());
    // The request names an annotation and a gap of 2. The first text has another handle, so it
    // stays bare and the request stands; the second matches and is framed, which uses the request
    // up, so the third is bare again.
    canvas.context().frameRequest = {annotation, 2};
    EXPECT_THAT(draw("AB"), Spans(0, -10, 18, 0));
    canvas.header.handle = annotation;
    EXPECT_THAT(draw("AB"), Spans(-2, -12, 20, 2));
    EXPECT_THAT(draw("AB"), Spans(0, -10, 18, 0));
}

TEST(PlacementMatrix, TakesPointAndDirectionInBlockCoordinates) {
    EntityHeader header;
    header.extrusion = -Z_AXIS;
    header.flags.set(EntityFlag::Extrusion);
    // If the point went through the object coordinate system, the extrusion of -Z would turn its 5
    // into -5. Taken as it stands, X runs 2 along the given direction, and Y runs 2 at right
    // angles to that about -Z, towards +X.
    const Matrix4 placement = buildPlacementMatrix(header, {5, 6, 7}, Y_AXIS, 2);
    EXPECT_THAT(transformPoint(X_AXIS, placement), IsAt(5, 8, 7));
    EXPECT_THAT(transformPoint(Y_AXIS, placement), IsAt(7, 6, 7));
}

TEST_F(Mtext, RemoteTextComesFromARegularFile) {
    const auto drawRemote = [&](const std::string& path, Flags<RtextFlag> flags = {}) {
        canvas.clear();
        drawRtext(canvas.entity(),
                  {.rotation = HALF_PI, .height = 10, .flags = flags, .path = path});
        return canvas.bounds();
    };
    const std::string path = folder.write("note.txt", "{A}");
    EXPECT_THAT(drawRemote(path), Spans(0, 10, 10, 18));  // the font has blanks for braces
    EXPECT_THAT(drawRemote(path, RtextFlag::FormatCodes), Spans(0, 0, 10, 8));
    EXPECT_TRUE(drawRemote(path, RtextFlag::Expression).isEmpty());
    EXPECT_TRUE(drawRemote(folder.path("absent.txt")).isEmpty());
    EXPECT_FALSE(readTextFile(folder.path()));
}

TEST_F(Mtext, FromADxfFileHasTheLinesAndTheDirectionThatItsAuthorSaw) {
    installDxfReaderOps();
    for (const auto& [version, expected] : {std::pair{"AC1015", "AB"}, {"AC1018", "A/B"}}) {
        const auto read = openDrawing(folder.write(
            "mirrored.dxf", std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + version +
                                "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nMTEXT\n1\nA^JB\n"
                                "210\n0\n220\n0\n230\n-1\n0\nENDSEC\n0\nEOF\n"));
        ASSERT_TRUE(read);
        const auto& body = *getBlockEntityList(*read, read->modelSpaceBlock)->at(1).as<MtextBody>();
        // The text is laid out in the canvas's own drawing, which is the same both times, so the
        // difference lies in what the reader put into the body: the ^J, a line feed, breaks the
        // line for AC1018 and not for AC1015.
        EXPECT_EQ(lines(body.text), expected);
        EXPECT_THAT(body.xDirection, IsAt(1, 0, 0));
    }
}

TEST_F(Mtext, KeepsALongTextWhole) {
    const std::string text = "A" + std::string(100'000, ' ') + "B";
    EXPECT_NEAR(layOut(text).size.width, 1'000'018, 1e-3);
}

}  // namespace
}  // namespace vexal::test
