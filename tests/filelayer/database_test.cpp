// The database's containers and the file layer's small services.
#include "filelayer/database/buffered_file.h"
#include "filelayer/database/carets.h"
#include "filelayer/database/find_file.h"
#include "filelayer/dxf_text.h"
#include "filelayer/initdata/init_file.h"
#include "filelayer/initdata/sections.h"

#include <cstdlib>
#include <filesystem>

namespace vexal::test {
namespace {

using testing::ElementsAre;
using Kind = EntityKind;
using Database = DxfTest;

TEST(HandleMap, FindsRunsAndScatteredHandles) {
    // The steps give a dense run of keys (1, 2, 3, ...), keys 32 apart and keys 2^40 apart. Even
    // the largest key asked for, 5001 * 2^40, fits in 64 bits, so the products cannot wrap into
    // duplicates.
    for (const std::uint64_t step : {1ULL, 32ULL, 1ULL << 40}) {
        HandleMap<std::uint64_t> map;
        for (std::uint64_t i = 1; i <= 5000; ++i)
            ASSERT_TRUE(map.insert(Handle(i * step), i));
        // Inserting under a used handle and inserting under the null handle must both return
        // false. The rejected value 0 must not overwrite the stored 1 either, which the next loop
        // would notice at i = 1.
        EXPECT_FALSE(map.insert(Handle(step), 0) || map.insert({}, 0));
        for (std::uint64_t i = 1; i <= 5000; ++i)
            ASSERT_EQ(*map.find(Handle(i * step)), i);
        EXPECT_FALSE(map.contains(Handle(5001 * step)) || map.contains({}));
    }
}

TEST_F(Database, ARenamedLayerIsFoundByItsNewName) {
    const auto drawing = createDrawing();
    LayerRecord layer = drawing->layers[0];
    layer.name = "Site|Walls";
    // The copy still carries its original handle, and that is how the record to overwrite is
    // found, since its name has already changed.
    ASSERT_TRUE(replaceLayer(*drawing, layer));
    EXPECT_EQ(findLayerByName(*drawing, "SITE|walls"), getLayerByHandle(*drawing, layer.handle));
    EXPECT_FALSE(findLayerByName(*drawing, "0"));
    // A freshly allocated handle belongs to no layer, so replaceLayer must report failure instead
    // of adding a record.
    layer.handle = allocateHandle(*drawing);
    EXPECT_FALSE(replaceLayer(*drawing, layer));
}

TEST_F(Database, EditingAListKeepsItsHandlesTrue) {
    const auto drawing = createDrawing();
    const Handle block = addBlock(*drawing, "Part");
    const Handle line = appendEntity(*drawing, block, makeEntity(Kind::Line));
    const Handle arc = appendEntity(*drawing, block, makeEntity(Kind::Arc));
    // The deleted arc is handed back and reinserted under its old handle. A null predecessor means
    // the front of the list, so line, arc becomes arc, line.
    EXPECT_EQ(insertEntityAfter(*drawing, block, {}, *deleteEntity(*drawing, arc)), arc);
    insertEntityAfter(*drawing, block, arc, makeEntity(Kind::Point));
    Entity text = makeEntity(Kind::Text);
    // By taking over the line's handle, the text replaces the line in place. The contents go from
    // arc, point, line to arc, point, text.
    text.header.handle = line;
    EXPECT_TRUE(replaceEntity(*drawing, text));
    EXPECT_THAT(kindsOf(contentsOf(*drawing, block)),
                ElementsAre(Kind::Arc, Kind::Point, Kind::Text));

    const EntityList& list = *getBlockEntityList(*drawing, block);
    // The walk ends when readNextEntity returns null. Comparing with the entity pointer demands
    // that a lookup by handle yields the very element in the list, not an equal copy, even after
    // the insertions and the replacement above.
    for (EntityCursor cursor = rewindEntityList(list);
         const Entity* entity = readNextEntity(cursor);)
        EXPECT_EQ(readEntityByHandle(*drawing, list, entity->header.handle), entity);
    // The lookup is confined to the list it is given: the arc exists in the drawing, but in Part
    // and not in model space.
    EXPECT_FALSE(
        readEntityByHandle(*drawing, *getBlockEntityList(*drawing, drawing->modelSpaceBlock), arc));
    // deleteEntity refuses the entry at the back of the block's own list, although it removed the
    // arc above without complaint.
    EXPECT_FALSE(deleteEntity(*drawing, list.back().header.handle));
}

TEST_F(Database, TablesAreWalkedInFileOrder) {
    const auto drawing = createDrawing();
    const Handle part = addBlock(*drawing, "Part");
    std::vector<Handle> blocks;
    for (auto table = rewindBlockTable(*drawing);
         const BlockHeader* block = nextBlockHeader(table);)
        blocks.push_back(block->handle);
    EXPECT_THAT(blocks, ElementsAre(getSpaceBlockHandle(*drawing, Space::Model),
                                    getSpaceBlockHandle(*drawing, Space::Paper), part));

    const Handle last = addRecord(*drawing, drawing->dimStyles, DimStyleRecord{});
    auto styles = rewindDimStyleTable(*drawing);
    // The count includes the style just added. Starting at 1 skips all styles but the last: with
    // two styles, one is skipped. The next read must then give the new record, and the one after
    // it null.
    for (std::size_t i = 1; i < getDimStyleCount(*drawing); ++i)
        nextDimStyle(styles);
    EXPECT_EQ(nextDimStyle(styles), getDimStyleByHandle(*drawing, last));
    EXPECT_FALSE(nextDimStyle(styles));

    // The count is compared with its earlier value, so the test does not depend on how many
    // viewports a new drawing starts with.
    const std::size_t vports = getVportCount(*drawing);
    addRecord(*drawing, drawing->vports, VportRecord{});
    EXPECT_EQ(getVportCount(*drawing), vports + 1);
}

TEST_F(Database, AClassHasANumberOnceSomethingOfItIsThere) {
    const auto drawing = createDrawing();
    const std::pair<EntityKind (*)(const DrawingRecord&), EntityBody> entities[] = {
        {getLwpolylineClass, LwpolylineBody{}},
        {getHatchClass, HatchBody{}},
        {getImageClass, ImageBody{}},
        {getOle2FrameClass, Ole2FrameBody{}},
        {getWipeoutClass, WipeoutBody{}},
        {getArcAlignedTextClass, ArcAlignedTextBody{}},
        {getRtextClass, RtextBody{}}};
    for (const auto& [query, body] : entities) {
        // This has to be asked before the append, because adding the first entity of a class is
        // what gives the class its number.
        EXPECT_EQ(query(*drawing), Kind::None);
        // The entity goes in with Kind::None, so the kind found on it afterwards was assigned by
        // appendEntity from its body.
        const Handle added =
            appendEntity(*drawing, drawing->modelSpaceBlock, makeEntity(Kind::None, body));
        EXPECT_GT(query(*drawing), Kind::DxfProxy);
        EXPECT_EQ(query(*drawing), lookupHandle(*drawing, added)->header.kind);
    }

    const std::pair<ObjectType (*)(const DrawingRecord&), ObjectBody> objects[] = {
        {getSortentsTableClass, SortentsTableBody{}},
        {getDictionaryVarClass, DictionaryVarBody{}},
        {getImageDefClass, ImageDefBody{}},
        {getRasterVariablesClass, RasterVariablesBody{}},
        {getSpatialFilterClass, SpatialFilterBody{}},
        {getLayoutClass, LayoutBody{}},
        {getDictionaryWithDefaultClass, DictionaryWithDefaultBody{}},
        {getWipeoutVariablesClass, WipeoutVariablesBody{}}};
    for (const auto& [query, body] : objects) {
        // Only a body is passed in. The stored object is looked up again because its header holds
        // the type that the query must agree with.
        const Object* added = getObjectByHandle(*drawing, addObject(*drawing, body));
        EXPECT_EQ(query(*drawing), added->header.type);
    }
}

TEST(Entity, CopiesAreIndependent) {
    Entity first = makeEntity(Kind::Text, TextBody{.text = "one"});
    // The reactor is added before the copy is made, so both entities start with one. If they
    // shared the list, clearing it through the second would empty the first as well.
    first.header.editReactors().push_back(Handle(1));
    Entity second = first;
    second.as<TextBody>()->text = "two";
    second.header.editReactors().clear();
    EXPECT_EQ(first.as<TextBody>()->text, "one");
    EXPECT_EQ(first.header.reactors().size(), 1U);
}

TEST(BlobStream, AReadPastTheEndDoesNotMove) {
    VmBlob blob;
    writeBlobPoint2d(blob, {1, 2});
    BlobStream stream = openBlobReader(blob);
    // The point's two doubles fill 16 bytes, too few for a triple. The failed read must leave the
    // position at 0, or the point could not be read next. Offset 17 is one beyond the end, so that
    // seek fails too.
    EXPECT_FALSE(stream.readBlobTriple());
    EXPECT_EQ(stream.readBlobPoint2d(), (Point2d{1, 2}));
    EXPECT_FALSE(stream.seekBlobReader(17));
}

TEST(BlobStream, NumbersAreLittleEndian) {
    // FE FF is the signed word -2, 01 02 00 00 the dword 0x201, and the last eight bytes, ending
    // in F8 3F, the double 1.5. Together they use up all 14 bytes.
    const VmBlob blob{0xFE, 0xFF, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
    BlobStream stream = openBlobReader(blob);
    EXPECT_EQ(stream.readBlobWord(), -2);
    EXPECT_EQ(stream.readBlobDword(), 0x201);
    EXPECT_EQ(stream.readBlobQword(), 1.5);
    EXPECT_EQ(stream.tellBlobReader(), stream.getBlobStreamLength());
    EXPECT_FALSE(stream.readBlobHandle());
}

TEST(Text, KnowsCodePages) {
    // In code page 1252 FC is a letter whose capital is DC, but F7 is the division sign and must
    // stay, although it lies in the same range as the small letters.
    EXPECT_EQ(upperCaseName("t\xFCr\xF7", CodePage::Ansi1252), "T\xDCR\xF7");
    EXPECT_EQ(upperCaseName("\xE6", CodePage::Ansi1251), "\xC6");
    // The katakana letter exists in code page 932 as 83 41. The emoji does not, so it is escaped
    // as its two UTF-16 surrogates, and the invalid byte FF is passed through unchanged.
    EXPECT_EQ(utf8ToCodePage("ア😀\xFF", CodePage::Ansi932), "\x83\x41\\U+D83D\\U+DE00\xFF");
    // The second byte of a double-byte character may look like a letter or a caret.
    EXPECT_EQ(upperCaseName("\x83\x61"
                            "a",
                            CodePage::Ansi932),
              "\x83\x61"
              "A");
    // The first caret is the second byte of a double-byte character begun by 83, so the J after it
    // stays a plain letter. Only the second ^J becomes a newline.
    EXPECT_EQ(decodeCarets("\x83^J^J", CodePage::Ansi932), "\x83^J\n");
    EXPECT_EQ(codePageFromName("dos850"), CodePage::Dos850);
    // With case ignored, ab is a prefix of ABC and sorts first. A plain byte comparison would give
    // the opposite, as a small a is greater than a capital A.
    EXPECT_LT(compareNamesNoCase("ab", "ABC"), 0);
    EXPECT_EQ(stringToDouble(" +1.5x"), 1.5);
}

TEST(Errors, HaveTexts) {
    EXPECT_EQ(getErrorText(Error{258}), "Can't allocate text shmat");
    EXPECT_NE(getErrorText(Error{308}), getErrorText(Error{309}));
    EXPECT_EQ(getErrorText(Error{-1}), "Error number out of range");
}

TEST_F(Database, ReportsMemoryRunningOut) {
    // Being static, the variable can be written by a lambda that captures nothing.
    static FailureCode heard;
    kit().errorHook = [](FailureCode code) { heard = code; };
    EXPECT_TRUE(catchAllocationFailure(Error::SplineMemory, [] {}));
    EXPECT_FALSE(catchAllocationFailure(Error::SplineMemory, [] { throw std::bad_alloc(); }));
    EXPECT_EQ(getErrorNumber(), Error::SplineMemory);
    EXPECT_EQ(heard, FailureCode::Memory);
}

TEST_F(Database, StartsOnlyWithItsInitialisationData) {
    termKit();
    EXPECT_FALSE(initKit());
    kit().initFile = {openInitFile, readInitFileChar, readInitFileChars, seekInitFile,
                      closeInitFile};
    ASSERT_TRUE(initKit());
    EXPECT_FALSE(readInitSection("no such section"));
    for (const InitSection& section : initSections()) {
        EXPECT_EQ(asText(*readInitSection(section.name)), asText(section.bytes));
        // Seeking to size() - 1 needs a section with at least one byte. The first read then gives
        // the last byte and the second gives -1 for the end.
        ASSERT_TRUE(openInitFile(section.name) && seekInitFile(section.bytes.size() - 1));
        EXPECT_EQ(readInitFileChar(), section.bytes.back());
        EXPECT_EQ(readInitFileChar(), -1);
    }
}

TEST_F(Database, ReadsAFileAcrossItsPages) {
    std::string content(200000, '\0');
    // The pattern repeats every 251 bytes, which divides no power of two, so a byte fetched from
    // an offset wrong by such an amount differs from the expected one.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i % 251);
    auto file = openBufferedFile(folder.write("data", content));
    ASSERT_TRUE(file->seekBufferedFile(150000));
    // The expected value is 153, above 127, so the byte must come back unsigned.
    EXPECT_EQ(file->readBufferedFileByte(), 150000 % 251);
    ASSERT_TRUE(file->seekBufferedFile(7));
    EXPECT_TRUE(asText(file->readRest()) == content.substr(7));
    EXPECT_FALSE(file->readBufferedFileByte());
    EXPECT_FALSE(file->seekBufferedFile(200001));
}

TEST_F(Database, SearchesForSupportFiles) {
    folder.write("here/bare.shx", "");
    folder.write("b/fonts/far.shx", "");
    // The current directory and ACAD belong to the whole process, so both are undone at the end.
    // The checks use EXPECT, which lets the test run on to that point after a mismatch.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path("here"));
    // The list holds a directory without the file, an empty entry, and one that already ends in a
    // backslash, which must not be doubled in the result.
    setenv("ACAD", (folder.path("a") + ";;" + folder.path("b") + '\\').c_str(), 1);

    EXPECT_EQ(defaultFindFile("fonts/bare.shx", nullptr), "bare.shx");
    EXPECT_EQ(defaultFindFile("fonts/far.shx", nullptr), folder.path("b") + "\\fonts\\far.shx");
    // A name with a drive is not searched for, even though fonts/far.shx exists under b. Only its
    // slashes are turned round.
    EXPECT_EQ(defaultFindFile("q:fonts/far.shx", nullptr), "q:fonts\\far.shx");
    EXPECT_EQ(defaultFindFile(std::string(5000, 'x'), nullptr), std::string(5000, 'x'));
    unsetenv("ACAD");
    std::filesystem::current_path(before);
}

}  // namespace
}  // namespace vexal::test
