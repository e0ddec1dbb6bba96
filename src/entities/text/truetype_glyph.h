// The characters of installed fonts, whose outlines come from the host.
#pragma once

#include "entities/text/stroke_state.h"

namespace vexal {

/// Draws or measures one at the pen, and moves the pen past it.
void drawTrueTypeGlyph(TextStrokeState& state, const Glyph& glyph);

/// Fills closed loops as one area, so that a loop inside another is a hole.
void fillLoops(const LineContext& line, std::span<const Contour> loops);

}  // namespace vexal
