// A whole string of single-line text, stroked or measured.
#pragma once

#include "entities/text/stroke_state.h"

namespace vexal {

/// False when a character has no glyph, which ends the string.
bool strokeTextString(TextStrokeState& state, std::string_view text);

inline double mirrorSign(const TextParams& params, TextGeneration flip) {
    return params.generation.has(flip) ? -1 : 1;
}

/// Size, slant and mirroring, for a text that starts at the origin and is not turned.
GlyphPlacement glyphPlacement(const TextParams& params, const TextFonts& fonts);

struct TextMeasure {
    TextBox box;           ///< Round the strokes, as `glyphPlacement` puts them.
    double descender = 0;  ///< How deep the font reaches; not positive.
};

TextMeasure measureText(const DrawingRecord& drawing, std::string_view text,
                        const TextParams& params, bool vertical, const TextFonts& fonts);

struct FontNames {
    std::string_view fontFile, bigFontFile;
    bool useDefaultFont = false;  ///< SIMPLEX stands in for a missing main font.
};

/// Nothing, with the error number set, when one of the fonts cannot be opened.
std::optional<TextMeasure> measureText(DrawingRecord& drawing, std::string_view text,
                                       const TextParams& params, bool vertical,
                                       const FontNames& names);

}  // namespace vexal
