// A host knows the layers and linetypes of an external reference as "block|name", and may have its
// own idea of how they look.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal {

struct XrefRequest;

struct XrefTables {
    Table<LayerRecord> layers;
    Table<LinetypeRecord> linetypes;
};

inline XrefTables snapshotXrefTables(const DrawingRecord& xref) {
    return {xref.layers, xref.linetypes};
}

inline void restoreXrefTables(DrawingRecord& xref, XrefTables&& tables) {
    xref.layers = std::move(tables.layers);
    xref.linetypes = std::move(tables.linetypes);
}

/// Gives the records the names and the looks that they have in `host`.
void mergeXrefTables(DrawingRecord& xref, DrawingRecord& host, const XrefRequest& request);

}  // namespace vexal
