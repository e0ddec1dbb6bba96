/*
 * Turns multiline text into tokens: characters, paragraph ends and format codes. The text is first
 * copied and tidied, then a reader takes tokens off the front of its view, and the order in which
 * it tries the codes decides what a backslash means. Spellings and font names cut from the text
 * point into it, so it must outlive them. After a stack token the caller must read the stacked
 * text at once, since the reader then stands at its upper part.
 */
#include "entities/text/mtext_tokens.h"

#include "entities/text/text_chars.h"

namespace vexal {
namespace {

using Kind = MtextToken::Kind;

bool isBlankOrControl(char c) {
    return static_cast<std::uint8_t>(c) <= ' ';
}

MtextToken blank(Kind kind = Kind::Character) {
    return {kind, {' ', FIND_CONVERT_CODEPAGE}, " "};
}

/// The token for a character that was read from `before`, leaving `after`.
MtextToken spelt(TextChar character, std::string_view before, std::string_view after) {
    return {Kind::Character, character, before.substr(0, before.size() - after.size())};
}

/// A big font is not asked for a sign whose code may mean something else there.
TextChar unicodeChar(std::uint16_t unicode, const TextFonts& fonts) {
    const auto sign = signCharCode(unicode, fontKindClass(fonts.font->kind));
    return sign ? TextChar{*sign, FIND_NO_BIGFONT} : TextChar{unicode};
}

/// The "%%" codes and "\U+", which stacked text has as well.
std::optional<MtextToken> takeCharacterCode(std::string_view& text, const TextFonts& fonts) {
    const std::string_view start = text;
    if (takePrefix(text, "%%v"))
        return blank();
    if (const auto sign = takeSignCode(text)) {
        TextChar character = unicodeChar(*sign, fonts);
        // Set even when the font gave no code for the sign, so among the signs only the diameter
        // is left open to a big font.
        character.mode.set(FIND_NO_BIGFONT, *sign != UNICODE_DIAMETER);
        return spelt(character, start, text);
    }
    if (const auto unicode = takeUnicodeEscape(text))
        return spelt(unicodeChar(*unicode, fonts), start, text);
    return std::nullopt;
}

MtextToken takeUnescaped(std::string_view& text, const TextFonts& fonts, CodePage codePage) {
    const std::string_view start = text;
    TextChar character{takePlainChar(text, fonts, codePage), FIND_CONVERT_CODEPAGE};
    character.mode.set(FIND_ANY_LEAD_BYTE, fonts.usesBigfont() && character.code <= UINT8_MAX);
    return spelt(character, start, text);
}

/// A number that is no colour shows as a character that few fonts have.
MtextToken colorToken(double number) {
    constexpr int HIGHEST_COLOR_CODE = 500, FIRST_PRIVATE_CHARACTER = 0xE001;
    // 501 becomes character 0xE1F6. Both conversions stop at their limits instead of wrapping:
    // 99999 is held to 32767, and the sum to 0xFFFF.
    const int color = saturate<std::int16_t>(number);
    if (color >= 0 && color <= HIGHEST_COLOR_CODE)
        return {.kind = Kind::TextColor, .value = number};
    return {Kind::Character, {saturate<std::uint16_t>(FIRST_PRIVATE_CHARACTER + color)}, "?"};
}

/// Later editors write codes that have no effect here: indents and tab stops ("\pxi-3,l3;"), true
/// colours ("\c255;") and strike-through. The length of such a code; 0 when there is none.
std::size_t laterCodeLength(std::string_view text) {
    if (text.starts_with("\\K") || text.starts_with("\\k"))
        return 2;
    if (!text.starts_with("\\p") && !text.starts_with("\\c"))
        return 0;
    const std::string_view arguments =
        text[1] == 'p' ? "0123456789.,*-abcdeijlmqrstxzD" : "0123456789";
    const std::size_t end = text.find_first_not_of(arguments, 2);
    // "\c255;" gives 6. Without an argument or the closing semicolon the length is 0, and the code
    // is not skipped.
    return end != text.npos && end > 2 && text[end] == ';' ? end + 1 : 0;
}

/// A final brace hides the end of the text from the rules for trailing blanks and paragraphs.
void tidyFinalBrace(std::string& text) {
    if (!text.ends_with('}') || text.ends_with("\\}"))
        return;
    text.pop_back();
    // "AB  }" becomes "AB}", and "AB\P }" becomes "AB\P\P}". If only blanks came before the brace,
    // all of them go, as npos + 1 is 0.
    text.erase(text.find_last_not_of(' ') + 1);
    text += text.ends_with("\\P") ? "\\P}" : "}";
}

}  // namespace

MtextString getMtextString(std::string_view text, bool interpretFormatCodes, FileVersion version) {
    std::string copy(text.substr(0, text.find('\0')));
    // The first version with multiline text stored its lines already broken.
    const bool isBroken = version == FileVersion::AC1012 && copy.find('\n') != copy.npos;
    const bool wrapLines = interpretFormatCodes && !isBroken;
    // Line breaks go before the brace is tidied, so that a brace with one after it still counts as
    // final. Those that stay are read as paragraph ends.
    std::erase_if(copy, [&](char c) { return c == '\r' || (c == '\n' && wrapLines); });
    if (interpretFormatCodes)
        tidyFinalBrace(copy);
    return {{copy.begin(), copy.end()}, wrapLines};
}

std::optional<MtextToken> MtextReader::nextMtextToken(const TextFonts& fonts) {
    if (!interpretFormatCodes_)
        return text_.empty() ? std::nullopt : std::optional(readPlainToken(fonts));
    // Several such codes may follow each other, and removing them may empty the text, so the test
    // for the end comes after.
    while (const std::size_t length = laterCodeLength(text_))
        text_.remove_prefix(length);
    if (text_.empty())
        return std::nullopt;

    const std::string_view start = text_;
    switch (text_.front()) {
    case ' ':
    case '\t':
        return readBlank();
    case '{':
    case '}':
        return MtextToken{static_cast<Kind>(takeByte(text_))};
    case '%':
    case '\\':
        if (const auto token = takeCharacterCode(text_, fonts))
            return token;
        if (const auto character =
                takeMultibyteEscape(text_, fonts, {FIND_CONVERT_CODEPAGE, FIND_ANY_LEAD_BYTE}))
            return spelt(*character, start, text_);
        // A backslash that is left after this escapes a character: "\{" shows a brace, and "\\"
        // one backslash. A backslash that ends the text shows nothing.
        if (const auto token = readFormatCode())
            return token;
        // An unfinished "\U+" or "\M+" keeps its backslash.
        if (!text_.starts_with("\\U") && !text_.starts_with("\\M") && takePrefix(text_, "\\"))
            return text_.empty() ? std::nullopt : std::optional(readByte(fonts));
        [[fallthrough]];
    default:
        return readByte(fonts);
    }
}

MtextToken MtextReader::readPlainToken(const TextFonts& fonts) {
    if (takePrefix(text_, "\n"))
        return {Kind::Paragraph};
    if (takePrefix(text_, "\t"))
        return blank();
    return takeUnescaped(text_, fonts, drawing_.header.dwgcodepage);
}

MtextToken MtextReader::readByte(const TextFonts& fonts) {
    MtextToken token = readPlainToken(fonts);
    const CodePage page = drawing_.header.dwgcodepage;
    const bool isWestern =
        page == CodePage::Ansi1252 || page == CodePage::Iso8859_1 || page == CodePage::Dos850;
    // A sign's byte is replaced by the code that this kind of font has for it; other bytes keep
    // theirs. The spelling does not change.
    if (std::uint16_t& code = token.character.code; isWestern && code <= UINT8_MAX)
        code = signCharCode(code, fontKindClass(fonts.font->kind)).value_or(code);
    return token;
}

/// The blanks that end a paragraph or the text are dropped.
std::optional<MtextToken> MtextReader::readBlank() {
    if (text_.size() <= checkedFrom_) {
        const auto next = std::ranges::find_if_not(text_, isBlankOrControl);
        const std::string_view rest(next, text_.end());
        if (rest.empty())
            return std::nullopt;
        // After blanks a lower-case "\p" counts too, unless it opens a code such as "\pi2;".
        const bool endsParagraph = (startsWithNoCase(rest, "\\P") && laterCodeLength(rest) == 0) ||
                                   rest.starts_with("\\N") || rest.starts_with("\\X");
        if (endsParagraph) {
            text_ = rest.substr(2);
            return MtextToken{Kind::Paragraph};
        }
        // Spares the other blanks of a run the same search: in "A   B" the first finds one
        // character left, and the next two, with 3 and 2 left, skip it.
        checkedFrom_ = rest.size();
    }
    text_.remove_prefix(1);
    return blank();
}

std::optional<MtextToken> MtextReader::readFormatCode() {
    if (text_.size() < 2 || text_.front() != '\\')
        return std::nullopt;
    // O and L are not in the first list, as their case tells on from off.
    constexpr std::string_view IN_EITHER_CASE = "FHTQWA", AS_THEY_ARE = "CLlOoSPNX~";
    const char letter = text_[1], capital = upperCaseAscii(letter);
    const bool eitherCase = IN_EITHER_CASE.find(capital) != IN_EITHER_CASE.npos;
    if (!eitherCase && AS_THEY_ARE.find(letter) == AS_THEY_ARE.npos)
        return std::nullopt;
    text_.remove_prefix(2);

    MtextToken token{static_cast<Kind>(eitherCase ? capital : letter)};
    switch (token.kind) {
    case Kind::NonBreakingSpace:
        return blank(token.kind);
    case Kind::ColumnBreak:         // without columns, the next column is the next paragraph
    case Kind::DimensionLineBreak:  // and the dimension's line runs between the two
        return MtextToken{Kind::Paragraph};
    case Kind::Font:
        token.text = text_.substr(0, text_.find(';'));
        text_.remove_prefix(token.text.size());
        break;
    case Kind::Alignment:
        token.value = takeByte(text_) - '0';
        break;
    case Kind::TextColor:
        token = colorToken(readMtextNumber(token.kind).value);
        break;
    case Kind::Height:
    case Kind::Tracking:
    case Kind::Oblique:
    case Kind::Width:
        token = readMtextNumber(token.kind);
        break;
    // These take no argument here, so a semicolon after them stays in the text; what a stack holds
    // is left for readStackedText.
    default:
        return token;
    }
    takePrefix(text_, ";");
    return token;
}

MtextToken MtextReader::readMtextNumber(Kind kind) {
    constexpr std::size_t LONGEST_NUMBER = 19;
    // A number longer than this leaves its tail behind as text. In "2.5x;" the value is 2.5,
    // relative, and the semicolon is left to the caller.
    std::string_view number = text_.substr(0, LONGEST_NUMBER);
    number = number.substr(0, number.find_first_not_of("0123456789.-"));
    text_.remove_prefix(number.size());
    const bool relative = takePrefix(text_, "x") || takePrefix(text_, "X");
    return {.kind = kind, .value = stringToDouble(number), .relative = relative};
}

StackedText MtextReader::readStackedText() {
    StackedText stack{.upper = readStackPart("^#/;")};
    if (text_.empty() || takePrefix(text_, ";"))
        return stack;
    // The next character can only be ^, # or /, which are the values of the bars: "1/2;" gives 1
    // over 2 with a horizontal bar.
    stack.bar = static_cast<StackedText::Bar>(takeByte(text_));
    // ASCII DXF writes a caret with a blank after it, so "1^ 2;" there means the same as "1^2;"
    // elsewhere.
    if (stack.bar == StackedText::Bar::None && drawing_.format == FileFormat::AsciiDxf)
        takePrefix(text_, " ");
    stack.lower = readStackPart(";");
    takePrefix(text_, ";");
    return stack;
}

std::string_view MtextReader::readStackPart(std::string_view ends) {
    const std::string_view start = text_;
    while (!text_.empty() && ends.find(text_.front()) == ends.npos) {
        // The character after a backslash is taken without being tested, so it cannot end the
        // part: "1\/2/3;" has the upper part "1\/2". The backslash stays in, and
        // nextMtextGlyphChar takes it off.
        takePrefix(text_, "\\");
        nextDbcsChar(text_, drawing_.header.dwgcodepage);
    }
    return start.substr(0, start.size() - text_.size());
}

MtextToken nextMtextGlyphChar(std::string_view& text, const TextFonts& fonts, CodePage codePage) {
    if (const auto token = takeCharacterCode(text, fonts))
        return *token;
    // A backslash that is the whole rest of the part is shown.
    if (text.size() > 1)
        takePrefix(text, "\\");
    return takeUnescaped(text, fonts, codePage);
}

FontKind fontKindClass(FontKinds kind) {
    // The order is the precedence: a font with several of these kinds counts as the first one
    // listed.
    for (const FontKind candidate :
         {FONT_BUILTIN_GDT, FONT_SHAPES_11, FONT_PC_CODEPAGE, FONT_UNIFONT, FONT_OS})
        if (kind.has(candidate))
            return candidate;
    return FONT_SHAPES_10;
}

}  // namespace vexal
