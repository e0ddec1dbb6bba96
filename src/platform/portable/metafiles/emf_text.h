// Plays the records that write text, with the outlines of the nearest installed face.
#pragma once

#include "platform/portable/canvas.h"
#include "platform/portable/metafiles/emf_state.h"

namespace vexal::platform::emf {

/// From the record that creates a font, just after its object index.
LogicalFont readFont(Record& record);

class TextPlayer {
public:
    TextPlayer(Canvas& canvas, State& state) : canvas_(canvas), state_(state) {}

    /// False for a record of another kind.
    bool play(RecordType type, Record& record);

private:
    struct Run;

    Run readRun(Record& record, bool isUnicode) const;
    const Font* selectedFont();
    void write(Run run, const Font& font);
    void fillBox(const Box& box, const Affine& toPicture);
    void fillGlyph(const Glyph& glyph, const Affine& toPicture);

    Canvas& canvas_;
    State& state_;
    /// The font last written with, at one size for all heights.
    std::optional<FontDescription> description_;
    std::unique_ptr<Font> font_;
};

}  // namespace vexal::platform::emf
