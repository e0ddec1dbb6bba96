// From the name of a font to the font. Each drawing keeps what it has loaded, and what it has
// looked for in vain, until it is closed.
#pragma once

#include "entities/text/font_record.h"

namespace vexal {

struct DrawingRecord;
struct TextStyleRecord;

inline constexpr FontKinds SHAPE_FONTS{FONT_PC_CODEPAGE, FONT_SHAPES_10, FONT_SHAPES_11,
                                       FONT_UNIFONT};
inline constexpr FontKinds MAIN_FONTS = SHAPE_FONTS | FONT_OS;

/// Only a shape font goes with a big font.
constexpr FontKinds mainFontKinds(bool withBigfont) {
    return withBigfont ? SHAPE_FONTS : MAIN_FONTS;
}

/// How a text style names an installed font, beside the name of its file.
struct FontFace {
    std::string_view name;
    std::int32_t style = TrueTypeFontRequest::ANY_STYLE;
};

FontFace faceOf(const TextStyleRecord& style);

/// `name` is that of a file, or of a face with options ("Arial|b1|i0"). A font that is missing, or
/// is of none of the `accepted` kinds, gives `defaultFont`.
const FontRecord* loadFont(DrawingRecord& drawing, std::string_view name, FontKinds accepted,
                           const FontRecord* defaultFont, FontFace face = {});

/// SIMPLEX stands in for a missing main font, and nothing for a missing big font.
TextFonts loadStyleFonts(DrawingRecord& drawing, const TextStyleRecord& style);

void freeAllFonts(DrawingRecord& drawing);

}  // namespace vexal
