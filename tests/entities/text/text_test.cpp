/*
 * Reads single-line text into character codes, and draws it to check its place, size, lean,
 * mirroring and justification. Tests of reading go through a helper that needs no font file; those
 * of drawing compare the box of the strokes, mostly in the plain font, where a capital is 8 wide
 * and advances by 10. Some tests write other fonts into the fixture's folder or put a callback in
 * place of installed ones. The style and the canvas keep their settings until the test ends, so
 * the order of checks within a test matters.
 */
#include "entities/text/text.h"

#include "entities/text/builtin_fonts.h"
#include "entities/text/text_chars.h"
#include "entities/text/text_fixture.h"
#include "entities/text/text_strokes.h"
#include "filelayer/dxf_text.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;
using Horizontal = HorizontalJustification;
using Vertical = VerticalJustification;

class Text : public TextTest {
protected:
    Box2d draw(std::string_view text, TextParams params = {.height = 10}, Point3d at = {}) {
        canvas.clear();
        EXPECT_TRUE(drawText(canvas.entity(), {at, params, {}, std::string(text)}, text));
        return canvas.bounds();
    }

    // Reads with a font that has nothing but its kind. nextTextChar takes what it has read off the
    // front of the text and gives 0 at the end, which stops the loop; codes for over- and
    // underlining go into lines and add nothing to the result.
    std::vector<int> codes(std::string_view text, FontKinds kind) {
        const FontRecord font{.kind = kind};
        std::vector<int> read;
        LineFlags lines;
        while (const int code = nextTextChar(text, {&font}, drawing(), lines).code)
            read.push_back(code);
        return read;
    }
};

TEST_F(Text, EachKindOfFontHasItsOwnCodesForTheSigns) {
    // The %% codes work in either case, and the Unicode escapes must lead to the same signs. For a
    // unifont these are the Unicode numbers themselves, 8709 being 0x2205, while FONT_OS has the
    // diameter at 216, which is the letter 0xD8.
    for (const char* signs : {"%%d%%P%%c", "\\U+00B0\\U+00B1\\U+2205"}) {
        EXPECT_THAT(codes(signs, FONT_SHAPES_10), ElementsAre(127, 128, 129));
        EXPECT_THAT(codes(signs, FONT_SHAPES_11), ElementsAre(256, 257, 258));
        EXPECT_THAT(codes(signs, FONT_PC_CODEPAGE), ElementsAre(248, 241, 237));
        EXPECT_THAT(codes(signs, FONT_UNIFONT), ElementsAre(176, 177, 8709));
        EXPECT_THAT(codes(signs, FONT_OS), ElementsAre(176, 177, 216));
        EXPECT_THAT(codes(signs, builtinGdtFont().kind), ElementsAre(126, 96, 110));
    }
}

TEST_F(Text, TheDiameterOfAUnifontIsWhereTheFontKeepsIt) {
    // Each sign is a diagonal of a height of its own, and the question mark is flat.
    folder.write("signs.shx", unifont({{0, {10, 3, 0}},
                                       {'?', diagonal(8, 0, 10)},
                                       {0x2300, diagonal(8, 10, 10)},
                                       {0xD8, diagonal(8, 5, 10)}}));
    folder.write("letters.shx",
                 unifont({{0, {10, 3, 0}}, {'?', diagonal(8, 0, 10)}, {0xD8, diagonal(8, 5, 10)}}));
    style().fontFile = "signs";
    // This font has no 0x2205, so the sign is taken from 0x2300, 10 high, ahead of the letter at
    // 0xD8, 5 high. The second font has just the letter, so that serves. A box without height
    // would mean that the question mark was drawn.
    EXPECT_THAT(draw("%%c"), Spans(0, 0, 8, 10));
    EXPECT_THAT(draw("\\U+2205"), Spans(0, 0, 8, 10));
    style().fontFile = "letters";
    EXPECT_THAT(draw("%%C"), Spans(0, 0, 8, 5));
}

