// The fixture of the DWG tests: a file layer that reads both formats, and a folder to write into.
#pragma once

#include "filelayer/database/drawing_files.h"
#include "filelayer/database/kit.h"
#include "filelayer/dwg/dwg.h"
#include "filelayer/dxf/dxf.h"
#include "support/drawing_comparison.h"
#include "support/files.h"

#include <gmock/gmock.h>

namespace vexal::test {

class DwgTest : public testing::Test {
protected:
    DwgTest() {
        installDwgReaderOps();
        installDxfReaderOps();
    }
    ~DwgTest() override { termKit(); }

    std::unique_ptr<DrawingRecord> open(std::string_view content) const {
        return openDrawing(folder_.write("opened", content));
    }

    /// The file's content; empty when saving fails.
    std::string save(DrawingRecord& drawing, FileVersion version) const {
        const std::string path = folder_.path("saved");
        return saveDrawingAs(drawing, path, {FileFormat::Dwg, version}) ? readFile(path) : "";
    }

    /// The sample DWG files of the versions from `first` to `last`.
    static std::vector<std::string> samples(FileVersion first, FileVersion last) {
        std::vector<std::string> paths = samplesIn("dwg", ".dwg");
        std::erase_if(paths, [&](const std::string& path) {
            const auto version = versionFromName(readFile(path).substr(0, 6));
            return !version || *version < first || *version > last;
        });
        return paths;
    }

private:
    TempFolder folder_;
};

/// A failure shows the differences one to a line.
inline std::string lines(const std::vector<std::string>& differences) {
    std::string text;
    for (const std::string& difference : differences)
        text += difference + '\n';
    return text;
}

}  // namespace vexal::test
