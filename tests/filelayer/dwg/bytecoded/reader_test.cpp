// Reading AC1002 to AC1009: files of other programs, records that they do not show, and damage.
#include "filelayer/dwg/bytecoded/container.h"
#include "filelayer/dwg/dwg_test.h"

#include <random>

namespace vexal::test {
namespace {

using namespace dwg::bytecoded;
using enum FileVersion;

// Each value is written in the width of its own type, from left to right, so the argument types
// decide the layout. This is why callers spell out `std::uint16_t{0}`, and why `0U` takes four
// bytes.
VmBlob bytesOf(const auto&... values) {
    VmBlob bytes;
    (writeBlobValue(bytes, values), ...);
    return bytes;
}

VmBlob joined(std::initializer_list<VmBlob> parts) {
    VmBlob bytes;
    for (const VmBlob& part : parts)
        writeBlobBytes(bytes, part);
    return bytes;
}

/// An entity on layer 0, without a checksum.
VmBlob record(std::uint8_t kind, std::uint8_t flags, std::uint16_t options, const auto&... fields) {
    // The 8 counts the kind, the flags, the length itself, the layer and the options: 1 + 1 + 2 +
    // 2 + 2. Three doubles after them make a circle of 32 bytes.
    const auto length = static_cast<std::uint16_t>((8 + ... + sizeof fields));
    return bytesOf(kind, flags, length, std::uint16_t{0}, options, fields...);
}

// The centre is at the origin and has no Z. Tests tell their circles apart by radius.
VmBlob circle(double radius) {
    return record(3, 0, 0, 0.0, 0.0, radius);
}

// The first 16-bit value fills the place of both kind and flags. The whole record is 8 bytes long,
// which is also the length it states.
VmBlob jump(std::uint32_t address) {
    return bytesOf(std::uint16_t{18}, std::uint16_t{8}, address);
}

// Tests here either damage a saved file or lay out records by hand and put them into an otherwise
// valid container, so that only the entities are unusual.
class ByteCodedReader : public DwgTest {
protected:
    /// An empty drawing's file with these runs of entities in it.
    std::unique_ptr<DrawingRecord> openRuns(FileVersion version, const VmBlob& main,
                                            const VmBlob& extra = {}) const {
        const std::string empty = save(*createDrawing(), version);
        // The sections refer to `empty` and to the given runs without owning them, so all of these
        // must live until the container has been written.
        Sections sections = readContainer(asBytes(empty), version).value();
        sections.mainEntities = main;
        sections.extraEntities = extra;
        return open(asText(writeContainer(sections, version, {}).value()));
    }

    static const EntityList& model(const DrawingRecord& drawing) {
        return *getBlockEntityList(drawing, drawing.modelSpaceBlock);
    }

