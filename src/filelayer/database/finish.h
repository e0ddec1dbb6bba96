// The last step of reading, shared by all formats: whatever a file left out or got wrong, the
// drawing afterwards is one that the engine can trust.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal {

/// For a reader that must refer to something whose file gave it no handle. `finishDrawing` puts a
/// real one in its place, in every reference too.
Handle provisionalHandle(DrawingRecord& drawing);
bool isProvisional(Handle handle);

/// Says that a provisional handle, given to something referred to before it was met, means
/// `actual`.
void resolveProvisional(DrawingRecord& drawing, Handle provisional, Handle actual);

/// Adds a linetype that a reader has met; BYLAYER and BYBLOCK go beside the table.
void addLinetype(DrawingRecord& drawing, LinetypeRecord linetype);

/// The block of model space or of the active paper space, made if the drawing has none yet.
BlockHeader& spaceBlock(DrawingRecord& drawing, Space space);

/// A reader only has to put what it finds into the tables, the objects and the blocks' lists. Here
///  - whatever has no handle, a provisional one or a repeated one gets its own;
///  - the standard records, the two spaces and the root dictionary are supplied and put in order;
///  - every list gets its BLOCK, ENDBLK and SEQENDs, and loses stray vertices and attributes;
///  - entities with a number that is not finite are dropped, and such numbers elsewhere become 0;
///  - a layer, linetype or text style that is none or unknown becomes the default one;
///  - what follows from other data is set: class numbers and object types, the paper-space and
///    extrusion flags, `attributesFollow`, the z of 2-D vertices, weights, the links between blocks
///    and layouts, the view of a viewport that has it as extended data, "*Active" from the header.
/// It may be run again after entities and blocks have been added or replaced in bulk.
void finishDrawing(DrawingRecord& drawing);

}  // namespace vexal
