// The byte code that shape fonts describe their characters in: moves of a pen, lines and arcs.
#pragma once

#include "entities/text/stroke_state.h"

namespace vexal {

/// Strokes one character, with the lines above and below it, and leaves the pen where it ends.
void interpretShape(TextStrokeState& state, const Glyph& glyph, LineFlags lineFlags = {});

/// Finds a character in the state's fonts and strokes it; false when they have nothing for it.
bool strokeCharacter(TextStrokeState& state, TextChar character, LineFlags lineFlags);

}  // namespace vexal