TEST_F(Text, ReadsEscapesAlsoWhenTheyAreUnfinished) {
    // Digits are read as far as they go, but no further than the escape allows: %%065 is A and the
    // 1 after it is text, \U+041f ends before the A, and \U+41g is A and g. Without digits \U+ is
    // plain text. 0x818B is the degree sign of the code page that \M+1 names, so it comes out as
    // this font's own sign, 256. A %% at the end gives nothing.
    const std::pair<const char*, std::vector<int>> cases[]{
        {"5%%%", {'5', '%'}},
        {"%5", {'%', '5'}},
        {"%%0651%%x", {'A', '1', 'x'}},
        {"%%u%%Oa%%", {'a'}},
        {"\\U+41g", {'A', 'g'}},
        {"\\U+041fA\\U+0041", {0x41F, 'A', 'A'}},
        {"\\M+1889f", {0x889F}},
        {"\\U+", {'\\', 'U', '+'}},
        {"\\M+18140\\M+1818B", {0x8140, 256}},
        {"\\M+6", {'\\', 'M', '+', '6'}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(codes(text, FONT_SHAPES_11), expected) << text;
}

TEST_F(Text, TheCodePageDecidesWhatHighBytesMean) {
    EXPECT_THAT(codes("\xF8\xF1\xED", FONT_SHAPES_11), ElementsAre(0xF8, 0xF1, 0xED));
    drawing().version = FileVersion::AC1009;
    // The bytes are 248, 241 and 237, where the PC code page has the three signs. In a drawing of
    // this version the shape font shows its own signs for them, and a unifont gets the bytes
    // unchanged.
    EXPECT_THAT(codes("\xF8\xF1\xED", FONT_SHAPES_11), ElementsAre(256, 257, 258));
    EXPECT_THAT(codes("\xF8\xF1\xED", FONT_UNIFONT), ElementsAre(0xF8, 0xF1, 0xED));
    drawing().header.dwgcodepage = CodePage::Ansi932;
    // With a double-byte code page 0x88 joins the byte after it. One that came from an escape does
    // not, so the a stays a letter; nor does one at the end of the text, which has nothing to
    // join.
    EXPECT_THAT(codes("\x88\x9F\\U+0088a\x88", FONT_UNIFONT), ElementsAre(0x889F, 0x88, 'a', 0x88));
    EXPECT_EQ(countTextChars("\x88\x9F\\u+00e9\\M+18140\\U+1", CodePage::Ansi932), 7U);
}

TEST_F(Text, ReadsTheDigitsOfAnEscapeInEitherCase) {
    Shapes shapes = plainShapes();
    shapes[0x41F] = diagonal(6, 10, 10);
    load("cyrillic", unifont(shapes));
    style().fontFile = "cyrillic";
    for (const char* text : {"\\U+041F", "\\U+041f"})
        EXPECT_THAT(draw(text), Spans(0, 0, 6, 10)) << text;
}

TEST_F(Text, IsScaledSlantedTurnedAndMirrored) {
    EXPECT_THAT(draw("AB", {.height = 5, .widthFactor = 2}, {1, 2, 0}), Spans(1, 2, 19, 7));
    EXPECT_THAT(draw("A", {.height = 10, .rotation = HALF_PI}), Spans(-10, 0, 0, 8));
    EXPECT_THAT(draw("A", {.height = 10, .oblique = PI / 4}), Spans(0, 0, 18, 10));
    EXPECT_THAT(draw("A", {.height = 10, .oblique = 7 * PI / 4}), Spans(-2, 0, 0, 10));
    EXPECT_THAT(draw("A", {.height = 10, .generation = TextGeneration::Backward}),
                Spans(-8, 0, 0, 10));
    // The style's mirroring adds to the text's own, so the Backward text below is mirrored both
    // ways.
    style().generation = TextGeneration::UpsideDown;
    EXPECT_THAT(draw("A"), Spans(0, -10, 8, 0));
    EXPECT_THAT(draw("A", {.height = 10, .generation = TextGeneration::Backward}),
                Spans(-8, -10, 0, 0));
}

TEST_F(Text, LeansNoMoreThan85DegreesEitherWay) {
    // Whole turns come off before the limit applies, so 450 leans as 90 does and 270 as -90;
    // limited first, 270 would lean to the wrong side. An angle past 90 leans as its tangent does:
    // 100 is the slant of -80, to the left.
    const double lean = 5 * std::tan(toRadians(85));  // of the top of a capital
    const std::pair<double, Box2d> cases[]{
        {90, {{0, 0}, {4 + lean, 5}}},
        {450, {{0, 0}, {4 + lean, 5}}},
        {-90, {{4 - lean, 0}, {0, 5}}},
        {270, {{4 - lean, 0}, {0, 5}}},
        {-89.99, {{4 - lean, 0}, {0, 5}}},
        {100, {{4 - 5 * std::tan(toRadians(80)), 0}, {0, 5}}},
        {85, {{0, 0}, {4 + lean, 5}}},
        {89.99, {{0, 0}, {4 + lean, 5}}},
        {84.99, {{0, 0}, {4 + 5 * std::tan(toRadians(84.99)), 5}}},
    };
    for (const auto& [degrees, box] : cases)
        EXPECT_THAT(draw("A", {.height = 5, .oblique = toRadians(degrees)}),
                    Spans(box.min.x, box.min.y, box.max.x, box.max.y))
            << degrees;
}

TEST_F(Text, LiesInItsObjectCoordinateSystem) {
    canvas.header.extrusion = -Z_AXIS;
    canvas.header.flags.set(EntityFlag::Extrusion);
    EXPECT_THAT(draw("A", {.height = 10}, {5, 0, 0}), Spans(-13, 0, -5, 10));
}

TEST_F(Text, ScoresRunAlongTheGlyphsBetweenTheirCodes) {
    draw("A%%oB%%uC%%oD");
    for (const int glyph : {0, 1, 2, 3}) {
        // 5 is the middle of a letter's advance. The overline, 2 above the capitals, is switched
        // on at B and off at D. The underline, 2 below the baseline, is never switched off and so
        // runs on under C and D.
        EXPECT_EQ(canvas.isStroked({glyph * 10 + 5.0, 12}), glyph == 1 || glyph == 2) << glyph;
        EXPECT_EQ(canvas.isStroked({glyph * 10 + 5.0, -2}), glyph >= 2) << glyph;
    }
}

TEST_F(Text, ShowsAsItsOutlineWhenTooSmallOrAskedTo) {
    EXPECT_TRUE(draw("   ").isEmpty());
    // Below this tolerance the text shrinks to a line on its baseline, 3 × 10 × 0.2 × 2 = 12 long;
    // a fitted one runs to its second point instead, 7 away. At height 10 the text is large enough
    // again, and qtextmode frames its full advances, 30 by 10.
    canvas.context().pixelTolerance = 3;
    EXPECT_THAT(draw("ABC", {.height = 2, .widthFactor = 2}), Spans(0, 0, 12, 0));
    EXPECT_THAT(draw("A", {.height = 2,
                           .rotation = HALF_PI,
                           .horizontal = Horizontal::Fit,
                           .alignmentPoint = {0, 7}}),
                Spans(0, 0, 0, 7));
    drawing().header.qtextmode = 1;
    EXPECT_THAT(draw("ABC"), Spans(0, 0, 30, 10));
    EXPECT_NEAR(canvas.strokedLength(), 80, 0.01);
    style().flags = TextStyleFlag::Vertical;
    EXPECT_THAT(draw("ABC"), Spans(0, -30, 10, 0));
}

TEST_F(Text, AType1FontIsSimplexAtHalfTheHeight) {
    style().fontFile = "type1.pfb";
    EXPECT_THAT(draw("H", {.height = 42}), Spans(1, 0, 15, 21));
}

/// Twelve texts, each with its own justification and alignment point and all with their first
/// point at (80, 60); an attribute set to middle-centre at (40, 60) with no first point at all; and
/// a definition, which shows its tag.
TEST_F(Text, AJustifiedTextStandsByItsAlignmentPointWhereverItsFirstPointIs) {
    struct Case {
        std::string_view kind;
        int horizontal, vertical;
        Point2d alignment;
        /// The lower left of "Hg" from the alignment point. It is 18 long, and 10 high above its
        /// baseline and 3 below, which is also how deep the font reaches.
        Point2d corner;
    };
    // The font reaches 3 below the baseline, so the corner lies 3 below it too. Top hangs the
    // capitals from the point, with the baseline at -10; the middle of the capitals puts it at -5,
    // and bottom at +3. The middle of the strokes halves all 13, hence -6.5.
    const Case cases[]{
        {"TEXT", 1, 0, {-60, -60}, {-9, -3}},    // centre
        {"TEXT", 2, 0, {0, -60}, {-18, -3}},     // right
        {"TEXT", 4, 0, {60, -60}, {-9, -6.5}},   // middle of the strokes
        {"TEXT", 0, 3, {-60, -30}, {0, -13}},    // top
        {"TEXT", 1, 3, {0, -30}, {-9, -13}},     //
        {"TEXT", 2, 3, {60, -30}, {-18, -13}},   //
        {"TEXT", 0, 2, {-60, 0}, {0, -8}},       // middle of the capitals
        {"TEXT", 1, 2, {0, 0}, {-9, -8}},        //
        {"TEXT", 2, 2, {60, 0}, {-18, -8}},      //
        {"TEXT", 0, 1, {-60, 30}, {0, 0}},       // bottom
        {"TEXT", 1, 1, {0, 30}, {-9, 0}},        //
        {"TEXT", 2, 1, {60, 30}, {-18, 0}},      //
        {"ATTRIB", 1, 2, {40, 60}, {-9, -8}},    //
        {"ATTDEF", 2, 0, {-60, 60}, {-18, -3}},  //
    };
    std::string entities;
    for (const auto& [kind, horizontal, vertical, alignment, corner] : cases) {
        // Group 72 is the horizontal justification. The vertical one is group 73 in a TEXT but 74
        // in an attribute or a definition, so the digit after the 7 depends on the kind.
        const std::string justified =
            "72 " + std::to_string(horizontal) + "|11 " + std::to_string(alignment.x) + "|21 " +
            std::to_string(alignment.y) + "|7" + (kind == "TEXT" ? "3 " : "4 ") +
            std::to_string(vertical) + '|';
        if (kind == "TEXT")
            entities += "0 TEXT|8 0|10 80|20 60|40 10|1 Hg|" + justified;
        else if (kind == "ATTRIB")
            entities += "0 INSERT|8 0|2 TAG|66 1|0 ATTRIB|8 0|40 10|1 Hg|2 NAME|70 0|" + justified +
                        "0 SEQEND|8 0|";
        else
            entities += "0 ATTDEF|8 0|10 80|20 60|40 10|1 H|3 Name?|2 Hg|70 0|" + justified;
    }
    installDxfReaderOps();
    const auto read = openDrawing(
        folder.write("justified.dxf",
                     dxfLines(headerOf("AC1009") +
                              section("BLOCKS", "0 BLOCK|8 0|2 TAG|70 0|10 0|20 0|0 ENDBLK|8 0|") +
                              section("ENTITIES", entities) + "0 EOF|")));
    ASSERT_TRUE(read);

    std::vector<Entity> texts = modelOf(*read);
    // Drops the INSERT that carries the attribute, so that the entities left match the cases one
    // by one.
    std::erase_if(texts, [](const Entity& entity) { return !entity.is<TextBody>(); });
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& [kind, horizontal, vertical, alignment, corner] = cases[i];
        SCOPED_TRACE(testing::Message() << kind << ' ' << horizontal << ' ' << vertical);
        TextBody body = *texts[i].as<TextBody>();
        body.style = {};  // the canvas's own, in the font of the test
        canvas.header.kind = texts[i].header.kind;
        canvas.clear();
        const bool isDefinition = canvas.header.kind == EntityKind::Attdef;
        EXPECT_TRUE(drawText(canvas.entity(), body, isDefinition ? body.tag : body.text));
        const Point2d low = alignment + corner;
        EXPECT_THAT(canvas.bounds(), Spans(low.x, low.y, low.x + 18, low.y + 13));
    }
}

TEST_F(Text, IsJustifiedAboutItsAlignmentPointTurnedAndMirrored) {
    const auto justified = [&](Horizontal horizontal, Vertical vertical, double rotation = 0,
                               Flags<TextGeneration> generation = {}) {
        return draw("AB", {10, rotation, 1, 0, generation, horizontal, vertical, {36, 0}});
    };
    // A quarter turn about the point takes the box from (-18, -10) to (0, 0), relative to the
    // point, into one from (0, -18) to (10, 0). Mirrored backward, right-justified text lies to
    // the right of its point; upside down, text hung from its top rises above it.
    EXPECT_THAT(justified(Horizontal::Right, Vertical::Top, HALF_PI), Spans(36, -18, 46, 0));
    EXPECT_THAT(justified(Horizontal::Right, Vertical::Baseline, 0, TextGeneration::Backward),
                Spans(36, 0, 54, 10));
    EXPECT_THAT(justified(Horizontal::Left, Vertical::Top, 0, TextGeneration::UpsideDown),
                Spans(36, 0, 54, 10));
    // Aligning scales both ways by 36 / 18 = 2. Fitting stretches the width alone, by 36 / 20 =
    // 1.8, so the 18 of the strokes become 32.4.
    EXPECT_THAT(justified(Horizontal::Aligned, Vertical::Baseline), Spans(0, 0, 36, 20));
    EXPECT_THAT(justified(Horizontal::Fit, Vertical::Baseline), Spans(0, 0, 32.4, 10));
}

TEST_F(Text, KeepsItsPlaceWhereAFontToMeasureItByIsMissing) {
    Point3d insertion{1, 2, 3};
    TextParams params{.height = 10, .horizontal = Horizontal::Right, .alignmentPoint = {36, 0}};
    EXPECT_TRUE(placeJustifiedText(drawing(), "AB", insertion, params, "plain", ""));
    // The 18 units of the strokes must end at 36, so the text starts at 18; z keeps its 3.
    EXPECT_THAT(insertion, IsAt(18, 0, 3));
    // A font that cannot be opened makes the call fail with an error of its own, and the insertion
    // point stays as the call before set it.
    EXPECT_FALSE(placeJustifiedText(drawing(), "AB", insertion, params, "plain", "absent"));
    EXPECT_EQ(getErrorNumber(), Error::CannotOpenBigfont);
    EXPECT_FALSE(placeJustifiedText(drawing(), "AB", insertion, params, "absent", ""));
    EXPECT_EQ(getErrorNumber(), Error::CannotOpenFont);
    EXPECT_THAT(insertion, IsAt(18, 0, 3));
}

TEST_F(Text, AFittedOrAlignedTextSpansItsTwoPoints) {
    struct Case {
        Horizontal horizontal;
        double rotation, height, widthFactor;
        Point2d second;
        Box2d drawn;
        Flags<TextGeneration> generation = {};
    };
    // "AB" is 20 long with the advance of the B, which fitting counts, and 18 without. Its strokes
    // stretch by 36 / 20 or 36 / 18; the B ends 2 units short of its advance.
    const Case cases[]{
        {Horizontal::Fit, 0, 10, 1, {36, 0}, {{0, 0}, {32.4, 10}}},
        {Horizontal::Fit, HALF_PI, 10, 1, {0, 36}, {{-10, 0}, {0, 32.4}}},
        {Horizontal::Fit, 0, 10, 1.8, {36, 0}, {{0, 0}, {32.4, 10}}},
        {Horizontal::Aligned, 0, 10, 1, {36, 0}, {{0, 0}, {36, 20}}},
        {Horizontal::Aligned, 0, 20, 1, {36, 0}, {{0, 0}, {36, 20}}},
        {Horizontal::Aligned, 0, 10, 1, {-36, 0}, {{-36, -20}, {0, 0}}},
        {Horizontal::Aligned, 0, 10, 1, {-36, 0}, {{-36, 0}, {0, 20}}, TextGeneration::Backward},
        {Horizontal::Aligned, PI, 10, 1, {36, 0}, {{0, -20}, {36, 0}}, TextGeneration::Backward},
    };
    // The two points win over the rotation, over the height of an aligned text and over the width
    // factor of a fitted one. Towards (-36, 0) plain text turns over and hangs down, but backward
    // text runs to the left anyway and stays upright; towards (36, 0) it is the backward text that
    // turns over.
    for (const auto& [horizontal, rotation, height, widthFactor, second, drawn, generation] : cases)
        EXPECT_THAT(
            draw("AB", {height, rotation, widthFactor, 0, generation, horizontal, {}, second}),
            Spans(drawn.min.x, drawn.min.y, drawn.max.x, drawn.max.y))
            << static_cast<int>(horizontal) << " to " << second;
}

/// Capitals 8 wide and 10 high that in a column hang from the pen, centred on it, and leave a gap
/// of 2 to the next; elsewhere they are those of the plain font.
Shapes columnShapes() {
    Shapes shapes{{0, {10, 3, 2}}};
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        // In a column code 14 lets its moves run. The first, (-4, -10) with the pen up, sets the
        // letter below the starting point and centres it. The diagonal leaves the pen at (6, -10),
        // and (-6, -2) takes it on to (0, -12): 10 for the letter and 2 for the gap. In a row both
        // moves are skipped.
        ShapeCodes codes{2, 14, 8, -4, -10, 1};
        std::ranges::copy(diagonal(8, 10, 10), std::back_inserter(codes));
        codes.insert(codes.end(), {14, 8, -6, -2});
        shapes[letter] = codes;
    }
    return shapes;
}

