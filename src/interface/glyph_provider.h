// Gives the font manager and the text drawers the faces that are installed on this machine.
//
// A face is scaled so that its capital A is 1000 units high, which is how a drawing measures text.
#pragma once

#include "engine/host_records.h"
#include "platform/fonts.h"

namespace vexal {

/// Both forget every face. The system's fonts are not touched until one is asked for.
void initGlyphProvider();
void termGlyphProvider();

/// Puts the full name of the best installed face into the request, or empties both its names.
void resolveTrueTypeFace(TrueTypeFontRequest& request, void* user);

/// Always 0; a character that cannot be had is empty. A face that was never resolved is stood in
/// for by the one last used.
int traceGlyphOutline(std::uint16_t code, Point2d pen, const TrueTypeFontRequest& request,
                      GlyphOutline& outline, void* user);

/// Each curve becomes the line through the middles of its two control legs.
GlyphOutline convertGlyphOutline(const platform::Glyph& glyph, Point2d pen);

}  // namespace vexal
