// Writes a drawing out again, as DXF or DWG of the version that the host asks for.
#pragma once

#include "filelayer/database/version.h"

namespace vexal {

/// Hosts name a version by its code, 1 to 7, or by the release that wrote it, 10 to 14.
FileVersion versionFromArgument(int version);

bool saveDrawingAsDxf(std::string_view drawingPath, std::string_view outputPath,
                      FileVersion version);
bool saveDrawingAsDwg(std::string_view drawingPath, std::string_view outputPath,
                      FileVersion version);

}  // namespace vexal
