// The three forms of a compiled shape file: shape fonts, unifonts and big fonts.
//
// Each opens with a line of text that names its form, and holds an index and definitions. A
// definition is a name and shape bytes, both ending in 0; that of shape 0 gives the font's metrics.
#pragma once

#include "entities/text/font_record.h"

namespace vexal {

/// Nothing when the bytes are no font. What a damaged index points to is empty, or left out.
std::optional<FontRecord> readFontFile(VmBlob bytes);

/// The name that a definition begins with.
std::string_view shapeName(const FontRecord& font, const ShapeIndexEntry& entry);

}  // namespace vexal
