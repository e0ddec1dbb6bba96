/*
 * Saves drawings as DXF and DWG in a range of versions and judges the files by reading them back.
 * Most checks go through saveTwice, which saves a source and then its own output and expects no
 * entity to differ; expectKept adds to that a comparison of pictures rendered before and after.
 * The other tests reopen a saved file for its version or its entity counts, or make a save fail
 * and check what is left at the target. Tests on real drawings are skipped where the samples are
 * absent.
 */
#include "filelayer/database/drawing_files.h"
#include "interface/fixture.h"
#include "support/drawing_comparison.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace vexal::test {
namespace {

using testing::IsEmpty;

using SaveCall = unsigned char (*)(const char*, const char*, int);

struct Format {
    SaveCall save;
    const char* extension;
};

constexpr Format FORMATS[] = {{saveasdxf, ".dxf"}, {saveasdwg, ".dwg"}};

/// The share of `a`'s drawn pixels that `b` has nowhere within one pixel.
double missingShare(const platform::DibView& a, const platform::DibView& b) {
    // Both pictures must have the same size, since b is read at a's coordinates. The outermost
    // pixels of a are passed over, so the neighbours looked up in b stay inside the picture.
    int drawn = 0, missing = 0;
    for (int y = 1; y + 1 < a.size.height; ++y) {
        for (int x = 1; x + 1 < a.size.width; ++x) {
            const platform::Color color = a.pixel(x, y);
            if (color == platform::BLACK)
                continue;
            bool found = false;
            // Counts through the 3 by 3 square around the pixel: near 0 is up and left, 4 is the
            // pixel itself, and 5 gives 5 % 3 - 1 = 1 and 5 / 3 - 1 = 0, its right neighbour. The
            // colour must match exactly, so a line in another colour counts as missing.
            for (int near = 0; near < 9 && !found; ++near)
                found = b.pixel(x + near % 3 - 1, y + near / 3 - 1) == color;
            ++drawn;
            missing += !found;
        }
    }
    // With nothing drawn in a this is 0.0 / 0, not a number, and the EXPECT_LT in expectKept then
    // fails: two blank pictures do not pass as kept.
    return static_cast<double>(missing) / drawn;
}

class Saving : public LibraryTest {
protected:
    /// Expects that the second time changes no entity, and returns the first file.
    const char* saveTwice(const std::string& source, const Format& format, int version) {
        SCOPED_TRACE(source + " as " + std::to_string(version) + format.extension);
        const char* once = path(std::string("once") + format.extension);
        const char* twice = path(std::string("twice") + format.extension);
        // The second save reads what the first wrote, so it is tried only if the first succeeded.
        // What the first save cannot carry over may be lost there; what it did write must survive
        // the second unchanged.
        if (format.save(source.c_str(), once, version) && format.save(once, twice, version))
            EXPECT_THAT(entityDifferences(*openDrawing(once), *openDrawing(twice)), IsEmpty());
        else
            ADD_FAILURE() << "not saved";
        // Returned after a failure too, as ADD_FAILURE does not end the test; the caller then
        // renders whatever is at that path.
        return once;
    }

