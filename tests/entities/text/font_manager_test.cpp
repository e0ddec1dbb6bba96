/*
 * Checks how fonts are found by name, told apart by kind and kept per drawing, and which glyph a
 * character then gets. `find` looks a name up through `loadFont`; tests that need particular
 * shapes build a file with `shapeFont`, `unifont` or `bigFont` and load it under a name of their
 * choice. `codeFound` then shows which glyph `findGlyph` settled on. The last tests stroke glyphs
 * in a measuring state and examine the pen and the extent.
 */
#include "entities/text/builtin_fonts.h"
#include "entities/text/font_file.h"
#include "entities/text/shape_interpreter.h"
#include "entities/text/text_fixture.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;

class FontManager : public TextTest {
protected:
    const FontRecord* find(std::string_view name, FontKinds kinds = MAIN_FONTS,
                           FontFace face = {}) {
        return loadFont(drawing(), name, kinds, nullptr, face);
    }
};

// Gives the code of the glyph that was settled on, which differs from the one asked for when
// another stands in, or -1 if there is none.
int codeFound(const TextFonts& fonts, TextChar character, CodePage page = CodePage::Ansi1252) {
    const auto glyph = findGlyph(fonts, character, page);
    return glyph ? glyph->code : -1;
}

TEST_F(FontManager, SpellingsOfANameShareOneRecordPerDrawing) {
    const FontRecord* font = find("plain");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "PLAIN.SHX");
    EXPECT_EQ(font->above, 10);
    EXPECT_EQ(font->below, 3);
    EXPECT_EQ(find("Plain.shx"), font);
    EXPECT_EQ(searches, 1);
    EXPECT_NE(loadFont(*createDrawing(), "plain", MAIN_FONTS, nullptr), font);
}

TEST_F(FontManager, KnowsTheKindsOfFile) {
    EXPECT_EQ(load("a", shapeFont({{127, {}}}))->kind, FONT_SHAPES_10);
    EXPECT_EQ(load("b", shapeFont({{127, {}}, {248, {}}}))->kind, FONT_PC_CODEPAGE);
    EXPECT_EQ(load("c", unifont(plainShapes()))->kind, FONT_UNIFONT);
    EXPECT_EQ(load("d", bigFont({{0, {0, 0, 0, 6}}}))->bigfontHeight, 8);
    EXPECT_EQ(find("d", FONT_BIGFONT)->bigfontWidth, 6);
    EXPECT_EQ(plusMinusCharCode(load("simplex6", shapeFont({}))->kind), 177);
    EXPECT_FALSE(load("e", "This file is of some other kind altogether."));
    EXPECT_FALSE(find("plain", FONT_BIGFONT));
}

TEST_F(FontManager, BuiltInFontsStandIn) {
    for (const char* name : {"gdt", "GDT.shx", "amgdt"})
        EXPECT_EQ(find(name), &builtinGdtFont()) << name;
    // The contents are those of a shape font, so it is the name that rules this file out.
    folder.write("type1.pfb", shapeFont({}));
    for (const char* name : {"", "absent", "type1.pfb", "absent.ttf"}) {
        style().fontFile = style().bigFontFile = name;
        const TextFonts fonts = loadStyleFonts(drawing(), style());
        EXPECT_EQ(fonts.font, &builtinSimplexFont()) << name;
        EXPECT_FALSE(fonts.bigfont) << name;
    }
}

TEST_F(FontManager, RemembersFiveMissingNamesAndSearchesForNoneTwice) {
    // Static, because a lambda without captures can reach it; cleared, because it would outlive a
    // repeated run of the test.
    static std::string reported;
    reported.clear();
    kit().fontNotFoundHook = [](std::string_view name, void*) { reported += name; };
    for (const char name : std::string_view("abcdeaefba"))
        find({&name, 1});
    // The sixth name, f, pushes out a, the first to come in, although a was asked for again since
    // then. So b is still remembered, and a is reported anew.
    EXPECT_EQ(reported, "abcdefa");
    // Searches are remembered apart from reports: a is reported twice but searched for once, so 7
    // reports go with 6 searches.
    EXPECT_EQ(searches, 6);
}

