// Small DXF files for tests, written as "code value|code value|...".
#pragma once

#include "filelayer/database/drawing_files.h"
#include "filelayer/dxf/dxf.h"
#include "support/files.h"

#include <gmock/gmock.h>

namespace vexal::test {

// Only the first space of a group parts the code from its value, so later spaces stay in the
// value: "2 a b|" becomes the lines "2" and "a b".
inline std::string dxfLines(std::string_view groups) {
    std::string lines;
    bool inCode = true;
    for (const char c : groups) {
        const bool ends = c == '|' || (inCode && c == ' ');
        lines += ends ? '\n' : c;
        inCode = ends ? c == '|' : inCode;
    }
    return lines;
}

// The groups must be empty or end in '|', because the closing ENDSEC is appended straight after
// them.
inline std::string section(const std::string& name, const std::string& groups) {
    return "0 SECTION|2 " + name + '|' + groups + "0 ENDSEC|";
}

inline std::string headerOf(const std::string& version, const std::string& variables = {}) {
    return section("HEADER", "9 $ACADVER|1 " + version + '|' + variables);
}

/// The entities of a block, without its BLOCK and ENDBLK.
inline std::vector<Entity> contentsOf(const DrawingRecord& drawing, Handle block) {
    const EntityList& list = *getBlockEntityList(drawing, block);
    // Drops the first and last entity, so the list must hold at least those two.
    return {list.begin() + 1, list.end() - 1};
}

inline std::vector<Entity> modelOf(const DrawingRecord& drawing) {
    return contentsOf(drawing, drawing.modelSpaceBlock);
}

inline std::vector<EntityKind> kindsOf(const std::vector<Entity>& entities) {
    std::vector<EntityKind> kinds;
    for (const Entity& entity : entities)
        kinds.push_back(entity.header.kind);
    return kinds;
}

class DxfTest : public testing::Test {
protected:
    DxfTest() { installDxfReaderOps(); }
    ~DxfTest() override { kit() = saved_; }

    std::unique_ptr<DrawingRecord> openBytes(std::string_view bytes) const {
        return openDrawing(folder.write("in.dxf", bytes));
    }

    // Throws with the current error text where openBytes would give null, so callers may
    // dereference the result at once.
    std::unique_ptr<DrawingRecord> open(const std::string& sections) const {
        auto drawing = openBytes(dxfLines(sections + "0 EOF|"));
        if (!drawing)
            throw std::runtime_error(std::string(getErrorText(getErrorNumber())));
        return drawing;
    }

    TempFolder folder;

private:
    // Copied before the constructor body installs the reader, so the destructor puts back the
    // state from before the test, along with any hook the test replaced itself.
    KitState saved_ = kit();
};

}  // namespace vexal::test
