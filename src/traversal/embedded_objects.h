// Entities whose data only a callback understands: OLE objects and solid models.
#pragma once

#include "engine/fills.h"

namespace vexal {

/// Has the host make a picture of the object, and hands that back with its place on the device.
void drawOleFrame(const LineContext& line, const Ole2FrameBody& frame);

/// The corners run round the picture from its upper left.
void drawPictureQuad(const LineContext& line, const std::array<Point3d, 4>& corners,
                     ByteSpan picture);

/// What the `acisBodyDrawer` answers; 0 without one.
int drawAcisEntity(const LineContext& line, ByteSpan satData);

}  // namespace vexal
