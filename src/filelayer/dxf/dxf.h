// The DXF format, ASCII and binary, as the file layer plugs it in.
#pragma once

#include "filelayer/database/kit.h"

namespace vexal {

/// Lets `openDrawing` read DXF files and `saveDrawingAs` write them.
void installDxfReaderOps();

namespace dxf {

Error readDrawing(BufferedFile& file, DrawingRecord& drawing);
Error writeDrawing(const DrawingRecord& drawing, const SaveOptions& options, VmBlob& out);

}  // namespace dxf
}  // namespace vexal
