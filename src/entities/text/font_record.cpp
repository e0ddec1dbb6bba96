/*
 * Finds where a character's definition lies in a font. A lookup asks the big font first where the
 * character's mode or lead byte allows it, then the main font, and falls back to '?' or a blank of
 * the main font. Host-outlined fonts skip that search and yield a code with no position. Shape
 * searches use the table of low numbers once it has been filled and a binary search otherwise, so
 * both rest on an index sorted by ascending number. The font's kind also decides the codes of the
 * degree, plus-minus and diameter signs.
 */
#include "entities/text/font_record.h"

#include <algorithm>
#include <array>

namespace vexal {
namespace {

enum CharacterSet : std::uint8_t {
    CHARSET_SYMBOL = 2,
    CHARSET_SHIFT_JIS = 128,
    CHARSET_HANGUL = 129,
    CHARSET_GB2312 = 134,
    CHARSET_BIG5 = 136,
};

/// A big font is asked for the codes below this whatever its escape ranges are.
constexpr std::uint16_t FIRST_ESCAPED_CODE = 222;

/// A unifont is asked for the diameter sign as U+2205, the empty set, which the unifonts that are
/// in use lack: they keep the sign as U+2300, or as the letter Ø.
constexpr std::array<std::uint16_t, 2> DIAMETER_STAND_INS{0x2300, 0x00D8};

struct SpecialCodes {
    std::uint16_t degree, plusMinus, diameter;
};

// Kinds are flags that can be set together, so the order of these tests settles which wins:
// FONT_SHAPES_10 with FONT_PC_CODEPAGE gives 127, 128 and 129, not 248, 241 and 237.
SpecialCodes specialCodes(FontKinds kind) {
    if (kind.has(FONT_BUILTIN_GDT))
        return {126, 96, 110};
    if (kind.has(FONT_SHAPES_10))
        return {127, 128, 129};
    if (kind.has(FONT_PC_CODEPAGE))
        return {248, 241, 237};
    if (kind.has(FONT_OS))
        return {176, 177, 216};
    if (kind.has(FONT_UNIFONT))
        return {176, 177, 8709};
    return {256, 257, 258};
}

std::optional<Glyph> findShape(const FontRecord& font, std::uint16_t number) {
    if (font.firstShapes && number < FontRecord::FIRST_SHAPES) {
        // Places are stored plus one so that 0 can mean "none": the entry at place 0 is stored as
        // 1, and the subtraction below undoes that.
        const std::uint32_t place = (*font.firstShapes)[number];
        if (place == 0)
            return std::nullopt;
        return Glyph{&font, number, font.shapeIndex[place - 1].position};
    }
    const auto entry =
        std::ranges::lower_bound(font.shapeIndex, number, {}, &ShapeIndexEntry::number);
    if (entry == font.shapeIndex.end() || entry->number != number)
        return std::nullopt;
    return Glyph{&font, number, entry->position};
}

std::optional<Glyph> findShapeOrStandIn(const FontRecord& font, std::uint16_t number) {
    if (const auto glyph = findShape(font, number))
        return glyph;
    if (font.kind.has(FONT_UNIFONT) && number == diameterCharCode(FONT_UNIFONT))
        for (const std::uint16_t standIn : DIAMETER_STAND_INS)
            if (const auto glyph = findShape(font, standIn))
                return glyph;
    return std::nullopt;
}

bool mayBeInBigfont(const FontRecord& bigfont, TextChar character) {
    if (character.mode.has(FIND_NO_BIGFONT))
        return false;
    if (character.mode.has(FIND_FORCE_BIGFONT))
        return true;
    // Low codes and the any-lead-byte mode need just some escape range to exist, not one that
    // covers the code.
    if (character.code < FIRST_ESCAPED_CODE || character.mode.has(FIND_ANY_LEAD_BYTE))
        return bigfont.escapeRanges.any();
    // The high byte is the lead byte: 0x8140 tests range 0x81. The shift leaves at most 255, which
    // stays inside the bitset.
    return bigfont.escapeRanges[character.code >> 8];
}

std::uint16_t toUnicode(TextChar character, CodePage codePage) {
    if (!character.mode.has(FIND_CONVERT_CODEPAGE))
        return character.code;
    return codePageToUnicode(character.code, codePage).value_or(character.code);
}

/// A letter of an 8-bit code page that is not in ASCII. The signs that fonts keep beyond 255, and
/// double-byte characters, are not.
bool isHighByte(std::uint16_t code) {
    return code >= 0x80 && code <= 0xFF;
}

std::uint16_t shapeNumber(const FontRecord& font, TextChar character, CodePage codePage) {
    if (font.kind.has(FONT_UNIFONT) || (font.numberedInLatin1 && isHighByte(character.code)))
        return toUnicode(character, codePage);
    return character.code;
}

Glyph findOsGlyph(const FontRecord& font, TextChar character, CodePage codePage) {
    // A symbol font takes the code as it is, even where the mode asks for conversion.
    if (font.request.characterSet() == CHARSET_SYMBOL)
        return {&font, character.code};
    return {&font, toUnicode(character, textCodePage(font, codePage))};
}

}  // namespace

void indexFirstShapes(FontRecord& font) {
    font.firstShapes.reset();
    // A place plus one has to fit 32 bits. With `firstShapes` left empty, `findShape` falls back
    // to its binary search.
    if (font.shapeIndex.size() >= UINT32_MAX)
        return;  // searched as ever
    auto& first = font.firstShapes.emplace();
    first.fill(0);
    // Runs backwards so that the first of several entries with one number is written last and
    // stays: duplicates at places 4 and 5 leave 5, meaning place 4. The binary search picks the
    // same entry.
    for (std::size_t i = font.shapeIndex.size(); i-- > 0;)
        if (const std::uint16_t number = font.shapeIndex[i].number; number < first.size())
            first[number] = static_cast<std::uint32_t>(i + 1);
}

double TextFonts::cellHeight() const {
    // A big font whose height is 0 cannot set the cell, so the main font's height above the
    // baseline is used, raised to 1 if need be because callers divide by the result.
    const bool byBigfont = usesBigfont() && bigfont->bigfontHeight != 0;
    return byBigfont ? bigfont->bigfontHeight : std::max(font->above, 1);
}

double TextFonts::bigfontScale() const {
    // With a big font 14 units high and a main font 7 above the baseline this is 2; without a big
    // font it is 1.
    return cellHeight() / std::max(font->above, 1);
}

std::optional<Glyph> findGlyph(const TextFonts& fonts, TextChar character, CodePage codePage) {
    const FontRecord& font = *fonts.font;
    if (font.isOs())
        return findOsGlyph(font, character, codePage);
    // A miss here is not final, for the main font is still asked for the same character.
    if (fonts.bigfont && mayBeInBigfont(*fonts.bigfont, character))
        if (const auto glyph = findShape(*fonts.bigfont, character.code))
            return glyph;

    if (const auto glyph = findShapeOrStandIn(font, shapeNumber(font, character, codePage)))
        return glyph;
    for (const std::uint16_t number : {'?', ' '})
        if (const auto glyph = findShape(font, number))
            return glyph;
    return std::nullopt;
}

CodePage textCodePage(const FontRecord& font, CodePage drawingCodePage) {
    switch (font.request.characterSet()) {
    case CHARSET_SHIFT_JIS:
        return CodePage::Ansi932;
    case CHARSET_HANGUL:
        return CodePage::Ansi949;
    case CHARSET_GB2312:
        return CodePage::Ansi936;
    case CHARSET_BIG5:
        return CodePage::Ansi950;
    default:
        return drawingCodePage;
    }
}

std::uint16_t degreeCharCode(FontKinds kind) {
    return specialCodes(kind).degree;
}

std::uint16_t plusMinusCharCode(FontKinds kind) {
    // For this sign alone a FONT_SIMPLEX6 font counts as a unifont, whatever its other flags, and
    // so gives 177.
    return specialCodes(kind.has(FONT_SIMPLEX6) ? FONT_UNIFONT : kind).plusMinus;
}

std::uint16_t diameterCharCode(FontKinds kind) {
    return specialCodes(kind).diameter;
}

}  // namespace vexal
