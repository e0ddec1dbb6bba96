// Writing AC1002 to AC1009. The reader has been held against files of other programs, so what it
// finds in ours tells whether they are right.
#include "filelayer/database/finish.h"
#include "filelayer/dwg/bytecoded/container.h"
#include "filelayer/dwg/dwg_test.h"
#include "filelayer/dwg/every_kind.h"

namespace vexal::test {
namespace {

using namespace dwg::bytecoded;
using enum FileVersion;

/// These files know an anonymous block by its position alone.
void numberAnonymousBlocks(DrawingRecord& drawing) {
    // The two spaces take no number, and the count starts at 0. If "*D8" is the third of the
    // counted blocks, it becomes "*D2", as only the first two characters are kept.
    int position = 0;
    for (BlockHeader& block : drawing.blocks) {
        if (block.flags.has(BlockFlag::Anonymous))
            block.name = block.name.substr(0, 2) + std::to_string(position);
        position +=
            block.handle != drawing.modelSpaceBlock && block.handle != drawing.paperSpaceBlock;
    }
    // The names were changed in the records directly, so the table's lookup has to be rebuilt.
    drawing.blocks.reindex();
}

class ByteCodedWriter : public DwgTest, public testing::WithParamInterface<FileVersion> {
protected:
    /// What later versions brought.
    static Leeway leeway() {
        // The conditions add up, so an older version is allowed everything that a newer one is.
        // AC1004 gets the first three groups but not "surfaceType".
        Leeway allowed{.ignored = {"lineweight", "plotStyle", "linetypeScale", "invisible",
                                   "DIMENSION.flags", "DIMENSION.measurement", "VIEWPORT.flags"}};
        if (GetParam() < AC1009)
            allowed.ignored.insert({"xrefPath", "vertical", "alignmentPoint"});
        if (GetParam() < AC1006)
            allowed.ignored.insert({"extrusion", "invisibleEdges", "POINT.angle", "firstPoint",
                                    "secondPoint", "TEXT.text"});
        if (GetParam() < AC1004)
            allowed.ignored.insert("surfaceType");
        if (GetParam() < AC1003)
            allowed.ignored.insert("LINE.end");
        return allowed;
    }

