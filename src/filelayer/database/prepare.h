// The first step of saving, shared by all formats: a writer gets a drawing that holds all that a
// file of its version needs, and nothing that it cannot store.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal {

/// Whether files of `version` have entities of this kind.
bool versionHasEntity(FileVersion version, const Entity& entity);

/// Makes `drawing` one of that format and version. Afterwards
///  - entities, records and objects that the version lacks are gone, and no reference dangles;
///  - names are legal and distinct, and anonymous blocks are numbered;
///  - the standard styles, the active viewport and, from AC1012 on, the standard dictionaries
///  exist,
///    in AC1015 with a layout for every space; every object has its owner;
///  - before AC1015 each viewport has its view as extended data too; `viewportHeaders` lists the
///    viewports of the paper space; the header's view variables follow the active viewport;
///  - `header.handseed` is above every handle, those of the tables' `control` included.
void prepareForVersion(DrawingRecord& drawing, FileFormat format, FileVersion version);

/// The classes that a file of the prepared drawing declares. DWG numbers them in order from 500.
std::vector<ClassRecord> classesToDeclare(const DrawingRecord& drawing);

}  // namespace vexal
