/*
 * Turns the bytes of single-line text into character codes for the font in use. nextTextChar
 * drives the work: it takes leading line toggles, tries the escapes, falls back to a plain
 * character, and last swaps degree, plus-minus and diameter for the font's own codes. Each step
 * shortens the caller's view by what it read, so the order of calls is the order of the string. An
 * optional step that finds no match leaves the view as it was, so the next can try the same bytes.
 * countTextChars walks a string on its own and needs no fonts.
 */
#include "entities/text/text_chars.h"

#include <charconv>

namespace vexal {
namespace {

constexpr std::string_view DECIMAL_DIGITS = "0123456789";
/// Some writers spell the codes of escapes in small letters.
constexpr std::string_view HEX_DIGITS = "0123456789ABCDEFabcdef";

bool isHexDigit(char c) {
    return HEX_DIGITS.find(c) != HEX_DIGITS.npos;
}

/// The number that the first of `digits` spell in `base`, at most `maxLength` of them.
std::optional<std::uint16_t> takeNumber(std::string_view& text, std::string_view digits, int base,
                                        std::size_t maxLength) {
    std::string_view number = text.substr(0, maxLength);
    number = number.substr(0, number.find_first_not_of(digits));
    if (number.empty())
        return std::nullopt;
    std::uint16_t value = 0;
    // The callers' limits keep the number within 16 bits: 999 in decimal, FFFF in hexadecimal.
    // With a larger maxLength it could overflow, and value would stay 0 although the digits are
    // taken.
    std::from_chars(number.data(), number.data() + number.size(), value, base);
    text.remove_prefix(number.size());
    return value;
}

std::uint16_t takeSecondByte(std::uint8_t lead, std::string_view& text) {
    // A lead byte that ends the string stands for itself. Otherwise 0x81 followed by 0x8B gives
    // 0x818B.
    return text.empty() ? lead : static_cast<std::uint16_t>(lead << 8 | takeByte(text));
}

/// The few signs of Shift-JIS that a text can have without a big font.
std::optional<std::uint16_t> shiftJisSign(std::uint16_t code, FontKinds kind) {
    switch (code) {
    case 0x818B:
        return degreeCharCode(kind);
    case 0x817D:
        return plusMinusCharCode(kind);
    case 0x8180:
        return u'\u00F7';  // division
    case 0x8187:
        return u'\u221E';  // infinity
    case 0x8198:
        return u'\u00A7';  // section
    default:
        return std::nullopt;
    }
}

/// Drawings made under DOS have the three signs as bytes of its code page. The oldest name no page,
/// and pass for Windows-1252; in a later one of that page the same bytes are ø, ñ and í.
bool hasDosSigns(const DrawingRecord& drawing) {
    const CodePage codePage = drawing.header.dwgcodepage;
    return codePage == CodePage::Dos850 ||
           (codePage == CodePage::Ansi1252 && drawing.version < FileVersion::AC1012);
}

std::optional<std::uint16_t> dosSign(std::uint16_t byte, FontKinds kind) {
    const FontKind shapes = kind.has(FONT_SHAPES_11) ? FONT_SHAPES_11 : FONT_SHAPES_10;
    // Only degree and plus-minus can take the code of the built-in GDT kind; the diameter below
    // keeps to that of the shape fonts.
    const FontKind symbols = kind.has(FONT_BUILTIN_GDT) ? FONT_BUILTIN_GDT : shapes;
    if (byte == degreeCharCode(FONT_PC_CODEPAGE))
        return degreeCharCode(symbols);
    if (byte == plusMinusCharCode(FONT_PC_CODEPAGE))
        return plusMinusCharCode(symbols);
    if (byte == diameterCharCode(FONT_PC_CODEPAGE))
        return diameterCharCode(shapes);
    return std::nullopt;
}

bool isKeyedByUnicode(FontKinds kind) {
    return kind.has({FONT_UNIFONT, FONT_OS});
}

void takeLineToggles(std::string_view& text, LineFlags& lineFlags) {
    // Toggles may follow one another: "%%u%%o" switches both lines before a character is read, and
    // a second "%%u" switches the underline back.
    for (;; text.remove_prefix(3)) {
        const bool over = startsWithNoCase(text, "%%o");
        if (!over && !startsWithNoCase(text, "%%u"))
            return;
        const LineFlag flag = over ? LineFlag::Overline : LineFlag::Underline;
        lineFlags.set(flag, !lineFlags.has(flag));
    }
}

std::optional<TextChar> takeEscape(std::string_view& text, const TextFonts& fonts) {
    if (const auto unicode = takeUnicodeEscape(text))
        return TextChar{*unicode};
    if (const auto character = takeMultibyteEscape(text, fonts, {}))
        return character;
    // The sign codes must be tried before the general "%%" below, which would read "%%d" as a
    // plain "d".
    if (const auto sign = takeSignCode(text))
        return TextChar{*sign};
    if (!takePrefix(text, "%%"))
        return std::nullopt;
    // At most three digits belong to the code: "%%0651" gives character 65 and leaves "1" as text.
    if (const auto number = takeNumber(text, DECIMAL_DIGITS, 10, 3))
        return TextChar{*number};
    // Any other character after "%%" stands for itself, so "%%%" is one percent sign. With nothing
    // after it the code is 0, which ends the text.
    return TextChar{takeByte(text), FIND_CONVERT_CODEPAGE};
}

TextChar takeUnescaped(std::string_view& text, const TextFonts& fonts,
                       const DrawingRecord& drawing) {
    const std::uint16_t code = takePlainChar(text, fonts, drawing.header.dwgcodepage);
    const FontKinds kind = fonts.font->kind;
    if (!isKeyedByUnicode(kind) && hasDosSigns(drawing))
        return {dosSign(code, kind).value_or(code), FIND_CONVERT_CODEPAGE};
    return {code, FIND_CONVERT_CODEPAGE};
}

/// The length of a whole escape of that letter at the start of `text`, or 0.
std::size_t escapeLength(std::string_view text, std::string_view start, std::size_t digits) {
    const std::size_t length = start.size() + digits;
    // The size is tested first, since substr throws when its start lies past the end of the text.
    const bool isWhole = text.size() >= length && startsWithNoCase(text, start) &&
                         std::ranges::all_of(text.substr(start.size(), digits), isHexDigit);
    return isWhole ? length : 0;
}

}  // namespace

std::optional<std::uint16_t> signCharCode(std::uint16_t unicode, FontKinds kind) {
    switch (unicode) {
    case UNICODE_DEGREE:
        return degreeCharCode(kind);
    case UNICODE_PLUS_MINUS:
        return plusMinusCharCode(kind);
    case UNICODE_DIAMETER:
        return diameterCharCode(kind);
    default:
        return std::nullopt;
    }
}

std::optional<std::uint16_t> takeSignCode(std::string_view& text) {
    constexpr std::pair<std::string_view, std::uint16_t> SIGNS[]{
        {"%%d", UNICODE_DEGREE}, {"%%p", UNICODE_PLUS_MINUS}, {"%%c", UNICODE_DIAMETER}};
    for (const auto& [code, unicode] : SIGNS) {
        if (startsWithNoCase(text, code)) {
            text.remove_prefix(code.size());
            return unicode;
        }
    }
    return std::nullopt;
}

std::optional<std::uint16_t> takeUnicodeEscape(std::string_view& text) {
    std::string_view rest = text;
    if (!takePrefix(rest, "\\U+"))
        return std::nullopt;
    const auto code = takeNumber(rest, HEX_DIGITS, 16, 4);
    // The view moves on only when a digit was found. A bare "\U+" stays in the text and is read as
    // plain characters.
    if (code)
        text = rest;
    return code;
}

std::optional<TextChar> takeMultibyteEscape(std::string_view& text, const TextFonts& fonts,
                                            FindMode mode) {
    constexpr std::array PAGES{CodePage::Undefined, CodePage::Ansi932,  CodePage::Ansi950,
                               CodePage::Ansi949,   CodePage::Ansi1361, CodePage::Ansi936};
    std::string_view rest = text;
    if (!takePrefix(rest, "\\M+"))
        return std::nullopt;
    const auto page = takeNumber(rest, DECIMAL_DIGITS, 10, 1);
    // The digit is an index into PAGES, so 1 means code page 932 and 5 means 936. For 6 to 9 the
    // text is left untouched.
    if (!page || *page >= PAGES.size())
        return std::nullopt;
    const std::uint16_t code = takeNumber(rest, HEX_DIGITS, 16, 4).value_or(0);
    text = rest;

    if (!fonts.usesBigfont())
        if (const auto sign = shiftJisSign(code, fonts.font->kind))
            return TextChar{*sign};
    // An installed font is asked for Unicode, so the code is converted here, and kept as it is if
    // the page has no match. Other fonts get the double-byte code itself.
    if (fonts.font->isOs())
        return TextChar{codePageToUnicode(code, PAGES[*page]).value_or(code)};
    return TextChar{code, mode};
}

std::uint16_t takePlainChar(std::string_view& text, const TextFonts& fonts, CodePage codePage) {
    if (!fonts.usesBigfont())
        return nextDbcsChar(text, textCodePage(*fonts.font, codePage));
    const std::uint8_t byte = takeByte(text);
    // With a big font, its own escape ranges decide which bytes lead another, not the code page. A
    // zero byte never leads, as it marks the end of the text.
    return byte != 0 && fonts.bigfont->escapeRanges[byte] ? takeSecondByte(byte, text) : byte;
}

TextChar nextTextChar(std::string_view& text, const TextFonts& fonts, const DrawingRecord& drawing,
                      LineFlags& lineFlags) {
    std::optional<TextChar> escape;
    if (text.starts_with('%') || text.starts_with('\\')) {
        takeLineToggles(text, lineFlags);
        // After toggles an escape may follow or not: in "%%uA" none is found, and takeUnescaped
        // reads the "A".
        escape = takeEscape(text, fonts);
    }
    TextChar character = escape ? *escape : takeUnescaped(text, fonts, drawing);

    const FontKinds kind = fonts.font->kind;
    // "\U+2205" arrives as 8709 and leaves as the font's diameter code. In a font keyed by
    // Unicode, a character still marked for conversion from its code page is passed over, since
    // its code is not Unicode yet.
    if (!isKeyedByUnicode(kind) || !character.mode.has(FIND_CONVERT_CODEPAGE))
        character.code = signCharCode(character.code, kind).value_or(character.code);
    return character;
}

std::uint16_t nextDbcsChar(std::string_view& text, CodePage codePage) {
    const std::uint8_t byte = takeByte(text);
    return isLeadByte(byte, codePage) ? takeSecondByte(byte, text) : byte;
}

std::size_t countTextChars(std::string_view text, CodePage codePage) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) {
        // At most one of the two lengths is not 0, so the sum is that of the escape found:
        // "\U+00B0" is seven bytes and counts as one character.
        if (const auto length = escapeLength(text, "\\M+", 5) + escapeLength(text, "\\U+", 4))
            text.remove_prefix(length);
        else
            nextDbcsChar(text, codePage);
    }
    return count;
}

}  // namespace vexal
