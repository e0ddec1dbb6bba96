// The pixels of an image, for a host that draws none itself: row by row, as runs along the visible
// pieces of the line at each row's upper edge.
#pragma once

#include "engine/line_context.h"
#include "entities/image/bmp_reader.h"

namespace vexal {

/// Sends them to the stream-record callback. The picture is stretched to the size of the image.
void renderImagePixels(const LineContext& line, const ImageBody& image, const BmpPicture& picture);

}  // namespace vexal