    // Radii come in the order in which the reader placed the circles, and other entities are
    // passed over.
    static std::vector<double> radii(const DrawingRecord& drawing) {
        std::vector<double> found;
        for (const Entity& entity : model(drawing))
            if (const auto* body = entity.as<CircleBody>())
                found.push_back(body->radius);
        return found;
    }
};

TEST_F(ByteCodedReader, OpensEverySampleInFull) {
    SKIP_WITHOUT_SAMPLES();
    for (const std::string& path : samples(AC1002, AC1009)) {
        const auto drawing = openDrawing(path);
        ASSERT_TRUE(drawing) << path;
        EXPECT_FALSE(drawing->incomplete) << path;
        EXPECT_EQ(versionName(drawing->version), readFile(path).substr(0, 6));
    }
}

TEST_F(ByteCodedReader, GivesWhatTheDxfTwinGives) {
    SKIP_WITHOUT_SAMPLES();
    // The DXF files have six decimals, lack these variables, and lose the blank that hides a text.
    const Leeway leeway{1e-6,
                        {"dwgcodepage", "extmax", "aspectRatio", "psltscale", "DIMENSION.text"}};
    for (const std::string name : {"ac1003-entities", "ac1004-entities", "ac1006-entities",
                                   "ac1006-insert", "ac1009-entities"}) {
        const auto dwg = openDrawing(samplePath("dwg/" + name + ".dwg"));
        const auto dxf = openDrawing(samplePath("dwg/" + name + ".dxf"));
        ASSERT_TRUE(dwg && dxf) << name;
        EXPECT_EQ(lines(entityDifferences(*dwg, *dxf, leeway)), "") << name;
        EXPECT_EQ(lines(recordDifferences(*dwg, *dxf, leeway)), "") << name;
    }
}

TEST_F(ByteCodedReader, TakesZFromWhereEachVersionKeepsIt) {
    constexpr std::uint8_t LINE = 1, LINE_3D = 21, ELEVATION = 4;
    // In AC1002 the elevation 7 comes before the points and serves both ends. The AC1004 3D line
    // takes it for the start only and has the end's Z, 5, after the points. In AC1006 the same
    // flag means that the points have no Z, so it is 0; without the flag each point brings its
    // own.
    const struct {
        FileVersion version;
        VmBlob record;
        double startZ, endZ;
    } cases[] = {
        {AC1002, record(LINE, ELEVATION, 0, 7.0, 1.0, 2.0, 3.0, 4.0), 7, 7},
        {AC1004, record(LINE_3D, ELEVATION, 2, 7.0, 1.0, 2.0, 3.0, 4.0, 5.0), 7, 5},
        {AC1006, record(LINE, ELEVATION, 0, 1.0, 2.0, 3.0, 4.0), 0, 0},
        {AC1006, record(LINE, 0, 0, 1.0, 2.0, 6.0, 3.0, 4.0, 5.0), 6, 5},
    };
    for (const auto& [version, bytes, startZ, endZ] : cases) {
        const auto drawing = openRuns(version, bytes);
        // Position 0 of the list is taken before the run begins, so its first record is found at
        // 1.
        const auto* line = model(*drawing)[1].as<LineBody>();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->start, (Point3d{1, 2, startZ}));
        EXPECT_EQ(line->end, (Point3d{3, 4, endZ}));
    }
}

TEST_F(ByteCodedReader, LetsTheLengthSayWhetherADimensionPointHasAZ) {
    // Both records have the same flags and options, and only their lengths differ: 75 bytes with a
    // two-dimensional point, 83 with a Z. The 9 follows the point directly, so a reader that
    // expected a Z in the shorter record would take the 9 for it.
    const auto diameter = [](const auto&... point) {
        return record(23, 0, 0xA2, std::uint16_t{0}, Point3d{}, Point2d{}, std::uint8_t{3},
                      point..., 9.0);
    };
    const auto drawing = openRuns(AC1006, joined({diameter(1.0, 2.0), diameter(1.0, 2.0, 3.0)}));
    for (const std::size_t position : {1, 2}) {
        const DimensionBody& dimension = *model(*drawing)[position].as<DimensionBody>();
        EXPECT_EQ(dimension.curvePoint, (Point3d{1, 2, position == 1 ? 0.0 : 3.0}));
        EXPECT_EQ(dimension.leaderLength, 9);
    }
}

TEST_F(ByteCodedReader, PassesOverWhatIsErasedWithAllThatBelongsToIt) {
    const std::uint16_t zero = 0;
    // A kind with 0x80 added marks an erased record: 0x8E is an erased 14, and 0x83 an erased
    // circle. The records of kind 16 and 17 belong to the erased 14 and must go with it, though
    // they aren't marked themselves.
    const auto drawing = openRuns(
        AC1006, joined({record(14, 0, 0, zero, Point2d{}), record(0x8E, 0x80, 0, zero, Point2d{}),
                        record(16, 0, 0, Point2d{}, 1.0, zero, zero, std::uint8_t{0}),
                        record(17, 0, 0, 0U), record(0x83, 0, 0, Point2d{}, 1.0), circle(2)}));
    // Skipping erased records is no loss, so the drawing still counts as complete. What remains is
    // the first record and the circle of radius 2.
    EXPECT_FALSE(drawing->incomplete);
    EXPECT_EQ(countBlockEntities(*drawing, drawing->modelSpaceBlock), 2U);
    EXPECT_THAT(radii(*drawing), testing::ElementsAre(2));
}

TEST_F(ByteCodedReader, FollowsJumpsButNotInCirclesOrOutOfTheFile) {
    // The first circle takes 32 bytes and the jump 8, so the third circle starts 40 bytes after
    // the first.
    const std::uint32_t first = firstEntityAddress(AC1006), third = first + 32 + 8;
    const VmBlob main = joined({circle(1), jump(EXTRA_ADDRESSES), circle(3)});
    // Only the first target returns to where reading should go on. The next two lead back to
    // records already read, and the last two lie outside the runs.
    for (const std::uint32_t back : {third, first, EXTRA_ADDRESSES, 0U, 0x7FFFFFFFU}) {
        const auto drawing = openRuns(AC1006, main, joined({circle(2), jump(back)}));
        // Even after a bad jump the circle behind the first jump must be found, and no circle may
        // appear twice.
        EXPECT_THAT(radii(*drawing), testing::ElementsAre(1, 2, 3)) << back;
        EXPECT_EQ(drawing->incomplete, back != third);
    }
}

TEST_F(ByteCodedReader, LeavesOutADamagedEntityAndNoOther) {
    // Offsets within a record. LENGTH is the high byte of the length, so changing it alters the
    // length by thousands.
    constexpr std::size_t KIND = 0, FLAGS = 1, LENGTH = 3, BODY = 20;
    // Damage to the body is tried for AC1009 alone; the AC1003 cases all lie in the first bytes of
    // the record.
    const std::pair<FileVersion, std::size_t> cases[] = {{AC1009, KIND},   {AC1009, LENGTH},
                                                         {AC1009, BODY},   {AC1003, KIND},
                                                         {AC1003, LENGTH}, {AC1003, FLAGS}};
    for (const auto& [version, offset] : cases) {
        const auto whole = createDrawing();
        for (const double radius : {1, 2, 3})
            appendEntity(*whole, whole->modelSpaceBlock,
                         makeEntity(EntityKind::Circle, CircleBody{{5, 5, 0}, radius}));
        std::string file = save(*whole, version);
        // The three circles take equal space, so a third of the run is the length of one record
        // and also the start of the second.
        const std::size_t length = readContainer(asBytes(file), version)->mainEntities.size() / 3;
        // Kind 3 turns into 0x4B this way, and a high length byte of 0 adds 18432 to the length,
        // far past the end of the run.
        file[firstEntityAddress(version) + length + offset] ^= 0x48;

        const auto drawing = open(file);
        ASSERT_TRUE(drawing);
        // The third circle must survive even when the second record's length can't be used to find
        // it.
        EXPECT_THAT(radii(*drawing), testing::ElementsAre(1, 3)) << offset;
        EXPECT_EQ(save(*drawing, version), "");
        EXPECT_EQ(getErrorNumber(), Error::IncompleteDrawing);
    }
}

TEST_F(ByteCodedReader, RefusesAFileThatIsCutOffOrWhoseHeaderIsBroken) {
    for (const FileVersion version : {AC1002, AC1009}) {
        const std::string file = save(*createDrawing(), version);
        // The limit leaves at least the six bytes of the version name, so the file is refused as
        // invalid and not for its version.
        for (std::size_t cut = 1; cut + 6 <= file.size(); cut += 37) {
            EXPECT_FALSE(open(file.substr(0, file.size() - cut))) << cut;
            EXPECT_EQ(getErrorNumber(), Error::InvalidFile);
        }
    }
    std::string file = save(*createDrawing(), AC1009);
    file[0x100] ^= 1;
    EXPECT_FALSE(open(file));
}

/// Changes the records of a run, and puts their checksums right again.
VmBlob mutated(ByteSpan run, std::size_t fixedLength, FileVersion version, std::mt19937& random) {
    // 18 is the kind that `jump` writes, and 0x80 is the mark of an erased record, so a change can
    // turn a record into either.
    constexpr std::uint8_t VALUES[] = {0, 1, 18, 0x7F, 0x80, 0xFF};
    VmBlob result;
    while (!run.empty()) {
        const std::size_t start = result.size();
        // Table records have a fixed length, while entities store theirs in bytes 2 and 3, low
        // byte first: 0x20, 0x01 means 288. It is read from the source run, so a changed length in
        // the result can't derail this loop.
        const std::size_t length = fixedLength != 0 ? fixedLength : run[2] + 256U * run[3];
        writeBlobBytes(result, run.first(length - checksumSize(version)));
        // About one record in four is changed, some more than once. The division pulls the
        // position towards the front of the record: 39 divided by 4 lands on byte 9.
        while (random() % 4 == 0)
            result[start + random() % (result.size() - start) / (1 + random() % 4)] =
                random() % 2 ? VALUES[random() % std::size(VALUES)] : random() & 0xFF;
        appendChecksum(result, start, version);
        run = run.subspan(length);
    }
    return result;
}

TEST_F(ByteCodedReader, SurvivesDamageThatTheChecksumsDoNotShow) {
    SKIP_WITHOUT_SAMPLES();
    std::mt19937 random;
    for (const std::string name : {"ac1003-entities", "ac1009-entities", "ac1009-sheet"}) {
        const auto sample = openDrawing(samplePath("dwg/" + name + ".dwg"));
        const FileVersion version = sample->version;
        const std::string file = save(*sample, version);
        for (int round = 0; round < 25; ++round) {
            Sections sections = readContainer(asBytes(file), version).value();
            // A deque leaves its elements in place when it grows, so the spans in `sections` stay
            // valid as further parts are added.
            std::deque<VmBlob> parts;
            for (ByteSpan* run : {&sections.mainEntities, &sections.blockEntities})
                *run = parts.emplace_back(mutated(*run, 0, version, random));
            for (TableSection& table : sections.tables)
                table.records =
                    parts.emplace_back(mutated(table.records, table.recordSize, version, random));
            // Only the records were changed and the container is written anew around them, so
            // opening must succeed whatever the records hold.
            const auto drawing = open(asText(writeContainer(sections, version, {}).value()));
            ASSERT_TRUE(drawing) << name;
            drawing->incomplete = false;
            // The result doesn't matter here: saving may fail, but it must come to an end without
            // a crash.
            save(*drawing, version);
        }
    }
}

}  // namespace
}  // namespace vexal::test
