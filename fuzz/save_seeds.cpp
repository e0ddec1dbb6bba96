// The part of making seeds that takes the library.
//
//     vexal-fuzz-save FOLDER                              the tests' drawing and solids
//     vexal-fuzz-save FOLDER dwg|dxf|binary VERSION FILE...   those drawings in another form
#include "filelayer/database/drawing_files.h"
#include "filelayer/dwg/every_kind.h"
#include "interface/application.h"
#include "interface/saving/older_kinds.h"
#include "platform/files.h"
#include "solids/sat_builder.h"

namespace vexal::fuzz {
namespace {

// Writes 1.sat to 12.sat, then the drawing. A failed write does not stop the other solids, but the
// drawing is saved only if all of them were.
bool saveOwnWork(std::string_view folder) {
    using namespace test::shapes;
    int count = 0;
    bool saved = true;
    for (const test::SatBuilder& solid :
         {polygon({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}), frustum(2, 1), frustum(1, 0), halfCylinder(),
          slantedCylinder(), sphere(2), hemisphere(-2), torus(3, 1), torus(1, 3), quarterTorus(),
          saddle(), barrel()})
        saved &= platform::writeFile(platform::joinPath(folder, std::to_string(++count) + ".sat"),
                                     asBytes(solid.text()));
    return saved &&
           saveDrawingAs(*test::drawingOfEveryKind(), platform::joinPath(folder, "every-kind.dxf"),
                         {FileFormat::AsciiDxf});
}

/// Drawings that do not open or cannot be saved are passed over.
bool saveCopies(std::string_view folder, std::string_view form, std::string_view versionName,
                std::span<char*> paths) {
    // Checked before any drawing is opened, so an unknown version writes nothing and is the one
    // thing that makes this function fail.
    const auto version = versionFromName(versionName);
    if (!version)
        return false;
    const FileFormat format = form == "dwg"   ? FileFormat::Dwg
                              : form == "dxf" ? FileFormat::AsciiDxf
                                              : FileFormat::BinaryDxf;
    // Version and form are part of the name, so copies of one drawing in several forms can share a
    // folder.
    const std::string suffix = "." + std::string(versionName) + "." + std::string(form);
    // Each drawing is opened afresh, then rewritten for the version, and saved only if that
    // worked. The result of the save is not looked at.
    for (const char* path : paths)
        if (const auto drawing = openDrawing(path);
            drawing && rewriteForVersion(*drawing, *version))
            saveDrawingAs(*drawing, platform::joinPath(folder, platform::fileNameOf(path)) + suffix,
                          {format, *version});
    return true;
}

}  // namespace
}  // namespace vexal::fuzz

int main(int argc, char** argv) {
    using namespace vexal::fuzz;
    // Both are held to the end of main, so that they span all the opening and saving below. They
    // are released in the reverse order.
    const vexal::KitReference fileLayer;
    const vexal::DrawingModuleReference drawers;
    // One argument means the tests' own work. The count is tested before the range is built, since
    // argv + 4 would otherwise lie past the end. With a form and a known version but no files,
    // nothing is written and the run succeeds.
    const bool done =
        argc == 2 ? saveOwnWork(argv[1])
                  : argc > 3 && saveCopies(argv[1], argv[2], argv[3], {argv + 4, argv + argc});
    return done ? EXIT_SUCCESS : EXIT_FAILURE;
}