/// Each program justifies a column in a way of its own, so only the first point that the writer's
/// program worked out tells where it stands; unless the host asks for it to be justified anew.
TEST_F(Text, AJustifiedColumnStaysWhereItsWriterPutIt) {
    folder.write("column.shx", shapeFont(columnShapes()));
    style().fontFile = "column";
    style().flags = TextStyleFlag::Vertical;
    const TextParams right{
        .height = 10, .horizontal = Horizontal::Right, .alignmentPoint = {36, 0}};
    EXPECT_THAT(draw("AB", right), Spans(-4, -22, 4, 0));
    setRecomputeTextPlacement(true);
    // The axis of the column moves from the insertion point at 0 to 36 - 18 = 18, where 18 is the
    // length of "AB" set as a row.
    EXPECT_THAT(draw("AB", right), Spans(14, -22, 22, 0));
}

/// Each column runs from (0, 0) to its second point, 44 along; "AB" is 22 long down its strokes,
/// and 24 with the gap after its B, which fitting counts.
TEST_F(Text, AnAlignedOrFittedColumnRunsFromItsFirstPointToItsSecond) {
    folder.write("column.shx", shapeFont(columnShapes()));
    style().fontFile = "column";
    style().flags = TextStyleFlag::Vertical;
    struct Case {
        Horizontal horizontal;
        double degrees;
        Flags<TextGeneration> generation;
        Point2d second;
        Box2d drawn;
    };
    const Case cases[]{
        // Turned as its writer turns a column, a quarter turn beyond the way to the second point.
        {Horizontal::Aligned, 90, {}, {44, 0}, {{0, -8}, {44, 8}}},
        {Horizontal::Aligned, 0, {}, {0, -44}, {{-8, -44}, {8, 0}}},
        {Horizontal::Aligned, 0, {}, {44, 0}, {{0, -8}, {44, 8}}},
        {Horizontal::Aligned, 270, TextGeneration::Backward, {44, 0}, {{0, -8}, {44, 8}}},
        {Horizontal::Aligned, 90, TextGeneration::UpsideDown, {44, 0}, {{0, -8}, {44, 8}}},
        // Twice as long, and as wide as before.
        {Horizontal::Fit, 90, {}, {48, 0}, {{0, -4}, {44, 4}}},
    };
    // Aligned, the 22 of the strokes stretch to 44 and the width doubles to 16. Fitted, 24 stretch
    // to 48, so the strokes end at 44 and stay 8 wide. The rotation and the mirroring vary, yet
    // the way to the second point alone decides where the column runs.
    for (const auto& [horizontal, degrees, generation, second, drawn] : cases)
        EXPECT_THAT(draw("AB", {10, toRadians(degrees), 1, 0, generation, horizontal, {}, second}),
                    Spans(drawn.min.x, drawn.min.y, drawn.max.x, drawn.max.y))
            << static_cast<int>(horizontal) << " at " << degrees << " to " << second;
}

