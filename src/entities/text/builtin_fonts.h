// The two fonts that are always there. Drawings rarely travel with their own, so most text ends up
// in SIMPLEX; GDT holds the symbols of geometric tolerances.
#pragma once

#include "entities/text/font_record.h"

namespace vexal {

/// Reads both from the file layer's initialisation data. Until then they hold no shapes.
bool createBuiltinFonts();
void freeBuiltinFonts();

const FontRecord& builtinSimplexFont();
const FontRecord& builtinGdtFont();

}  // namespace vexal
