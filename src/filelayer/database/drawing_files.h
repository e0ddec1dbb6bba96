// Opening, closing and saving drawings, in whichever formats have been installed.
#pragma once

#include "filelayer/database/drawing.h"

namespace vexal {

/// Reads the whole file, telling its format from its content. Null, with the error number set,
/// when it is no drawing that we can read.
std::unique_ptr<DrawingRecord> openDrawing(std::string_view path);

/// The drawing at `path`, opened once and kept in `host` until that is closed.
DrawingRecord* openXrefDrawing(DrawingRecord& host, std::string_view path);

/// Frees the drawing with its fonts, images and external references, as dropping the pointer does.
inline void closeDrawing(std::unique_ptr<DrawingRecord>& drawing) {
    drawing.reset();
}

struct DxfOptions {
    bool signedZero = false;  ///< a negative value that prints as zero keeps its minus sign
    int decimalPlaces = 6;
    bool writeZeroZ = true;  ///< the z of a point is written even when it is 0
    bool fullHeader = true;  ///< up to AC1009: also the variables that not every release knows
};

struct SaveOptions {
    FileFormat format = FileFormat::Dwg;
    FileVersion version = FileVersion::AC1015;
    DxfOptions dxf;
    /// Where the drawing had entities before it was rewritten for the version: a file that keeps
    /// none of them would be taken for a copy of it, so then none is written.
    bool mustKeepEntities = false;
};

/// Whether any entity lies in a space of the drawing. What blocks hold is seen only through an
/// entity in a space, and the members of a sequence belong to their parent.
bool hasEntityInSpaces(const DrawingRecord& drawing);

/// Turns the drawing into one of that version (see `prepareForVersion`) and writes it. When that
/// fails the error number is set, and a file that was at `path` is as it was.
bool saveDrawingAs(DrawingRecord& drawing, std::string_view path, const SaveOptions& options);

}  // namespace vexal