TEST(TextSamples, AnAlignedColumnStaysWithinTheDrawing) {
    SKIP_WITHOUT_SAMPLES();
    kit().initFile = {openInitFile, readInitFileChar, readInitFileChars, seekInitFile,
                      closeInitFile};
    initKit();
    initDrawingModule();
    installDxfReaderOps();
    {
        auto drawing = openDrawing(samplePath("dxf/text-stacked-shx-font.dxf"));
        ASSERT_TRUE(drawing);
        // Taken before the drawing is moved into the canvas. The window is far larger than the
        // extents, so that a column gone astray still shows in the bounds.
        const Box2d extents{drawing->header.extmin.xy(), drawing->header.extmax.xy()};
        Canvas canvas(std::move(drawing), {.window = extents.grown(1000)});
        drawDrawing(canvas.drawing());
        // Within a hundredth of the drawing's width: its texts are not in the fonts of its author.
        const Box2d drawn = canvas.bounds();
        EXPECT_TRUE(extents.grown(1).contains(drawn.min) && extents.grown(1).contains(drawn.max))
            << drawn.min << " to " << drawn.max;
    }
    // The canvas took over the drawing, so the inner block has to end, and destroy both, before
    // the modules shut down. There is no fixture here to see to that.
    termDrawingModule();
    termKit();
}