TEST_F(FontManager, AsksTheHostForInstalledFonts) {
    installRingFont();
    const FontRecord* bold = find("Some Face|b1|i0|c0|p34");
    EXPECT_EQ(bold->request.faceName, "Some Face");
    EXPECT_EQ(bold->request.style, TrueTypeFontRequest::BOLD | 34);
    EXPECT_EQ(bold->above, 1000);
    // The number after p fills the low byte of the style, and the one after c the byte above it:
    // 128 << 8 = 32768.
    EXPECT_EQ(find("Some Face|b0|i1|c128")->request.style, TrueTypeFontRequest::ITALIC | 128 << 8);
    EXPECT_EQ(find("some.ttf")->path, "SOME.TTF");
    EXPECT_EQ(find("no shape file")->kind, FONT_OS);
    EXPECT_FALSE(find("nor this", SHAPE_FONTS));
    EXPECT_NE(find("", MAIN_FONTS, {"One"}), find("", MAIN_FONTS, {"Other"}));
}

TEST_F(FontManager, AMissingCharacterIsAQuestionMarkOrABlank) {
    EXPECT_EQ(codeFound({load("a", shapeFont({{' ', {}}, {'?', {}}}))}, {'x'}), '?');
    EXPECT_EQ(codeFound({load("b", shapeFont({{' ', {}}}))}, {'x'}), ' ');
    EXPECT_EQ(codeFound({load("c", shapeFont({}))}, {'x'}), -1);
}

TEST_F(FontManager, FindsEachShapeByItsFirstEntryWhetherOrNotItsNumberIsACommonOne) {
    // Both fonts list the same shapes, but `indexFirstShapes` is run on the copy alone, and
    // lookups must agree with and without its table. Number 65 stands twice, at 3 and at 4, and
    // the first entry counts.
    FontRecord searched;
    searched.shapeIndex = {{0, 1}, {10, 2}, {65, 3}, {65, 4}, {127, 5}, {128, 6}, {300, 7}};
    FontRecord indexed = searched;
    indexFirstShapes(indexed);
    ASSERT_TRUE(indexed.firstShapes);
    for (std::uint16_t code = 0; code < 400; ++code) {
        const auto expected = findGlyph({&searched}, {code}, CodePage::Ansi1252);
        const auto found = findGlyph({&indexed}, {code}, CodePage::Ansi1252);
        ASSERT_EQ(found.has_value(), expected.has_value()) << code;
        if (found) {
            EXPECT_EQ(found->code, expected->code) << code;
            EXPECT_EQ(found->position, expected->position) << code;
        }
    }
    EXPECT_EQ(findGlyph({&indexed}, {65}, CodePage::Ansi1252)->position, 3U);
    // There is no entry for 64, and none for the question mark or the blank that could stand in.
    EXPECT_FALSE(findGlyph({&indexed}, {64}, CodePage::Ansi1252));
}

TEST_F(FontManager, AUnifontWithoutTheEmptySetGivesItsOwnDiameterSign) {
    const int EMPTY_SET = 0x2205, DIAMETER = 0x2300, SLASHED_O = 0xD8;
    const std::pair<std::vector<int>, int> cases[]{
        {{EMPTY_SET, DIAMETER, SLASHED_O}, EMPTY_SET},
        {{DIAMETER, SLASHED_O}, DIAMETER},
        {{SLASHED_O}, SLASHED_O},
        {{}, '?'},
    };
    // Gives each case font names of its own, since records are kept by name.
    int fontCount = 0;
    for (const auto& [numbers, expected] : cases) {
        Shapes shapes{{'?', {}}};
        for (const int number : numbers)
            shapes[number] = {};
        const TextFonts unicode{load("uni" + std::to_string(++fontCount), unifont(shapes))};
        EXPECT_EQ(codeFound(unicode, {EMPTY_SET}), expected) << testing::PrintToString(numbers);
        // Only the case of three numbers contains the empty set itself. A shape font tries neither
        // of the other signs and gives the question mark.
        EXPECT_EQ(
            codeFound({load("shp" + std::to_string(fontCount), shapeFont(shapes))}, {EMPTY_SET}),
            numbers.size() == 3 ? EMPTY_SET : '?');
    }
}

TEST_F(FontManager, OnlyAUnifontIsAskedInUnicode) {
    const Shapes shapes{{0xC6, {}}, {0x416, {}}};
    // 0xC6 is Ж in code page 1251, and Ж is U+0416. The fonts have both shapes, so the code that
    // comes back tells which number was looked up.
    const TextChar zhe{0xC6, FIND_CONVERT_CODEPAGE};
    EXPECT_EQ(codeFound({load("a", unifont(shapes))}, zhe, CodePage::Ansi1251), 0x416);
    EXPECT_EQ(codeFound({find("a")}, {0xC6}, CodePage::Ansi1251), 0xC6);
    EXPECT_EQ(codeFound({load("b", shapeFont(shapes))}, zhe, CodePage::Ansi1251), 0xC6);
}

