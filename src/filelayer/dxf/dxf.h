// The DXF format, ASCII and binary, as the file layer plugs it in.
#pragma once

namespace vexal {

/// Lets `openDrawing` read DXF files and `saveDrawingAs` write them.
void installDxfReaderOps();

}  // namespace vexal