TEST_F(Text, IsPlacedAsItIsDrawnWhenItsWriterLeftThatOut) {
    // The first point and the alignment point coincide at (36, 0), which marks a text whose place
    // was not worked out, so drawing justifies it itself: right and top put its 18 by 10 to the
    // left of the point and below it.
    const auto unplaced = [&](Horizontal horizontal, Vertical vertical,
                              Flags<TextGeneration> generation = {}) {
        return draw("HH", {10, 0, 1, 0, generation, horizontal, vertical, {36, 0}}, {36, 0});
    };
    EXPECT_THAT(unplaced(Horizontal::Right, Vertical::Top), Spans(18, -10, 36, 0));
    // With both points in one place there is no length to fit to, so the text keeps its size and
    // starts there.
    EXPECT_THAT(unplaced(Horizontal::Fit, Vertical::Baseline), Spans(36, 0, 54, 10));
    EXPECT_THAT(
        draw("HH", {10, 0, 1, 0, {}, Horizontal::Aligned, Vertical::Baseline, {0, 36}}, {0, 0}),
        Spans(-20, 0, 0, 36));
    EXPECT_THAT(unplaced(Horizontal::Centre, Vertical::Baseline, TextGeneration::Backward),
                Spans(27, 0, 45, 10));
    style().generation = TextGeneration::UpsideDown;
    EXPECT_THAT(unplaced(Horizontal::Right, Vertical::Top), Spans(18, 0, 36, 10));

    style().fontFile = "absent.pfb";
    style().bigFontFile = "absent";
    const Box2d substituted = unplaced(Horizontal::Centre, Vertical::Middle);
    EXPECT_THAT(substituted.centre(), IsNear(36, 0));
    EXPECT_NEAR(substituted.height(), 5, 0.01);

    installRingFont();
    style().bigFontFile.clear();
    style().fontFile.clear();
    style().editXdata() = {{XDATA_TEXT, "Ring"}};
    // Two rings 10 wide with an advance of 12 are 22 long, so a middle at 36 puts them from 25 to
    // 47.
    EXPECT_THAT(unplaced(Horizontal::Middle, Vertical::Baseline), Spans(25, -5, 47, 5));
}

