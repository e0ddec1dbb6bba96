// Writing AC1012 to AC1015. The reader has been held against files of other programs, so what it
// finds in ours tells whether they are right.
#include "filelayer/database/finish.h"
#include "filelayer/dwg/dwg_test.h"
#include "filelayer/dwg/every_kind.h"

namespace vexal::test {
namespace {

using enum FileVersion;

class BitCodedWriter : public DwgTest, public testing::WithParamInterface<FileVersion> {
protected:
    /// What AC1015 brought.
    Leeway leeway() const {
        if (GetParam() == AC1015)
            return {};
        return {.ignored = {"lineweight",
                            "plotStyle",
                            "plotted",
                            "lineSpacingFactor",
                            "lineSpacingStyle",
                            "DIMENSION.attachment",
                            "DIMENSION.measurement",
                            "BLOCK.description",
                            "VIEWPORT.flags",
                            "isClipped",
                            "dimldrblk",
                            "dimlwd",
                            "dimlwe",
                            "celweight",
                            "lwdisplay",
                            "insunits",
                            "pstylemode",
                            "annotationOffset",
                            "VIEW.hasUcs",
                            "VIEW.ucs"}};
    }

    void expectRoundTrip(DrawingRecord& drawing, const Leeway& allowed) const {
        const std::string file = save(drawing, GetParam());
        ASSERT_EQ(file.substr(0, 6), versionName(GetParam()));
        const auto reopened = open(file);
        ASSERT_TRUE(reopened);
        EXPECT_FALSE(reopened->incomplete);
        EXPECT_EQ(reopened->objects.size(), drawing.objects.size());
        EXPECT_EQ(reopened->appIds.size(), drawing.appIds.size());

        // The prepared drawing is what the file should hold, once its views are back in place.
        finishDrawing(drawing);
        EXPECT_EQ(lines(entityDifferences(drawing, *reopened, allowed)), "");
        EXPECT_EQ(lines(recordDifferences(drawing, *reopened, allowed)), "");

        const auto savedTwice = open(save(*open(file), GetParam()));
        EXPECT_EQ(lines(entityDifferences(*reopened, *savedTwice, {.tolerance = 0})), "");
    }
};

TEST_P(BitCodedWriter, KeepsEveryKindOfEntityAndRecord) {
    expectRoundTrip(*drawingOfEveryKind(), leeway());
}

TEST_P(BitCodedWriter, KeepsTheSamples) {
    SKIP_WITHOUT_SAMPLES();
    std::vector<std::string> paths = samplesIn("", ".dxf");
    for (const std::string& path : samples(AC1012, AC1015))
        paths.push_back(path);
    // Of a spline that does not follow from its fit points only the curve can be kept.
    Leeway allowed = leeway();
    allowed.ignored.insert({"fitPoints", "startTangent", "endTangent"});
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const auto drawing = openDrawing(path);
        ASSERT_TRUE(drawing);
        expectRoundTrip(*drawing, allowed);
    }
}

TEST_P(BitCodedWriter, FailsRatherThanCutATextShort) {
    const auto drawing = createDrawing();
    appendEntity(*drawing, drawing->modelSpaceBlock,
                 makeEntity(EntityKind::Mtext, MtextBody{.text = std::string(70000, 'm')}));
    EXPECT_EQ(save(*drawing, GetParam()), "");
    EXPECT_EQ(getErrorNumber(), Error::WriteFailed);
}

INSTANTIATE_TEST_SUITE_P(Versions, BitCodedWriter, testing::Values(AC1012, AC1014, AC1015),
                         [](const auto& test) { return std::string(versionName(test.param)); });

}  // namespace
}  // namespace vexal::test
