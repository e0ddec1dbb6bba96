/*
 * Strokes a string character by character, or measures it by the same loop, so that a measured box
 * follows the glyphs as they would be drawn. glyphPlacement gives the scale for both; the version
 * of measureText that takes font names loads the fonts first.
 */
#include "entities/text/text_strokes.h"

#include "entities/text/builtin_fonts.h"
#include "entities/text/font_manager.h"
#include "entities/text/shape_interpreter.h"
#include "entities/text/text_chars.h"

namespace vexal {

bool strokeTextString(TextStrokeState& state, std::string_view text) {
    // Kept for the whole string, so an underline lasts until the next "%%u" or the end.
    LineFlags lineFlags;
    for (;;) {
        const TextChar character = nextTextChar(text, state.fonts, *state.drawing, lineFlags);
        if (character.code == 0)
            return true;
        if (!strokeCharacter(state, character, lineFlags))
            return false;
    }
}

GlyphPlacement glyphPlacement(const TextParams& params, const TextFonts& fonts) {
    // Height 5 in a cell of 10 gives 0.5; with width factor 0.8 and Backward the scale is -0.4
    // across and 0.5 up.
    const double scale = params.height / fonts.cellHeight();
    const double across = scale * mirrorSign(params, TextGeneration::Backward);
    const double up = scale * mirrorSign(params, TextGeneration::UpsideDown);
    return {.scale = {across * params.widthFactor, up}, .oblique = params.oblique};
}

TextMeasure measureText(const DrawingRecord& drawing, std::string_view text,
                        const TextParams& params, bool vertical, const TextFonts& fonts) {
    auto state = TextStrokeState::forMeasuring(drawing, fonts, vertical,
                                               glyphPlacement(params, fonts).matrix());
    state.measureAdvance = params.horizontal == HorizontalJustification::Fit;
    strokeTextString(state, text);
    // The descender is scaled by the main font's cell alone, without the big font: 2 below in a
    // cell of 10 gives -1 at height 5.
    return {state.box, -fonts.font->below * params.height / TextFonts{fonts.font}.cellHeight()};
}

std::optional<TextMeasure> measureText(DrawingRecord& drawing, std::string_view text,
                                       const TextParams& params, bool vertical,
                                       const FontNames& names) {
    const bool withBigfont = !names.bigFontFile.empty();
    const TextFonts fonts{loadFont(drawing, names.fontFile, mainFontKinds(withBigfont),
                                   names.useDefaultFont ? &builtinSimplexFont() : nullptr),
                          loadFont(drawing, names.bigFontFile, FONT_BIGFONT, nullptr)};
    // A missing big font is an error only if one was named.
    if (!fonts.font || (withBigfont && !fonts.bigfont)) {
        setErrorNumber(fonts.font ? Error::CannotOpenBigfont : Error::CannotOpenFont);
        return std::nullopt;
    }
    return measureText(drawing, text, params, vertical, fonts);
}

}  // namespace vexal
