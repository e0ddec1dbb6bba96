/*
 * Checks the vector outputs: the plotter text of renderkvt, the enhanced metafiles of renderemf
 * and the placeable ones of renderwmf. Most tests render a small drawing to a file, then examine
 * its text, header fields at fixed byte offsets, or the picture it plays back to. Others provoke
 * failures and check what is left on disk. A setting stays in force for the later calls of a test,
 * so the order of statements matters.
 */
#include "fixture.h"

#include "interface/writers/kvt_file.h"

#include <gmock/gmock.h>

namespace vexal::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using PlotterText = LibraryTest;
using Metafiles = LibraryTest;

/// Large enough for its output to overflow any buffer.
std::string manyLines() {
    std::string lines;
    for (int i = 0; i < 3000; ++i)
        lines += dxfLine(i, 0, 3000 - i, 2000);
    return dxfOf(lines);
}

TEST_F(PlotterText, HasOneCommandALine) {
    {
        KvtFile file(*platform::OutputFile::create(path("a.kvt")));
        file.WriteScale(0.25);
        file.WriteColor(12);
        file.WriteLine({-1, 2});
        // The first corner appears twice in the output: once as the move (M) and again as the
        // first P.
        file.WritePolygon(std::vector<DevicePoint>{{1, 2}, {3, 4}, {5, 6}});
        file.Close();
    }
    EXPECT_EQ(readFile(path("a.kvt")),
              "S,0.2500000\r\nC,12\r\nL,-1,2\r\nM,1,2\r\nP,1,2\r\nP,3,4\r\nP,5,6\r\n");
}

TEST_F(PlotterText, HoldsTheSecondPassInDeviceUnitsWithYUpwards) {
    setzoomfactor(0.5);
    const char* drawing = write("a.dxf", dxfOf(dxfLine(0, 0, 100, 50)));
    // The 100 by 50 drawing would fill 400 by 200 at a scale of 4. The zoom of 0.5 halves that to
    // 200 by 100, centred, so x runs from 100 to 300 and y from 50 to 150, the drawing's lower end
    // having the smaller y.
    ASSERT_TRUE(renderkvt(drawing, path("a.kvt"), 400, 200));
    const std::string text = readFile(path("a.kvt"));
    EXPECT_THAT(text, StartsWith("S,0.5000000\r\n"));
    EXPECT_THAT(text, testing::EndsWith("C,7\r\nM,100,50\r\nL,300,150\r\n"));
    // The first and last match coincide, so the line is written just once.
    EXPECT_EQ(text.find("L,"), text.rfind("L,"));

    setbackcolor2(platform::WHITE);
    ASSERT_TRUE(renderkvt2(flag(), path("a.kvt"), 400, 200));
    EXPECT_THAT(readFile(path("a.kvt")),
                AllOf(HasSubstr("C,0"), HasSubstr("C,1"), HasSubstr("P,"), Not(HasSubstr("C,7"))));
    setcolormode2(0);
    ASSERT_TRUE(renderkvt(flag(), path("a.kvt"), 400, 200));
    EXPECT_THAT(readFile(path("a.kvt")), Not(HasSubstr("C,1")));
}

TEST_F(PlotterText, AWriteErrorRemovesTheFileAndLeavesTheLibrarySound) {
    const Sketch before = sketchOf(render(flag(), 60, 40).view());
    // A long and a short drawing, because a short output can sit in a buffer and meet the limit
    // only when it is flushed.
    for (const char* drawing : {write("many.dxf", manyLines()), flag()}) {
        {
            const FileSizeLimit limit(30);
            EXPECT_FALSE(renderkvt(drawing, path("a.kvt"), 4000, 3000));
            EXPECT_FALSE(renderwmf(drawing, path("a.wmf"), 1200, 900, 600));
        }
        EXPECT_FALSE(std::filesystem::exists(path("a.kvt")));
        EXPECT_FALSE(std::filesystem::exists(path("a.wmf")));
        EXPECT_EQ(sketchOf(render(flag(), 60, 40).view()), before);
    }
}