TEST_F(FontManager, TheModeDecidesWhetherTheBigFontIsAsked) {
    const TextFonts fonts{find("plain"), load("big", bigFont({{0x889F, {}}, {0xF0, {}}}))};
    EXPECT_EQ(codeFound(fonts, {0x889F}), 0x889F);
    EXPECT_EQ(codeFound(fonts, {0x889F, FIND_NO_BIGFONT}), ' ');
    // The big font has this shape, but a single byte does not reach it in the plain mode; the two
    // modes that follow make the difference.
    EXPECT_EQ(codeFound(fonts, {0xF0}), ' ');
    EXPECT_EQ(codeFound(fonts, {0xF0, FIND_ANY_LEAD_BYTE}), 0xF0);
    EXPECT_EQ(codeFound(fonts, {0xF0, FIND_FORCE_BIGFONT}), 0xF0);
    EXPECT_EQ(codeFound({fonts.font, load("empty", bigFont({}))}, {'A'}), 'A');
}

TEST_F(FontManager, EveryBuiltInGlyphStaysInItsCellInBothOrientations) {
    // ASCII, the three signs in both places that fonts keep them, and in SIMPLEX Latin-1 as well.
    std::vector<int> numbers{0, '\n'};
    for (int number = ' '; number <= 129; ++number)
        numbers.push_back(number);
    for (int number = 0xA0; number <= 0xFF; ++number)
        numbers.push_back(number);
    numbers.insert(numbers.end(), {256, 257, 258});
    const auto numbersOf = [](const FontRecord& font) {
        std::vector<int> found;
        for (const ShapeIndexEntry& entry : font.shapeIndex)
            found.push_back(entry.number);
        return found;
    };
    EXPECT_EQ(numbersOf(builtinSimplexFont()), numbers);
    // The list above without the 96 numbers from 0xA0 to 0xFF: 2 + 98 + 3 = 103.
    EXPECT_EQ(builtinGdtFont().shapeIndex.size(), 103U);
    for (const FontRecord* font : {&builtinSimplexFont(), &builtinGdtFont()}) {
        EXPECT_THAT((std::array{font->above, font->below, font->modes}), ElementsAre(21, 6, 2));
        for (const ShapeIndexEntry& entry : font->shapeIndex) {
            if (entry.number <= ' ' || entry.number == 0xA0)  // blanks
                continue;
            SCOPED_TRACE(entry.number);
            auto across = TextStrokeState::forMeasuring(drawing(), {font}, false, {});
            auto down = TextStrokeState::forMeasuring(drawing(), {font}, true, {});
            strokeCharacter(across, {entry.number}, {});
            strokeCharacter(down, {entry.number}, {});
            // The right edge is where the pen ends up, so a glyph may not reach past its own
            // advance.
            const Box2d cell{{-3.1, -7.1}, {across.pen.x, 25.1}};
            EXPECT_TRUE(cell.contains(across.box.min) && cell.contains(across.box.max));
            EXPECT_EQ(across.pen.y, 0);
            // A scale left changed would carry over to the next glyph of a string.
            EXPECT_THAT(across.scale, IsAt(1, 1));
            // Written downwards, a glyph ends 30 below its start and in the same column, whatever
            // its width.
            EXPECT_THAT(down.pen, IsAt(0, -30));
        }
    }
}

TEST_F(FontManager, AFileCutShortOrOverwrittenAnywhereIsHarmless) {
    const Shapes shapes{{0, {10, 3, 0}}, {'A', {7, 'B', 9, 1, 1, 0, 0}}, {'B', {12, 1, 1, 9}}};
    int strokeable = 0;
    for (const std::string& file : {shapeFont(shapes), unifont(shapes), bigFont(shapes)}) {
        for (std::size_t i = 0; i < file.size(); ++i) {
            std::string overwritten = file;
            overwritten[i] = '\xFF';
            // One file is cut to its first i bytes, the other has byte i set to 0xFF. Either may
            // be refused; if it is read, stroking 'A', which calls 'B', has to leave the pen at a
            // finite place.
            for (const auto& damaged : {file.substr(0, i), overwritten}) {
                if (const auto font = readFontFile(createVmBlob(damaged))) {
                    auto state = TextStrokeState::forMeasuring(drawing(), {&*font}, false, {});
                    strokeable += strokeCharacter(state, {'A'}, {});
                    EXPECT_TRUE(isFinite(state.pen));
                }
            }
        }
    }
    // Enough damaged files must still give a glyph, or the loop would test little more than
    // refusals.
    EXPECT_GT(strokeable, 100);
}

}  // namespace
}  // namespace vexal::test
