// How the characters of multiline text look at some point of it, and how format codes change that.
#pragma once

#include "entities/text/mtext_tokens.h"

namespace vexal {

enum class MtextAlignment : std::uint8_t { Bottom, Middle, Top };

struct MtextFormat {
    TextFonts fonts;
    std::string_view fontName;  ///< As a format code gave it; empty for the font of the style.
    double height = 1;
    double widthFactor = 1;
    double oblique = 0;
    double tracking = 1;
    LineFlags lineFlags;
    MtextAlignment alignment = MtextAlignment::Bottom;
    std::optional<Color> color;  ///< None for that of the entity; may be BYLAYER or BYBLOCK.

    GlyphPlacement placementAt(Point2d origin) const {
        const double glyphScale = height / fonts.cellHeight();
        return {withZ(origin, 0), {glyphScale * widthFactor, glyphScale}, oblique};
    }
};

/// The format in force, and those that closing braces will bring back.
class MtextFormatState {
public:
    MtextFormatState(DrawingRecord& drawing, const MtextFormat& initial)
        : drawing_(drawing), format_(initial) {}

    const MtextFormat& current() const { return format_; }
    void apply(const MtextToken& code);

private:
    static constexpr std::size_t MAX_GROUP_DEPTH = 8;

    void applyFont(std::string_view name);
    void applyGroup(MtextToken::Kind brace);
    void applyLineCode(MtextToken::Kind code);

    DrawingRecord& drawing_;
    MtextFormat format_;
    std::array<MtextFormat, MAX_GROUP_DEPTH> mtextFormatStack_;
    std::size_t depth_ = 0;
};

/// Strokes or measures one character, and moves the pen on as far as the tracking says.
void strokeMtextChar(TextStrokeState& state, TextChar character, const MtextFormat& format);

/// Measures one character on its own: puts the pen at the origin and empties the box, and then
/// does as `strokeMtextChar`. For a state that `TextStrokeState::forMeasuring` made, whose scale
/// and put-aside positions nobody looks at before the next character sets them afresh.
void measureMtextChar(TextStrokeState& state, TextChar character, const MtextFormat& format);

}  // namespace vexal
