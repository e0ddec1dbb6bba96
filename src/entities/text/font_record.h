// A loaded font, and how the definition of one character is found in it.
#pragma once

#include "engine/host_records.h"
#include "entities/text/pen_steps.h"
#include "filelayer/database/text.h"
#include "math/box.h"
#include "math/matrix.h"

#include <bitset>

namespace vexal {

enum FontKind : std::uint8_t {
    FONT_PC_CODEPAGE = 0x01,  ///< A shape font that holds both shape 127 and shape 248.
    FONT_SHAPES_10 = 0x02,
    FONT_SHAPES_11 = 0x04,
    FONT_BIGFONT = 0x08,
    FONT_UNIFONT = 0x10,
    FONT_OS = 0x20,  ///< Installed on the machine; the host supplies its outlines.
    FONT_BUILTIN_GDT = 0x40,
    FONT_SIMPLEX6 = 0x80,
};

using FontKinds = Flags<FontKind>;

struct ShapeIndexEntry {
    std::uint16_t number = 0;
    std::size_t position = 0;  ///< Within the font's data, or at its end.
};

enum FindModeFlag : std::uint8_t {
    FIND_CONVERT_CODEPAGE = 1,  ///< The code is one of the drawing's code page.
    FIND_FORCE_BIGFONT = 2,
    FIND_ANY_LEAD_BYTE = 4,
    FIND_NO_BIGFONT = 8,
};

using FindMode = Flags<FindModeFlag>;

struct TextChar {
    std::uint16_t code = 0;
    FindMode mode;

    friend bool operator==(const TextChar&, const TextChar&) = default;
};

enum class LineFlag : std::uint8_t { Overline = 1, Underline = 2 };
using LineFlags = Flags<LineFlag>;

/// What a character of multiline text is measured with, on its own and from the origin.
struct MeasuredCharKey {
    TextChar character;
    CodePage codePage{};
    bool vertical = false;
    LineFlags lineFlags;
    double tracking = 1;
    Matrix4 boxMatrix;
};

/// What measuring it gave: its box and where the pen went, and what it cost the work budget.
struct MeasuredChar {
    bool filled = false;
    MeasuredCharKey key;
    Box2d box;
    Point2d pen;
    std::uint64_t work = 0;
};

struct FontRecord {
    std::string path;  ///< In upper case.
    std::string name;  ///< As it was looked up; empty for a built-in font.
    TrueTypeFontRequest request;
    FontKinds kind;

    int above = 0, below = 0;  ///< From the baseline, in shape units.
    int modes = 0;
    int firstShape = 0, lastShape = 0;

    int bigfontHeight = 0, bigfontWidth = 0;
    int bigfontHeaderWord = 0;
    std::bitset<256> escapeRanges;  ///< The bytes that lead a double-byte character.

    /// Its shapes beyond ASCII are numbered as Latin-1 numbers its letters, whatever the code page
    /// of the text; so is the built-in SIMPLEX.
    bool numberedInLatin1 = false;

    std::vector<ShapeIndexEntry> shapeIndex;  ///< By ascending number.
    /// For each number below `FIRST_SHAPES`, one more than the place of its first entry in the
    /// index; 0 for none. Set once the index is complete, by `indexFirstShapes`.
    static constexpr std::size_t FIRST_SHAPES = 128;
    std::optional<std::array<std::uint32_t, FIRST_SHAPES>> firstShapes;
    VmBlob data;  ///< The whole file.

    /// Its glyphs as they have been read so far. It is no part of the font's contents, and goes
    /// with the font when the drawing that loaded it is closed.
    mutable GlyphCache glyphCache;
    /// Characters of multiline text as they were last measured, by their code; empty until then.
    mutable std::vector<MeasuredChar> measuredChars;

    bool isOs() const { return kind.has(FONT_OS); }
};

/// The fonts that a piece of text is written in.
struct TextFonts {
    const FontRecord* font = nullptr;
    const FontRecord* bigfont = nullptr;

    /// An installed font has double-byte characters of its own.
    bool usesBigfont() const { return bigfont && !font->isOs(); }

    /// The shape units that make up the height of the text; never 0.
    double cellHeight() const;

    /// What brings a glyph of the main font to that height.
    double bigfontScale() const;
};

/// A reading position in the definition of a character.
struct Glyph {
    const FontRecord* font = nullptr;
    std::uint16_t code = 0;
    std::size_t position = 0;
};

/// A missing character becomes '?', or else a blank; nothing when the font has neither.
std::optional<Glyph> findGlyph(const TextFonts& fonts, TextChar character, CodePage codePage);

/// Fills `firstShapes` from the sorted index, so that the commonest numbers are found at once.
void indexFirstShapes(FontRecord& font);

/// 0 beyond the end of the font.
inline std::uint8_t nextGlyphByte(Glyph& glyph) {
    const VmBlob& data = glyph.font->data;
    return glyph.position < data.size() ? data[glyph.position++] : 0;
}

/// The code page of the text that is written in a font: that of the drawing, unless it is an
/// installed font with a double-byte character set.
CodePage textCodePage(const FontRecord& font, CodePage drawingCodePage);

std::uint16_t degreeCharCode(FontKinds kind);
std::uint16_t plusMinusCharCode(FontKinds kind);
std::uint16_t diameterCharCode(FontKinds kind);

}  // namespace vexal
