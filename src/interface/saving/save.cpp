/*
 * Loads a drawing, rewrites its entities for the wanted version and writes it as DXF or DWG. Both
 * exports go through `save` and differ only in format and options. The rewriting changes the
 * loaded drawing, so it must come after the check for entities and before the writing.
 */
#include "interface/saving/save.h"

#include "filelayer/database/drawing_files.h"
#include "interface/callbacks.h"
#include "interface/saving/older_kinds.h"

namespace vexal {

namespace {

bool save(std::string_view drawingPath, std::string_view outputPath, SaveOptions options) {
    // With the installed fonts, so that texts are measured as a picture shows them.
    const RenderReferences references;
    const auto drawing = references ? openDrawing(drawingPath) : nullptr;
    if (!drawing)
        return false;
    // Asked before the rewriting, which can replace or drop entities, so that it tells of the
    // drawing as it was opened.
    options.mustKeepEntities = hasEntityInSpaces(*drawing);
    // If the rewriting gives up, nothing is written.
    return rewriteForVersion(*drawing, options.version) &&
           saveDrawingAs(*drawing, outputPath, options);
}

}  // namespace

// Codes pass straight through and releases are mapped, 11 and 12 to the same version. Zero and
// negative numbers give AC1009; others, such as 9 or 15, give AC1015.
FileVersion versionFromArgument(int version) {
    if (version >= 1 && version <= static_cast<int>(FileVersion::AC1015))
        return static_cast<FileVersion>(version);
    switch (version) {
    case 10:
        return FileVersion::AC1006;
    case 11:
    case 12:
        return FileVersion::AC1009;
    case 13:
        return FileVersion::AC1012;
    case 14:
        return FileVersion::AC1014;
    default:
        return version <= 0 ? FileVersion::AC1009 : FileVersion::AC1015;
    }
}

bool saveDrawingAsDxf(std::string_view drawingPath, std::string_view outputPath,
                      FileVersion version) {
    constexpr DxfOptions OPTIONS{
        .signedZero = false, .decimalPlaces = 6, .writeZeroZ = true, .fullHeader = true};
    return save(drawingPath, outputPath, {FileFormat::AsciiDxf, version, OPTIONS});
}

bool saveDrawingAsDwg(std::string_view drawingPath, std::string_view outputPath,
                      FileVersion version) {
    return save(drawingPath, outputPath, {FileFormat::Dwg, version});
}

}  // namespace vexal