TEST_F(Text, IsMeasuredInSimplexOnlyOnRequest) {
    EXPECT_FALSE(measureText(drawing(), "H", {}, false, FontNames{"absent"}));
    EXPECT_EQ(getErrorNumber(), Error::CannotOpenFont);
    // The true allows simplex to stand in for the absent font; without it the call above gave no
    // measure at all.
    const TextMeasure measure =
        measureText(drawing(), "H", {.height = 42}, false, FontNames{"absent", "", true}).value();
    EXPECT_EQ(measure.box.height(), 42);
    EXPECT_EQ(measure.descender, -12);
}

TEST_F(Text, ABigFontDrawsDoubleBytesAsHighAsTheMainFontDrawsLetters) {
    folder.write("big.shx", bigFont(bigShapes()));
    style().bigFontFile = "big";
    // The character fills the big font's height of 20, so at height 10 it takes 10 by 10. The A
    // ends at 8, the pair of bytes runs from 10 to 20, the escape from 20 to 30, and the B ends at
    // 38. After its first digit \M+ takes four more, so that B is a letter and not a digit.
    draw("A\x88\x9F\\M+1889FB");
    ASSERT_EQ(canvas.strokes.size(), 4U);
    EXPECT_THAT(canvas.strokes[0].end, IsNear(8, 10));
    EXPECT_THAT(canvas.strokes[1].end, IsNear(20, 10));
    EXPECT_THAT(canvas.strokes[3].end, IsNear(38, 10));
}