    // The drawing is changed on the way, so callers can't go on using it as it was.
    void expectRoundTrip(DrawingRecord& drawing) const {
        const bool isOwnKind = drawing.version == GetParam() && drawing.format == FileFormat::Dwg;
        // A drawing read from a DWG file of the same version must come back without any leeway,
        // and only then are its records compared as well.
        const Leeway allowed = isOwnKind ? Leeway{} : leeway();
        const std::string file = save(drawing, GetParam());
        ASSERT_EQ(file.substr(0, 6), versionName(GetParam()));
        const auto reopened = open(file);
        ASSERT_TRUE(reopened);
        EXPECT_FALSE(reopened->incomplete);

        // Renaming waits until the file is written, so that the writer works from the names the
        // drawing really had.
        numberAnonymousBlocks(drawing);
        finishDrawing(drawing);
        EXPECT_EQ(lines(entityDifferences(drawing, *reopened, allowed)), "");
        if (isOwnKind) {
            EXPECT_EQ(lines(recordDifferences(drawing, *reopened)), "");
        }

        // The file is opened again for the second save because saving takes a drawing it may
        // change, and `reopened` is still needed for the comparison. A tolerance of 0 shows values
        // that drift from one save to the next.
        const auto savedTwice = open(save(*open(file), GetParam()));
        EXPECT_EQ(lines(entityDifferences(*reopened, *savedTwice, {.tolerance = 0})), "");
    }
};

TEST_P(ByteCodedWriter, KeepsEveryKindOfEntityThatTheVersionHas) {
    // Only an entity keeps its handle here, so extended data can lead to nothing else.
    const auto drawing = drawingOfEveryKind();
    EntityHeader& line = spaceBlock(*drawing, Space::Model).entities[1].header;
    // The line must already have an item with this code, as the result of the search is used
    // unchecked.
    std::ranges::find(line.editXdata(), XDATA_HANDLE, &XdataItem::code)->value = line.handle;
    expectRoundTrip(*drawing);
}

TEST_P(ByteCodedWriter, KeepsTheSamples) {
    SKIP_WITHOUT_SAMPLES();
    std::vector<std::string> paths = samplesIn("dxf", ".dxf");
    for (const std::string& path : samples(AC1002, AC1009))
        paths.push_back(path);
    // Each sample is written in the version under test, whatever version it came from.
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const auto drawing = openDrawing(path);
        ASSERT_TRUE(drawing);
        expectRoundTrip(*drawing);
    }
}

TEST_P(ByteCodedWriter, GivesRecordsTheSizesOfTheVersion) {
    // One row for each version from AC1002 to AC1009, with the tables in the order of
    // `sections.tables`. A 0 stands for a table that the version doesn't have.
    const std::vector<std::size_t> sizes[] = {{37, 37, 194, 187, 91, 0, 0, 0, 0, 0},
                                              {38, 38, 194, 188, 92, 0, 0, 0, 0, 0},
                                              {37, 37, 194, 187, 91, 0, 0, 0, 0, 0},
                                              {37, 37, 194, 187, 149, 105, 249, 0, 0, 0},
                                              {45, 41, 198, 191, 153, 109, 253, 37, 324, 43}};
    const std::string file = save(*createDrawing(), GetParam());
    const Sections sections = readContainer(asBytes(file), GetParam()).value();
    std::vector<std::size_t> found;
    for (const TableSection& table : sections.tables)
        found.push_back(table.recordSize);
    // The version's numeric value picks the row, so the rows must follow the order of the
    // enumerators.
    EXPECT_EQ(found, sizes[static_cast<std::size_t>(GetParam())]);
}

TEST_P(ByteCodedWriter, KeepsLettersWhetherOrNotItCanNameTheirCodePage) {
    const auto drawing = createDrawing();
    appendEntity(*drawing, drawing->modelSpaceBlock,
                 makeEntity(EntityKind::Text, TextBody{.text = "caf\xE9 \x80"}));
    const auto reopened = open(save(*drawing, GetParam()));
    const EntityList& entities = *getBlockEntityList(*reopened, reopened->modelSpaceBlock);
    const bool named = GetParam() >= AC1006;
    EXPECT_EQ(reopened->header.dwgcodepage, named ? CodePage::Ansi1252 : CodePage::Dos437);
    // Without a named code page the text is turned into code page 437. There the accented e is
    // 0x82 instead of 0xE9, while the euro sign, 0x80 in code page 1252, has no place and is
    // written as an escape.
    EXPECT_EQ(entities[1].as<TextBody>()->text, named ? "caf\xE9 \x80" : "caf\x82 \\U+20AC");
}

TEST_P(ByteCodedWriter, StoresHandlesWhenExtendedDataOrTheSourceAsksForThem) {
    constexpr Handle OWN{0x12345};
    for (const bool isLinked : {false, true}) {
        const auto drawing = createDrawing();
        Entity point = makeEntity(EntityKind::Point);
        point.header.handle = OWN;
        // The extended data points at the entity that carries it, which gives the writer a reason
        // to keep the handle.
        if (isLinked)
            point.header.editXdata() = {{XDATA_APPLICATION, drawing->acadApplication},
                                        {XDATA_HANDLE, OWN}};
        appendEntity(*drawing, drawing->modelSpaceBlock, std::move(point));
        // The drawing passes through an AC1009 file first, so the second save starts from a
        // drawing that was itself read from DWG.
        const auto reopened = open(save(*open(save(*drawing, AC1009)), GetParam()));
        EXPECT_EQ(lookupHandle(*reopened, OWN) != nullptr, isLinked && GetParam() >= AC1006);
    }
}

TEST_P(ByteCodedWriter, FailsRatherThanChangeAnEntity) {
    for (const bool isTooLong : {true, false}) {
        const auto drawing = createDrawing();
        // With its 8 leading bytes, a text of 65530 characters needs at least 65538, more than the
        // 16-bit record length can state.
        TextBody text{.text = std::string(isTooLong ? 65530 : 1, 't')};
        // The loop runs only for the short text, which ends up with the last of 256 added styles,
        // beyond what its record can refer to.
        for (int i = 0; i < 256 && !isTooLong; ++i)
            text.style = addRecord(*drawing, drawing->textStyles, {});
        appendEntity(*drawing, drawing->modelSpaceBlock, makeEntity(EntityKind::Text, text));
        EXPECT_EQ(save(*drawing, GetParam()), "");
        EXPECT_EQ(getErrorNumber(), Error::WriteFailed);
    }
}

// Each test runs once for each version and bears the version's name, which must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Versions, ByteCodedWriter,
                         testing::Values(AC1002, AC1003, AC1004, AC1006, AC1009),
                         [](const auto& test) { return std::string(versionName(test.param)); });

}  // namespace
}  // namespace vexal::test
