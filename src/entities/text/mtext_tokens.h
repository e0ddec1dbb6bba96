// Reading multiline text: characters, and between them the codes that change how they look.
#pragma once

#include "entities/text/stroke_state.h"

namespace vexal {

struct MtextToken {
    /// A format code is named by its letter.
    enum class Kind : char {
        Character = 0,
        NonBreakingSpace = '~',
        Paragraph = 'P',
        ColumnBreak = 'N',
        DimensionLineBreak = 'X',  ///< Between the text above a dimension line and below it.
        Font = 'F',
        Height = 'H',
        Tracking = 'T',
        Oblique = 'Q',
        Width = 'W',
        Alignment = 'A',
        TextColor = 'C',
        OverlineOn = 'O',
        OverlineOff = 'o',
        UnderlineOn = 'L',
        UnderlineOff = 'l',
        Stack = 'S',
        OpenGroup = '{',
        CloseGroup = '}',
    };

    Kind kind = Kind::Character;
    TextChar character;
    /// A character as single-line text would spell it, or the name of a font.
    std::string_view text;
    double value = 0;
    bool relative = false;  ///< The value is a multiple of the current one.
};

/// The two parts of a fraction or a tolerance, which `nextMtextGlyphChar` reads.
struct StackedText {
    enum class Bar : char { None = '^', Horizontal = '/', Diagonal = '#' };

    std::string_view upper, lower;
    Bar bar = Bar::None;
};

/// A copy of a text, ready to be read.
struct MtextString {
    std::vector<char> text;  ///< Not a string, so that views of it survive a move.
    bool wrapLines = false;
};

MtextString getMtextString(std::string_view text, bool interpretFormatCodes, FileVersion version);

class MtextReader {
public:
    MtextReader(const DrawingRecord& drawing, std::string_view text, bool interpretFormatCodes)
        : drawing_(drawing), text_(text), interpretFormatCodes_(interpretFormatCodes) {}

    /// Nothing at the end. `fonts` are those in force.
    std::optional<MtextToken> nextMtextToken(const TextFonts& fonts);

    /// What follows a token of the kind `Stack`.
    StackedText readStackedText();

private:
    MtextToken readPlainToken(const TextFonts& fonts);
    MtextToken readByte(const TextFonts& fonts);
    std::optional<MtextToken> readBlank();
    std::optional<MtextToken> readFormatCode();
    MtextToken readMtextNumber(MtextToken::Kind kind);
    std::string_view readStackPart(std::string_view ends);

    const DrawingRecord& drawing_;
    std::string_view text_;
    bool interpretFormatCodes_;
    /// Blanks with more than this left to read are known not to end their paragraph.
    std::size_t checkedFrom_ = SIZE_MAX;
};

/// Takes one character off a part of stacked text, which has no format codes.
MtextToken nextMtextGlyphChar(std::string_view& text, const TextFonts& fonts, CodePage codePage);

/// The one kind that decides where multiline text looks for the degree sign and its like.
FontKind fontKindClass(FontKinds kind);

}  // namespace vexal
