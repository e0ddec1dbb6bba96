/*
 * Keeps the format that is in force while format codes are applied, and strokes or measures single
 * characters with it. Codes edit one current format; an opening brace saves a copy of it and a
 * closing brace brings the last copy back. Measuring is stroking from the origin, with the
 * resulting box and pen kept in the font for the next equal character. A kept result also repeats
 * its cost in work, so the budget runs down alike whether a character is measured or recalled.
 */
#include "entities/text/mtext_format.h"

#include "entities/text/builtin_fonts.h"
#include "entities/text/font_manager.h"
#include "entities/text/shape_interpreter.h"

#include <bit>
#include <cstring>

namespace vexal {

using Kind = MtextToken::Kind;

void MtextFormatState::apply(const MtextToken& code) {
    switch (code.kind) {
    case Kind::Font:
        return applyFont(code.text);
    case Kind::OpenGroup:
    case Kind::CloseGroup:
        return applyGroup(code.kind);
    case Kind::Height:
        // A height of 0 is ignored. With 2.5 in force, a relative 2 gives 5 and an absolute 2
        // gives 2.
        if (code.value != 0)
            format_.height = code.relative ? format_.height * code.value : code.value;
        return;
    case Kind::Tracking:
        format_.tracking = code.value;
        return;
    case Kind::Oblique:
        format_.oblique = toRadians(code.value);
        return;
    case Kind::Width:
        format_.widthFactor = code.value;
        return;
    case Kind::Alignment:
        // Clamped to 0 to 255 before the cast; a value above 2 matches no enumerator and is laid
        // out as Bottom.
        format_.alignment = static_cast<MtextAlignment>(saturate<std::uint8_t>(code.value));
        return;
    case Kind::TextColor:
        // A number above COLOR_BY_LAYER leaves the colour in force as it was.
        if (const auto color = saturate<Color>(code.value); color <= COLOR_BY_LAYER)
            format_.color = color;
        return;
    default:
        return applyLineCode(code.kind);
    }
}

void MtextFormatState::applyFont(std::string_view name) {
    const FontKinds accepted = mainFontKinds(format_.fonts.bigfont != nullptr);
    format_.fonts.font = loadFont(drawing_, name, accepted, &builtinSimplexFont());
    // Keeps a view and not a copy, so the text that holds the name has to outlive this format and
    // its copies on the stack and in runs.
    format_.fontName = name;
}

void MtextFormatState::applyGroup(Kind brace) {
    // `depth_` counts the saved formats and is the next free place. With eight saved, a further
    // opening brace saves nothing; with none saved, a closing brace changes nothing.
    if (brace == Kind::OpenGroup && depth_ < MAX_GROUP_DEPTH)
        mtextFormatStack_[depth_++] = format_;
    else if (brace == Kind::CloseGroup && depth_ > 0)
        format_ = mtextFormatStack_[--depth_];
}

void MtextFormatState::applyLineCode(Kind code) {
    if (code == Kind::OverlineOn || code == Kind::OverlineOff)
        format_.lineFlags.set(LineFlag::Overline, code == Kind::OverlineOn);
    else if (code == Kind::UnderlineOn || code == Kind::UnderlineOff)
        format_.lineFlags.set(LineFlag::Underline, code == Kind::UnderlineOn);
}

namespace {

/// The slots that a font keeps measured characters in; a character's code chooses its slot.
constexpr std::size_t MEASURED_CHAR_SLOTS = 128;

/// Bit for bit, so that a character is taken again only where measuring it could give nothing else.
bool sameKey(const MeasuredCharKey& a, const MeasuredCharKey& b) {
    // Comparing bits tells 0.0 from -0.0, which costs at most another measurement.
    return a.character == b.character && a.codePage == b.codePage && a.vertical == b.vertical &&
           a.lineFlags == b.lineFlags &&
           std::bit_cast<std::uint64_t>(a.tracking) == std::bit_cast<std::uint64_t>(b.tracking) &&
           std::memcmp(&a.boxMatrix, &b.boxMatrix, sizeof(Matrix4)) == 0;
}

}  // namespace

void measureMtextChar(TextStrokeState& state, TextChar character, const MtextFormat& format) {
    state.pen = {};
    state.box = {};
    // The glyphs of one font with no big font, measured from the origin through a matrix, give
    // the same each time, and a text has the same few again and again.
    const FontRecord& font = *state.fonts.font;
    // The key has no field for a big font or for `measureAdvance`, so such states must bypass the
    // kept results; a state that draws must really send its strokes.
    if (state.drawFlag() || state.fonts.bigfont || font.isOs() || state.measureAdvance)
        return strokeMtextChar(state, character, format);
    if (font.measuredChars.empty())
        font.measuredChars.resize(MEASURED_CHAR_SLOTS);
    // Codes 128 apart share a slot: 200 and 72 both use slot 72. The whole key is compared before
    // use, so a clash only means measuring again and overwriting.
    MeasuredChar& measured = font.measuredChars[character.code % MEASURED_CHAR_SLOTS];
    const MeasuredCharKey key{.character = character,
                              .codePage = state.codePage(),
                              .vertical = state.vertical,
                              .lineFlags = format.lineFlags,
                              .tracking = format.tracking,
                              .boxMatrix = state.boxMatrix};
    if (measured.filled && sameKey(measured.key, key)) {
        spendWork(measured.work);
        state.workSpent += measured.work;
        state.pen = measured.pen;
        state.box = measured.box;
        return;
    }
    // The state's count runs on from character to character, so only the difference belongs to
    // this one.
    const std::uint64_t before = state.workSpent;
    strokeMtextChar(state, character, format);
    measured = {.filled = true,
                .key = key,
                .box = state.box,
                .pen = state.pen,
                .work = state.workSpent - before};
}

void strokeMtextChar(TextStrokeState& state, TextChar character, const MtextFormat& format) {
    // A line may break anywhere, so no glyph can hand anything on to the next.
    state.scale = {1, 1};
    state.shapeStack = {};
    const double start = state.pen.x;
    strokeCharacter(state, character, format.lineFlags);
    // Stretches the advance just made, in x alone: from 0 to 10 with a tracking of 1.5 adds 5 and
    // ends at 15, while a tracking of 1 adds nothing.
    state.pen.x += (state.pen.x - start) * (format.tracking - 1);
}

}  // namespace vexal