    /// The picture stays, in both formats.
    void expectKept(const std::string& source, int firstVersion = 1, int lastVersion = 7) {
        const platform::Bitmap before = render(source.c_str(), 480, 360);
        for (int version = firstVersion; version <= lastVersion; ++version) {
            for (const Format& format : FORMATS) {
                const platform::Bitmap after = render(saveTwice(source, format, version), 480, 360);
                // Counted both ways, because one direction alone sees only half: the first share
                // grows when the saved file lost lines, the second when it gained some. Together
                // they must stay below one percent.
                EXPECT_LT(missingShare(before.view(), after.view()) +
                              missingShare(after.view(), before.view()),
                          0.01)
                    << source << " as " << version << format.extension;
            }
        }
    }
};

TEST_F(Saving, KeepsThePictureOfTheExampleInEveryVersion) {
    expectKept(projectPath("examples/bracket.dxf"));
}

TEST_F(Saving, KeepsThePicturesOfRealDrawings) {
    SKIP_WITHOUT_SAMPLES();
    for (const char* name : {"dwg/ac1015-multiline.dwg", "dwg/ac1015-cone.dwg",
                             "dwg/ac1015-spline.dwg", "dxf/clockwise-arcs-hatch.dxf",
                             "dxf/acad-table-simple.dxf", "dxf/dimension-in-nested-blocks.dxf"})
        expectKept(samplePath(name));
    expectKept(samplePath("dwg/ac1015-leader.dwg"), 5);  // its images need AC1012
}

TEST_F(Saving, ASecondTimeChangesNoEntityOfADrawingThatHasLostSome) {
    SKIP_WITHOUT_SAMPLES();
    for (const char* name : {"dwg/ac1015-leader.dwg", "dwg/ac1015-example.dwg"})
        for (int version = 1; version <= 7; ++version)
            for (const Format& format : FORMATS)
                saveTwice(samplePath(name), format, version);
}

// Mirrored and tilted entities, and a face with hidden edges, must still look the same in versions
// 1 and 2.
TEST_F(Saving, KeepsThePictureWhereThereAreNoExtrusionsOrHiddenEdges) {
    // An extrusion direction of 0, 0, -1 turns the entity's x axis round: the arc's centre, given
    // as 10, 0, lies at -10, 0 in the drawing.
    const std::string mirrored = " 210 0 220 0 230 -1 ";
    const std::string drawing =
        dxfOf("0 ARC 10 10 20 0 40 5 50 10 51 120" + mirrored +
              "0 TEXT 10 20 20 10 40 4 50 30 51 15 1 Left" + mirrored +
              "0 SOLID 10 1 20 1 11 4 21 1 12 1 22 3 13 6 23 3" + mirrored +
              "0 LWPOLYLINE 90 2 43 1 10 0 20 -9 42 0.5 10 9 20 -5" + mirrored +
              "0 3DFACE 10 0 20 0 11 9 21 0 12 9 22 9 13 0 23 9 70 5 "
              "0 CIRCLE 10 0 20 0 40 8 210 0.6 220 0 230 0.8 ");
    expectKept(write("mirrored.dxf", drawing), 1, 2);
}

// Codes 72 and 73 align the text to the right and top of its second point, 11 and 21. The first
// point only repeats 5, 5 and does not say where the text starts.
TEST_F(Saving, StoresWhereATextStartsThatItsWriterDidNotPlace) {
    const std::string drawing = dxfOf("0 CIRCLE 10 0 20 0 40 20 "
                                      "0 TEXT 10 5 20 5 40 4 1 Corner 72 2 11 5 21 5 73 3 ");
    expectKept(write("unplaced.dxf", drawing));
}

TEST_F(Saving, NamesVersionsByCodeOrByRelease) {
    // Numbers from 1 to 7 are codes and 10 to 14 are releases, so 6 and 14 both give AC1014. Those
    // below 1 give AC1009, while 9 and 2004 give AC1015.
    const std::pair<int, FileVersion> cases[] = {
        {-1, FileVersion::AC1009}, {0, FileVersion::AC1009},  {1, FileVersion::AC1003},
        {6, FileVersion::AC1014},  {7, FileVersion::AC1015},  {11, FileVersion::AC1009},
        {9, FileVersion::AC1015},  {10, FileVersion::AC1006}, {12, FileVersion::AC1009},
        {13, FileVersion::AC1012}, {14, FileVersion::AC1014}, {2004, FileVersion::AC1015}};
    for (const auto& [argument, version] : cases) {
        const char* saved = path("saved.dwg");
        ASSERT_TRUE(saveasdwg(flag(), saved, argument));
        // The version is taken from the reopened file, so it shows what was really written.
        EXPECT_EQ(openDrawing(saved)->version, version) << argument;
    }
}

TEST_F(Saving, AFailureLeavesTheOldFile) {
    const char* drawing = flag();
    const char* target = path("saved.dxf");
    ASSERT_TRUE(saveasdxf(drawing, target, 7));
    const std::string saved = readFile(target);
    EXPECT_THAT(saved, testing::HasSubstr("AC1015"));

    // Cut within its header, it holds nothing whole.
    EXPECT_FALSE(saveasdxf(write("cut.dxf", saved.substr(0, 40)), target, 7));
    EXPECT_FALSE(saveasdwg(drawing, path("no/such/folder.dwg"), 7));
    // The target is a whole drawing here, and is refused because it is source and output at once.
    EXPECT_FALSE(saveasdwg(target, target, 7));
    // Nothing rewrites the target between the failing calls, so one comparison covers them all.
    EXPECT_EQ(readFile(target), saved);
}

/// The entities that a space shows; the members of a sequence go with their parent.
std::size_t entitiesIn(const DrawingRecord& drawing, Handle space) {
    // A space without a block counts as 0, so a file that has no paper space at all meets an
    // expected count of 0.
    const BlockHeader* block = drawing.blocks.find(space);
    return block ? static_cast<std::size_t>(std::ranges::count_if(
                       block->entities,
                       [](const Entity& entity) {
                           const EntityKind kind = entity.header.kind;
                           return kind != EntityKind::Block && kind != EntityKind::Endblk &&
                                  !followsParent(kind);
                       }))
                 : 0;
}

TEST_F(Saving, WritesNoFileThatWouldKeepNoneOfTheDrawingsEntities) {
    // Paper space came with AC1009, release 11: release 10 has model space alone.
    const std::string inPaper = "0 LINE 8 0 67 1 10 0 20 0 11 100 21 50 ";
    const std::string inModel = dxfLine(0, 50, 100, 0);
    // Code 67 with 1 puts a line in paper space. The counts are compared only where the save
    // succeeds: the mixed drawing keeps its one model line and loses the other, and an empty
    // drawing is saved because it has nothing to lose.
    const struct {
        const char* what;
        std::string drawing;
        int version;
        bool saved;
        std::size_t model, paper;
    } cases[] = {{"all in paper space", dxfOf(inPaper + inPaper), 10, false, 0, 0},
                 {"all in paper space, which it keeps", dxfOf(inPaper + inPaper), 11, true, 0, 2},
                 {"half in paper space", dxfOf(inPaper + inModel), 10, true, 1, 0},
                 {"nothing at all", dxfOf(""), 10, true, 0, 0}};
    for (const auto& [what, content, version, saved, model, paper] : cases) {
        const char* drawing = write("drawing.dxf", content);
        for (const Format& format : FORMATS) {
            SCOPED_TRACE(std::string(what) + ", as " + std::to_string(version) + format.extension);
            const std::string name = std::string("saved") + format.extension;
            const char* target = write(name, "what stood here");
            EXPECT_EQ(format.save(drawing, target, version), saved);
            if (saved) {
                const auto written = openDrawing(target);
                ASSERT_TRUE(written);
                EXPECT_EQ(entitiesIn(*written, written->modelSpaceBlock), model);
                EXPECT_EQ(entitiesIn(*written, written->paperSpaceBlock), paper);
            } else {
                EXPECT_EQ(readFile(target), "what stood here");
            }
            // Nothing else may remain in the folder, whether the save succeeded or was refused.
            EXPECT_EQ(namesIn(path("")), (std::vector<std::string>{"drawing.dxf", name}));
            // The next format saves under another name, and this file would then show up in its
            // listing.
            std::filesystem::remove(target);
        }
    }
}

TEST_F(Saving, WritesNoReleaseTenFileOfARealSheetDrawnAllInPaperSpace) {
    SKIP_WITHOUT_SAMPLES();
    const std::string sheet = samplePath("dwg/ac1009-sheet.dwg");
    const auto source = openDrawing(sheet);
    ASSERT_TRUE(source);
    const std::size_t paper = entitiesIn(*source, source->paperSpaceBlock);
    // The refusal below depends on this: a single entity in model space would be enough for
    // release 10 to be written.
    ASSERT_EQ(entitiesIn(*source, source->modelSpaceBlock), 0U);
    ASSERT_GT(paper, 0U);
    for (const Format& format : FORMATS) {
        SCOPED_TRACE(format.extension);
        const char* target = write(std::string("saved") + format.extension, "what stood here");
        EXPECT_FALSE(format.save(sheet.c_str(), target, 10));
        EXPECT_EQ(readFile(target), "what stood here");
        // The same target again, now as release 11, which has paper space: the old text gives way
        // to a drawing with every entity counted in the source.
        ASSERT_TRUE(format.save(sheet.c_str(), target, 11));
        const auto written = openDrawing(target);
        ASSERT_TRUE(written);
        EXPECT_EQ(entitiesIn(*written, written->paperSpaceBlock), paper);
    }
}

TEST_F(Saving, RefusesAHatchThatWouldFloodTheFile) {
    const char* drawing = write(
        "flood.dxf",
        dxfOf("0 HATCH 2 FINE 70 0 71 0 91 1 92 2 72 0 73 1 93 4 10 0 20 0 10 9 20 0 10 9 20 9 "
              "10 0 20 9 97 0 75 0 76 1 52 0 41 1 77 0 78 1 53 0 43 0 44 0 45 0 46 0.00001 79 0 98 "
              "0 "));
    EXPECT_TRUE(saveasdxf(drawing, path("new.dxf"), 7));
    EXPECT_FALSE(saveasdxf(drawing, path("old.dxf"), 4));
    EXPECT_FALSE(std::filesystem::exists(path("old.dxf")));
}

}  // namespace
}  // namespace vexal::test
