/*
 * Checks the glyphs of the built-in SIMPLEX font by drawing text and examining the strokes that
 * reach the canvas. The fixture names a font that is missing, so that the built-in one stands in,
 * and its `drawn` clears the canvas before each text. The helpers then compare strokes by extent,
 * by height or end point by end point. A drawn question mark shows what a character looks like
 * that the font lacks.
 */
#include "entities/text/builtin_fonts.h"

#include "entities/text/text.h"
#include "entities/text/text_fixture.h"

namespace vexal::test {
namespace {

constexpr int NO_BREAK_SPACE = 0xA0;

/// Text in a font that is missing, and so in SIMPLEX, at the height of its capitals: a unit of the
/// drawing is a unit of its shapes.
class Simplex : public TextTest {
protected:
    Simplex() { style().fontFile = "absent"; }

    // Returns a copy of the strokes, which outlives the next call. The canvas itself holds just
    // the text drawn last, so the order of calls matters to tests that go on to use
    // `canvas.isStroked`.
    std::vector<Stroke> drawn(std::string_view text) {
        canvas.clear();
        EXPECT_TRUE(drawText(canvas.entity(), {{}, {.height = 21}, {}, std::string(text)}, text));
        return canvas.strokes;
    }

    std::vector<Stroke> drawn(int latin1) {
        return drawn(std::string(1, static_cast<char>(latin1)));
    }
};

std::string unicodeEscape(int code) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string escape = "\\U+";
    // Takes four digits from the highest down: 0xE4 gives 0, 0, E and 4. Bits above the sixteenth
    // are lost.
    for (const int shift : {12, 8, 4, 0})
        escape += DIGITS[code >> shift & 0xF];
    return escape;
}

Box2d extentOf(const std::vector<Stroke>& strokes) {
    Box2d box;
    for (const Stroke& stroke : strokes) {
        box.include(stroke.start);
        box.include(stroke.end);
    }
    return box;
}

/// The strokes that lie between the heights `low` and `high`.
std::vector<Stroke> between(const std::vector<Stroke>& strokes, double low, double high) {
    std::vector<Stroke> inside;
    for (const Stroke& stroke : strokes) {
        const Box2d box = extentOf({stroke});
        // A stroke has to lie wholly inside, so one that crosses a bound is left out. The slack
        // takes up rounding.
        if (box.min.y >= low - 1e-9 && box.max.y <= high + 1e-9)
            inside.push_back(stroke);
    }
    return inside;
}

// Keeps order and direction, so two results are equal only if the same strokes were made in the
// same sequence.
std::vector<Point2d> pointsOf(const std::vector<Stroke>& strokes) {
    std::vector<Point2d> points;
    for (const Stroke& stroke : strokes)
        points.insert(points.end(), {stroke.start, stroke.end});
    return points;
}

/// The shape fonts of the first releases kept the degree, plus-minus and diameter signs at 127, 128
/// and 129, where the dimensions of their time ask for them.
TEST_F(Simplex, HasTheSignsWhereTheOldestFontsKeptThem) {
    // The code takes three digits, so the 2 that follows %%129 belongs to the text.
    const std::pair<std::string_view, std::string_view> cases[]{
        {"%%1292.0000", "%%c2.0000"}, {"90%%127", "90%%d"}, {"%%128", "%%p"}};
    for (const auto& [old, own] : cases)
        EXPECT_EQ(pointsOf(drawn(old)), pointsOf(drawn(own))) << old;
    EXPECT_THAT(extentOf(drawn("%%128")), Spans(0, 0, 16, 21));
    // Had both spellings fallen back to the question mark, they would have been equal as well;
    // this rules it out for 127.
    EXPECT_NE(pointsOf(drawn("%%127")), pointsOf(drawn("?")));
    // Its 248 is still the o with a stroke of Latin-1, and no degree sign.
    EXPECT_NE(pointsOf(drawn(0xF8)), pointsOf(drawn("%%d")));
}

TEST_F(Simplex, WritesEveryLetterAndSignOfLatin1) {
    const std::vector<Stroke> question = drawn("?");
    for (int code = NO_BREAK_SPACE; code <= 0xFF; ++code) {
        SCOPED_TRACE(code);
        for (const std::string& text :
             {std::string(1, static_cast<char>(code)), unicodeEscape(code)}) {
            const std::vector<Stroke> strokes = drawn(text);
            EXPECT_EQ(strokes.empty(), code == NO_BREAK_SPACE) << text;
            // Both the number of strokes and the extent must agree to count as the fallback, so a
            // sign that shares just one of them with the question mark still passes.
            EXPECT_FALSE(strokes.size() == question.size() &&
                         extentOf(strokes) == extentOf(question))
                << text;
        }
    }
}

TEST_F(Simplex, ReadsAByteAsALetterOfTheDrawingsCodePage) {
    // Both are drawn before the loop sets a code page, so in the page that the drawing starts
    // with. A letter that SIMPLEX lacks is expected to look like `unknown`.
    const Box2d umlaut = extentOf(drawn(0xE4)), unknown = extentOf(drawn("?"));
    const std::tuple<CodePage, int, Box2d> cases[]{
        {CodePage::Dos437, 0x84, umlaut},     // ä
        {CodePage::Dos850, 0x84, umlaut},     // ä
        {CodePage::Iso8859_1, 0xE4, umlaut},  // ä
        {CodePage::Ansi1251, 0xE4, unknown},  // д
        {CodePage::Ansi932, 0xC4, unknown},   // a katakana
    };
    for (const auto& [codePage, byte, expected] : cases) {
        drawing().header.dwgcodepage = codePage;
        EXPECT_EQ(extentOf(drawn(byte)), expected) << byte;
    }
}

TEST_F(Simplex, AnAccentedLetterIsItsBaseLetterWithTheAccentOverIt) {
    constexpr double CAPITAL = 21, SMALL = 14;
    struct Case {
        std::string_view letters;
        char base;
        double top;
    };
    const Case cases[]{
        {"\xC0\xC1\xC2\xC3\xC4\xC5", 'A', CAPITAL},
        {"\xC8\xC9\xCA\xCB", 'E', CAPITAL},
        {"\xCC\xCD\xCE\xCF", 'I', CAPITAL},
        {"\xD1", 'N', CAPITAL},
        {"\xD2\xD3\xD4\xD5\xD6", 'O', CAPITAL},
        {"\xD9\xDA\xDB\xDC", 'U', CAPITAL},
        {"\xDD", 'Y', CAPITAL},
        {"\xE0\xE1\xE2\xE3\xE4\xE5", 'a', SMALL},
        {"\xE8\xE9\xEA\xEB", 'e', SMALL},
        {"\xEC\xED\xEE\xEF", 'i', SMALL},
        {"\xF1", 'n', SMALL},
        {"\xF2\xF3\xF4\xF5\xF6", 'o', SMALL},
        {"\xF9\xFA\xFB\xFC", 'u', SMALL},
        {"\xFD\xFF", 'y', SMALL},
    };
    for (const auto& [letters, base, top] : cases) {
        // The dot of the i gives way to the accent.
        const std::vector<Stroke> body = between(drawn(std::string(1, base)), -7, top);
        const Box2d bodyBox = extentOf(body);
        for (const char letter : letters) {
            SCOPED_TRACE(static_cast<int>(static_cast<std::uint8_t>(letter)));
            const std::vector<Stroke> strokes = drawn(static_cast<std::uint8_t>(letter));
            // For an `a` the body ends at 14 and the accent is sought from 15 to 25; the gap keeps
            // the letter's own strokes out.
            const std::vector<Stroke> accent = between(strokes, top + 1, 25);
            ASSERT_FALSE(accent.empty());

            // A letter widened for its accent is moved to the right as a whole.
            const Box2d box = extentOf(between(strokes, -7, top));
            // How far the base letter was moved, from the lower left corners of the two boxes. The
            // checks below add it to the plain letter before they compare.
            const Point2d shift = box.min - bodyBox.min;
            // Points of the plain letter are looked up on the canvas, which still holds the
            // accented one, so its strokes may come in any order.
            EXPECT_EQ(shift.y, 0);
            for (const Stroke& stroke : body)
                for (const Point2d point :
                     {stroke.start, stroke.end, (stroke.start + stroke.end) / 2})
                    EXPECT_TRUE(canvas.isStroked(point + shift)) << point.x << ", " << point.y;

            const Box2d accentBox = extentOf(accent);
            EXPECT_NEAR(accentBox.centre().x - shift.x, bodyBox.centre().x, 0.3);
            EXPECT_THAT(box, Spans(bodyBox.min.x + shift.x, bodyBox.min.y, bodyBox.max.x + shift.x,
                                   bodyBox.max.y));
        }
    }
}

TEST_F(Simplex, HangsTheCedillaFromTheMiddleOfTheFoot) {
    for (const auto& [letter, base] : {std::pair{0xC7, 'C'}, {0xE7, 'c'}}) {
        SCOPED_TRACE(letter);
        const std::vector<Stroke> body = drawn(std::string(1, base));
        const Point2d foot{extentOf(body).centre().x, 0};
        const std::vector<Stroke> strokes = drawn(letter);
        std::vector<Stroke> cedilla;
        std::ranges::copy_if(strokes, std::back_inserter(cedilla),
                             [](const Stroke& stroke) { return extentOf({stroke}).min.y < 0; });
        // The plain letter has to be there stroke for stroke, with nothing added above the base
        // line.
        EXPECT_EQ(strokes.size(), body.size() + cedilla.size());
        EXPECT_NEAR(extentOf(cedilla).min.y, -6, 0.3);
        // An end must touch the foot, or the cedilla would hang loose.
        EXPECT_TRUE(std::ranges::any_of(cedilla, [&](const Stroke& stroke) {
            return pointDistance(stroke.start, foot) < 0.01 ||
                   pointDistance(stroke.end, foot) < 0.01;
        }));
        // No shift is allowed here, unlike with the accents: the base letter keeps its place.
        for (const Stroke& stroke : body)
            EXPECT_TRUE(canvas.isStroked(stroke.start) && canvas.isStroked(stroke.end));
    }
}

}  // namespace
}  // namespace vexal::test
