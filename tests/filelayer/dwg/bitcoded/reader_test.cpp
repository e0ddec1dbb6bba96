// Reading AC1012 to AC1015: files of other programs, and what is left of them after damage.
#include "filelayer/dwg/bitcoded/container.h"
#include "filelayer/dwg/crc.h"
#include "filelayer/dwg/dwg_test.h"
#include "filelayer/dwg/every_kind.h"

#include <random>

namespace vexal::test {
namespace {

using namespace dwg::bitcoded;

using BitCodedReader = DwgTest;

// The sections hold spans into `file`, so the string must outlive the result; a temporary would
// leave them dangling. The header that is read on the way is dropped. `value()` throws when the
// container can't be read, so only intact files belong here.
Sections sectionsOf(const std::string& file) {
    DrawingHeader header;
    return readContainer(asBytes(file), header).value();
}

/// Where a part of the file begins and ends.
struct Extent {
    std::size_t start, end;

    // The offset comes from subtracting pointers, so `part` must point into this very string and
    // not into a copy. `end` is computed from `start` and lies one past the last byte: 20 bytes at
    // offset 100 give 100 and 120.
    Extent(const std::string& file, ByteSpan part)
        : start(static_cast<std::size_t>(part.data() - asBytes(file).data())),
          end(start + part.size()) {}
};

// The handle must be in the object map, since the place found is dereferenced unchecked. The
// frame's spans point into `file`, so they stay good after the local sections are gone.
ObjectFrame frameOf(const std::string& file, Handle handle) {
    const Sections sections = sectionsOf(file);
    const auto place = std::ranges::find(sections.places, handle, &ObjectPlace::handle);
    return findObjectFrame(sections.objects, place->address).value();
}

// Flips one bit in the last byte of the object's body and leaves the checksum as it was, so the
// two no longer agree. The size stays the same, so the addresses of the other objects still hold.
std::string withDamaged(std::string file, Handle handle) {
    file[Extent(file, frameOf(file, handle).body).end - 1] ^= 0x10;
    return file;
}

// Handles come in list order, so comparing two results checks the order as well as the members.
// The block must exist.
std::vector<Handle> handlesIn(const DrawingRecord& drawing, Handle block) {
    std::vector<Handle> handles;
    for (const Entity& entity : *getBlockEntityList(drawing, block))
        handles.push_back(entity.header.handle);
    return handles;
}

TEST_F(BitCodedReader, OpensEverySampleInFull) {
    SKIP_WITHOUT_SAMPLES();
    for (const std::string& path : samples(FileVersion::AC1012, FileVersion::AC1015)) {
        const auto drawing = openDrawing(path);
        ASSERT_TRUE(drawing) << path;
        EXPECT_FALSE(drawing->incomplete) << path;
        EXPECT_EQ(drawing->format, FileFormat::Dwg);
        EXPECT_EQ(versionName(drawing->version), readFile(path).substr(0, 6));
        // A reader that lost every entity without noticing would pass the checks above.
        EXPECT_GT(countBlockEntities(*drawing, drawing->modelSpaceBlock), 0U) << path;
    }
}

// The leeway is handed to the comparison itself, while the expected starts are applied to the
// lines that it returns.
struct Twins {
    std::string name;
    Leeway leeway;
    /// How the other differences begin, each of them a true one between the two files.
    std::vector<std::string> expected;
};

// The twins were saved apart, so extents and the current view differ, and so do cached pictures.
// An older DXF file lacks the layouts and the extended data that a DWG file keeps for newer
// programs, and has tables and arc dimensions as blocks.
const Leeway SAVED_APART{
    .ignored = {"extmin", "extmax", "VPORT.view", "aspectRatio", "proxyGraphics"}};
const Leeway OLDER{.ignored = {"xdata", "LAYOUT", "className"}};

// A start can cover one field of one entity, as in "*MODEL_SPACE[5] LWPOLYLINE.xdata", or a whole
// block, as in "*PAPER_SPACE0[". The closing bracket matters: "*X15[" doesn't match a line about
// "*X150[".
const Twins TWINS[] = {
    {"ac1015-polyline3d", {}, {}},
    {"ac1015-small", SAVED_APART, {}},
    {"ac1015-leader", SAVED_APART, {}},
    {"ac1015-entities", {}, {"*MODEL_SPACE[15] DIMENSION.text"}},
    // The spline only passes near its fit points, in a way that a DWG file does not record.
    {"ac1015-example",
     SAVED_APART,
     {"*MODEL_SPACE[5] LWPOLYLINE.xdata", "*MODEL_SPACE[87] SPLINE.controlPoints",
      "*MODEL_SPACE[87] SPLINE.knots"}},
    {"ac1014-leader", OLDER, {"*MODEL_SPACE[1] LEADER.textWidth", "*PAPER_SPACE0["}},
    {"ac1014-example",
     OLDER,
     {"*D8[4] MTEXT.text", "*MODEL_SPACE[11] REGION.satData", "*MODEL_SPACE[44] 3DSOLID.satData",
      "*MODEL_SPACE[45] REGION.satData", "*MODEL_SPACE[48] PROXY against INSERT", "*PAPER_SPACE0[",
      "*U[", "*X15["}},
    {"ac1012-example",
     OLDER,
     {"*MODEL_SPACE[114] INSERT.block", "*MODEL_SPACE[129] PROXY against INSERT", "*PAPER_SPACE0[",
      "*X15[", "*X17[", "*X18[", "HEADER [0] HEADER.measurement"}},
};

TEST_F(BitCodedReader, GivesWhatTheDxfTwinGives) {
    SKIP_WITHOUT_SAMPLES();
    for (const Twins& twins : TWINS) {
        const auto dwg = openDrawing(samplePath("dwg/" + twins.name + ".dwg"));
        const auto dxf = openDrawing(samplePath("dwg/" + twins.name + ".dxf"));
        ASSERT_TRUE(dwg && dxf) << twins.name;
        // `auto` copies each list, which is needed because the elements of an initializer list are
        // const and the loop erases from them.
        for (auto differences : {entityDifferences(*dwg, *dxf, twins.leeway),
                                 recordDifferences(*dwg, *dxf, twins.leeway)}) {
            // A start permits differences but doesn't demand them, and it may remove several lines
            // at once.
            for (const std::string& start : twins.expected)
                std::erase_if(differences, [&](auto& line) { return line.starts_with(start); });
            EXPECT_EQ(lines(differences), "") << twins.name;
        }
    }
}

TEST_F(BitCodedReader, RefusesOtherVersions) {
    // The thousand zero bytes give the reader something after the version name, and the error
    // number tells a refused version from an invalid file.
    for (const char* signature : {"AC1018", "AC1032", "AC2.10", "MC0.0"}) {
        EXPECT_FALSE(open(signature + std::string(1000, '\0')));
        EXPECT_EQ(getErrorNumber(), Error::UnsupportedVersion) << signature;
    }
}

TEST_F(BitCodedReader, RefusesAFileWhoseFrameIsBroken) {
    SKIP_WITHOUT_SAMPLES();
    const std::string file = readFile(samplePath("dwg/ac1015-small.dwg"));
    // Starting at 6 keeps the version name whole, so the error must be InvalidFile and not
    // UnsupportedVersion. The step of 211 samples the lengths instead of trying each one.
    for (std::size_t length = 6; length < file.size(); length += 211) {
        EXPECT_FALSE(open(file.substr(0, length))) << length;
        EXPECT_EQ(getErrorNumber(), Error::InvalidFile);
    }

    constexpr std::size_t CODE_PAGE = 0x13, MAP_LOCATOR = 0x2C;
    const Sections sections = sectionsOf(file);
    // The map's address is taken from the file itself, so `map + 5` lands inside the map wherever
    // this sample keeps it.
    const std::size_t map = BitReader(asBytes(file).subspan(MAP_LOCATOR)).rl();
    for (const std::size_t offset : {CODE_PAGE, Extent(file, sections.headerVariables).start + 40,
                                     Extent(file, sections.classes).start + 9, map + 5}) {
        // Each offset gets a fresh copy, so a refusal is owed to that one flipped bit alone.
        std::string broken = file;
        broken[offset] ^= 1;
        EXPECT_FALSE(open(broken)) << offset;
    }
}

TEST_F(BitCodedReader, LeavesOutADamagedEntityAndNoOther) {
    SKIP_WITHOUT_SAMPLES();
    const std::string file = readFile(samplePath("dwg/ac1015-entities.dwg"));
    const auto whole = open(file);
    const std::vector<Handle> all = handlesIn(*whole, whole->modelSpaceBlock);
    for (const Entity& entity : *getBlockEntityList(*whole, whole->modelSpaceBlock)) {
        // Among those skipped are entities that others depend on, such as a polyline with its
        // vertices. Losing one of them can change more of the list than its own handle, which the
        // comparison below doesn't allow for.
        if (entity.is<EmptyBody>() || entity.is<BlockBody>() || entity.is<InsertBody>() ||
            entity.is<PolylineBody>() || entity.header.kind == EntityKind::Attrib)
            continue;
        const auto drawing = open(withDamaged(file, entity.header.handle));
        ASSERT_TRUE(drawing);
        EXPECT_TRUE(drawing->incomplete);
        std::vector<Handle> others = all;
        std::erase(others, entity.header.handle);
        EXPECT_EQ(handlesIn(*drawing, drawing->modelSpaceBlock), others);
        // An incomplete drawing is refused by the writer, so what was left out can't be lost for
        // good by saving over it.
        EXPECT_EQ(save(*drawing, FileVersion::AC1015), "");
    }
}

TEST_F(BitCodedReader, FindsTheEntitiesWithoutTheRecordsThatLeadToThem) {
    SKIP_WITHOUT_SAMPLES();
    const std::string file = readFile(samplePath("dwg/ac1015-entities.dwg"));
    const auto whole = open(file);
    // Each of these records is damaged alone, in its own copy of the file.
    for (const Handle lost : {whole->modelSpaceBlock, whole->blocks.control.handle,
                              whole->layers.control.handle, rootDictionary(*whole)}) {
        const auto drawing = open(withDamaged(file, lost));
        ASSERT_TRUE(drawing);
        EXPECT_TRUE(drawing->incomplete);
        // No leeway is given: the entities must equal those of the whole file, even though the
        // drawing is marked incomplete.
        EXPECT_EQ(lines(entityDifferences(*whole, *drawing)), "") << lost.value();
    }
}

/// Changes bits and values under a checksum, and puts that right again.
void mutate(std::string& file, Extent checked, std::size_t headSize, std::mt19937& random) {
    constexpr std::uint8_t VALUES[] = {0, 0xFF, 0x7F, 0x80, 0x55, 0xAA};
    // The head is left alone so that the object's framing survives. Something must follow it, or
    // the remainder below would divide by zero. With an extent of 100 to 140 and a head of 2, the
    // 38 bytes from 102 on can change.
    const std::size_t dataSize = checked.end - checked.start - headSize;
    for (auto count = 1 + random() % 3; count > 0; --count) {
        char& byte = file[checked.start + headSize + random() % dataSize];
        // The shift binds tighter than the exclusive or, so one branch flips a single bit and the
        // other stores a value from the table. A value may equal the old byte, so a round can
        // leave the data unchanged.
        byte = static_cast<char>(random() % 2 ? byte ^ 1 << random() % 8
                                              : VALUES[random() % std::size(VALUES)]);
    }
    // The checksum covers the head too and follows the extent directly, low byte first: 0x1234 is
    // stored as 0x34, 0x12.
    const unsigned crc = dwg::crc16(asBytes(file).first(checked.end).subspan(checked.start));
    file[checked.end] = static_cast<char>(crc);
    file[checked.end + 1] = static_cast<char>(crc >> 8);
}

std::string mutant(std::string file, std::mt19937& random) {
    constexpr std::size_t CRC_SIZE = 2, LENGTH_SIZE = 4, ONE_IN = 8;
    // These spans point into the local copy. They stay valid during the loops because bytes are
    // changed in place and the string never grows.
    const Sections sections = sectionsOf(file);
    for (const ObjectPlace& place : sections.places) {
        if (random() % ONE_IN != 0)
            continue;
        const ObjectFrame frame = findObjectFrame(sections.objects, place.address).value();
        // The checksum's own two bytes are cut off. A frame of 50 bytes with a body of 46 leaves
        // 48 checked bytes, of which the first 2 are head.
        const ByteSpan checked = frame.bytes.first(frame.bytes.size() - CRC_SIZE);
        mutate(file, Extent(file, checked), checked.size() - frame.body.size(), random);
    }
    for (const ByteSpan section : {sections.headerVariables, sections.classes}) {
        Extent checked(file, section);
        // The checksum of a section also covers the four-byte length before it, so the extent is
        // moved back over it. Passing that length as the head keeps it from being changed.
        checked.start -= LENGTH_SIZE;
        if (!section.empty() && random() % ONE_IN == 0)
            mutate(file, checked, LENGTH_SIZE, random);
    }
    return file;
}

TEST_F(BitCodedReader, SurvivesDamageThatTheChecksumsDoNotShow) {
    constexpr int ROUNDS = 30;
    std::vector<std::string> files;
    for (const auto version : {FileVersion::AC1012, FileVersion::AC1014, FileVersion::AC1015})
        files.push_back(save(*drawingOfEveryKind(), version));
    // The files written above need no samples, so the test still runs without them.
    if (samplesPresent())
        for (const char* name : {"ac1014-example", "ac1015-example", "ac1015-entities"})
            files.push_back(readFile(samplePath(std::string("dwg/") + name + ".dwg")));

    // The default seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random;
    for (const std::string& file : files) {
        int opened = 0;
        for (int round = 0; round < ROUNDS; ++round) {
            const auto drawing = open(mutant(file, random));
            if (!drawing)
                continue;
            ++opened;
            // What is left must be sound enough to be saved, were that allowed.
            drawing->incomplete = false;
            // Refusing to save is accepted, but a file that does get written must open again in
            // full.
            if (const std::string saved = save(*drawing, drawing->version); !saved.empty()) {
                const auto reopened = open(saved);
                EXPECT_TRUE(reopened && !reopened->incomplete) << "round " << round;
            }
        }
        // More than 15 of the 30 mutants must open, or the test could pass by refusing them all.
        EXPECT_GT(opened, ROUNDS / 2);
    }
}

}  // namespace
}  // namespace vexal::test