TEST_F(Text, ComesFromACompiledUnifont) {
    SKIP_WITHOUT_SAMPLES();
    folder.write("iso.shx", readFile(samplePath("support/iso3098.shx")));
    style().fontFile = "iso";
    // In the font's source the stem of '!' runs from (17, 14) to (17, 32); 32 is the height.
    draw("!", {.height = 32});
    EXPECT_TRUE(canvas.isStroked({17, 21}));
    EXPECT_GT(draw("\xC4").max.y, draw("A").max.y);
    EXPECT_EQ(draw("- -").height(), draw("-").height());  // it has no blank
}

TEST_F(Text, AnInstalledFontIsFilledWithItsHolesOpen) {
    installRingFont();
    style().fontFile = "ring.ttf";
    // The failed '!' takes no room either, so the B runs from 12 to 22. A ring is 10 × 10 less 5 ×
    // 5, or 75, and the point tested below lies in the hole of the A.
    EXPECT_THAT(draw("A!B"), Spans(0, 0, 22, 10));  // the host fails for '!'
    EXPECT_NEAR(canvas.filledArea(), 2 * 75, 0.1);
    EXPECT_FALSE(canvas.isFilled({5, 5.1}));

    glyphFlags = GLYPH_DRAW_OUTLINE;
    draw("A");
    // Both contours are stroked, 40 around the outside and 20 around the hole.
    EXPECT_NEAR(canvas.strokedLength(), 60, 0.02);
    EXPECT_TRUE(canvas.fills.empty());
}

