// The DWG format as the file layer plugs it in. It is really two formats: up to AC1009 files are
// tables of byte-aligned records, from AC1012 on they are bit-coded objects found through a map.
#pragma once

namespace vexal {

/// Lets `openDrawing` read DWG files and `saveDrawingAs` write them.
void installDwgReaderOps();

}  // namespace vexal
