/*
 * Plugs the DXF reader and writer into the shared kit.
 */
#include "filelayer/dxf/dxf.h"

#include "filelayer/dxf/group_reader.h"

namespace vexal {

void installDxfReaderOps() {
    kit().dxfReader = {dxf::looksLikeDxf, dxf::readDrawing};
    kit().dxfWriter = dxf::writeDrawing;
}

}  // namespace vexal