TEST_F(Text, AnInstalledFontIsAskedInUnicode) {
    installRingFont();
    style().fontFile = "ring.ttf";
    drawing().header.dwgcodepage = CodePage::Ansi1251;
    // In code page 1251 the byte 0xC6 is U+0416. \M+1 brings a code page of its own, in which 889F
    // is U+4E9C. The data given to the style below make the same two bytes, unescaped, that one
    // character too, although the drawing stays at 1251. The list holds the codes of both texts.
    draw("\xC6%%c\\M+1889F");
    style().editXdata() = {{XDATA_TEXT, "Japanese"}, {XDATA_INT32, std::int64_t{128 << 8}}};
    draw("\x88\x9F");
    EXPECT_THAT(tracedCodes, ElementsAre(0x416, 0xD8, 0x4E9C, 0x4E9C));
}

/// The pass that only measures takes a text's lines as a box where it can; the extents must come
/// out as they would have from each line, to the last bit, or the fitted view would change. The
/// lines count all the same, and the host has as many turns.
TEST_F(Text, MeasuresTheExtentsThatItsLinesWouldHave) {
    folder.write("round.shx", shapeFont({{'O', {2, 0x54, 1, 10, 4, 0x00, 2, 0x30}}}));
    // Static, so that the callback can count without capturing anything.
    static int turns;
    const auto extents = [&](std::string_view text, const TextParams& params, bool measuring) {
        Canvas own(createDrawing(), {.window = {{-7, -3}, {93, 47}}});
        turns = 0;
        setYieldCallback([](void*) { ++turns; });
        drawingState().yieldInterval = 3;
        TextStyleRecord& ownStyle = own.drawing().textStyles[0];
        ownStyle.fontFile = text.starts_with('O') ? "round" : "plain";
        // The two passes differ in this flag alone. Each has a canvas of its own, so nothing from
        // an earlier text is in the extents.
        const ScopedValue measure(own.context().measuringOnly, measuring);
        EXPECT_TRUE(drawText(own.entity(), {{1.1, 2.3, 0}, params, {}, std::string(text)}, text));
        return own.context().runningExtents;
    };
    const TextParams cases[]{
        {.height = 10.3},
        {.height = 7.7, .widthFactor = 0.65, .generation = TextGeneration::Backward},
        {.height = 3.3, .generation = TextGeneration::UpsideDown},
        {.height = 5, .rotation = HALF_PI},
        {.height = 5, .rotation = 0.4, .oblique = 0.2},
    };
    for (const std::string_view text : {"AB gA%%uZ", "OO"})
        for (const TextParams& params : cases) {
            const Box2d drawn = extents(text, params, false);
            ASSERT_FALSE(drawn.isEmpty());
            const int drawnTurns = std::exchange(turns, 0);
            // Shows that the host's turn did come round while drawing; otherwise the equal counts
            // checked below could both be zero.
            EXPECT_GT(drawnTurns, 1);
            const Box2d measured = extents(text, params, true);
            EXPECT_EQ(measured.min, drawn.min) << text << " " << params.height;
            EXPECT_EQ(measured.max, drawn.max) << text << " " << params.height;
            EXPECT_EQ(turns, drawnTurns) << text << " " << params.height;
        }
}

}  // namespace
}  // namespace vexal::test
