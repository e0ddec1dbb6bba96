// Writes a picture as a BMP file, its pixels as they lie in memory.
#pragma once

#include "platform/bitmap.h"

#include <string_view>

namespace vexal {

/// A file that could be written only in part is left as it is.
bool saveBitmapFile(const platform::DibView& picture, std::string_view path);

}  // namespace vexal