TEST_F(Metafiles, OutputsThatAreCreatedFirstSpareTheDrawing) {
    const char* drawing = flag();
    for (const auto function : {renderkvt, renderemf}) {
        EXPECT_FALSE(function(path("FLAG.dxf"), drawing, 40, 30));
        EXPECT_EQ(readFile(drawing), flagDrawing());
    }
    EXPECT_FALSE(renderkvt(path("missing.dxf"), write("a.kvt", "old"), 40, 30));
    EXPECT_EQ(readFile(path("a.kvt")), "old");  // a failure takes the place of no file
    // Unlike the plotter file above, the metafile is there after the failure: an empty one that
    // plays back as 40 * 30 = 1200 black pixels. It then serves as an input that both vector
    // exports must refuse.
    EXPECT_FALSE(renderemf(path("missing.dxf"), path("a.emf"), 40, 30));
    EXPECT_EQ(patchOf(render(path("a.emf"), 40, 30).view(), platform::BLACK).count, 40 * 30);
    EXPECT_FALSE(renderemf(path("a.emf"), path("b.emf"), 40, 30));
    EXPECT_FALSE(std::filesystem::exists(path("b.emf")));
    EXPECT_FALSE(renderkvt(path("a.emf"), path("a.kvt"), 40, 30));
}

TEST_F(Metafiles, AnEnhancedOnePlaysBackToThePixelsOfTheBitmap) {
    setbackcolor(BLUE);
    for (const int penWidth : {0, 4}) {
        setpenwidth(penWidth);
        ASSERT_TRUE(renderemf2(flag(), path("a.emf"), 203, 77));
        EXPECT_EQ(sketchOf(render(path("a.emf"), 203, 77).view()),
                  sketchOf(render(flag(), 203, 77).view()));
    }
    const std::string emf = readFile(path("a.emf"));
    EXPECT_EQ(littleEndian(emf, 48, 4), emf.size());
    std::string description;
    // The header holds the description's length in characters at offset 60 and its position at 64.
    // Characters take two bytes each, hence the step of 2, which picks the low byte. The expected
    // text needs the s suffix, or it would end at its first NUL.
    for (std::size_t i = 0; i < littleEndian(emf, 60, 4); ++i)
        description += emf.at(littleEndian(emf, 64, 4) + 2 * i);
    using namespace std::string_literals;
    EXPECT_EQ(description, "Vexal DLL (V2.3)\0DXF-Drawing\0\0"s);
}

TEST_F(Metafiles, APlaceableOneTakesTheDrawingsProportions) {
    // The first drawing is twice as wide as high, so it takes the full width of 2832 and half of
    // that, 1416, as height. The second is limited by its height of 2124 and gets half of it as
    // width. Those with a side of 0.5 get the whole frame, whatever their proportions.
    const struct {
        double width, height;
        int unitsPerInch, right, bottom;
    } cases[] = {{100, 50, 600, 2832, 1416},
                 {10, 20, 600, 1062, 2124},
                 {0.5, 20, 600, 2832, 2124},
                 {0.5, 0.5, 25, 116, 88}};
    for (const auto& [width, height, unitsPerInch, right, bottom] : cases) {
        const char* drawing = write("a.dxf", dxfOf(dxfLine(0, 0, width, height)));
        ASSERT_TRUE(renderwmf2(drawing, path("a.wmf"), 1200, 900, unitsPerInch));
        const std::string wmf = readFile(path("a.wmf"));
        EXPECT_EQ(littleEndian(wmf, 0, 4), 0x9AC6CDD7);
        EXPECT_NEAR(littleEndian(wmf, 10, 2), right, 1);
        EXPECT_NEAR(littleEndian(wmf, 12, 2), bottom, 1);
        EXPECT_EQ(littleEndian(wmf, 14, 2), static_cast<std::uint32_t>(unitsPerInch));
    }
}

TEST_F(Metafiles, APlaceableOneIgnoresTheZoomAndMustFitItsHeader) {
    ASSERT_TRUE(renderwmf(flag(), path("a.wmf"), 1200, 900, 600));
    setzoomfactor(0);
    ASSERT_TRUE(renderwmf(flag(), path("b.wmf"), 1200, 900, 600));
    EXPECT_EQ(readFile(path("a.wmf")), readFile(path("b.wmf")));

    // At the 2832 / 1200 = 2.36 units per step seen above, 14'000 becomes about 33'040, more than
    // the 32'767 that a signed 16-bit header field holds. Likewise 70'000 units per inch exceed 16
    // bits, and three negative values must not cancel out.
    const int cases[][3] = {{14'000, 14'000, 600}, {1200, 1, 600}, {-1200, -900, -600},
                            {10, 10, 70'000},      {1200, 900, 0}, {1 << 30, 1 << 30, 1 << 30}};
    for (const auto& [width, height, unitsPerInch] : cases)
        EXPECT_FALSE(renderwmf(flag(), path("c.wmf"), width, height, unitsPerInch)) << width;
    EXPECT_FALSE(renderwmf(path("missing.dxf"), path("c.wmf"), 1200, 900, 600));
    EXPECT_FALSE(std::filesystem::exists(path("c.wmf")));
}

}  // namespace
}  // namespace vexal::test
