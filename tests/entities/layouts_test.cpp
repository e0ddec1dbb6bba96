// The drawers that have rules of their own for the viewports of a layout.

#include "traversal/draft.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;

// Global for the callbacks, which cannot capture the fixture; `SetUp` empties it before each test.
struct LayoutHost {
    std::vector<QuadRecord> quads;
    VmBlob stream;
    bool frameAnnounced = false;
} layoutHost;

/// Two windows of 40 by 20 show the world's origin: round (50, 50) at half size, and round
/// (-50, 50) at full size.
class TwoWindows : public TraversalTest {
protected:
    void SetUp() override {
        TraversalTest::SetUp();
        layoutHost = {};
        // Zero makes the layout the space that is shown. The viewport with id 1 stands for the
        // sheet itself, and the windows come after it.
        header().tilemode = 0;
        add(paper, EntityKind::Viewport, ViewportBody{.width = 180, .height = 180, .id = 1});
        // A negative color means that the layer is off. The borders vanish with it, while the
        // windows still show the model, so the tests see nothing but their contents.
        const Look noBorder{.layer = layer("NO BORDER", -5)};
        // The scale is the window's height over that of its view: 20 / 40 shows the model at half
        // size. The second window sets the view to 20 and so shows it at full size.
        ViewportBody window{
            .centre = {50, 50, 0}, .width = 40, .height = 20, .id = 2, .view = {.height = 40}};
        add(paper, EntityKind::Viewport, window, noBorder);
        window.centre.x = -50;
        window.id = 3;
        window.view.height = 20;
        add(paper, EntityKind::Viewport, window, noBorder);
    }

    /// One row of four pixels, 30 long, which the second window cuts at 20.
    void addImage() {
        ImageBody image{.uVector = {7.5, 0}, .vVector = {0, 5}, .size = {4, 1}};
        image.imageDef = addObject(drawing(), ImageDefBody{.fileName = "photo.bmp"});
        add(model, EntityKind::None, image);
    }
};

TEST_F(TwoWindows, ALeaderWithoutAScaleHasItsSizeOnTheSheetInTheFirst) {
    DimStyleRecord style;
    style.name = "Ours";
    style.dimscale = 0;
    style.dimasz = 3;
    const LeaderBody leader{.vertices = {{0, 0}, {15, 0}},
                            .dimStyle = addRecord(drawing(), drawing().dimStyles, style)};
    add(model, EntityKind::Leader, leader);
    add(paper, EntityKind::Leader, leader);

    std::vector<Box2d> arrows;
    for (const Fill& fill : draw().fills)
        arrows.push_back(boundsOf(fill.points));
    // An arrow of 3 on the sheet has to be 6 in the model to look right in the first window, at
    // half size. The second window shows that same arrow at full size, so it is 6 long there, from
    // -50 to -44. The leader on the sheet itself keeps its 3.
    EXPECT_THAT(arrows,
                testing::UnorderedElementsAre(Spans(0, -0.5, 3, 0.5), Spans(50, 49.5, 53, 50.5),
                                              Spans(-50, 49, -44, 51)));
}

TEST_F(TwoWindows, AnImageIsAQuadInEachCutToItsWindow) {
    addImage();
    canvas();
    setImageFileResolver([](std::string_view, void*) -> void* { return &layoutHost; });
    setQuadRecordCallback([](const QuadRecord& quad, void*) { layoutHost.quads.push_back(quad); });
    draw();

    std::vector<Box2d> visible;
    for (const QuadRecord& quad : layoutHost.quads) {
        Box2d& box = visible.emplace_back();
        for (const DevicePoint point : quad.viewportClip)
            box.include(canvas().toWorld(point));
    }
    // At half size the picture is 15 by 2.5 and fits. At full size it would reach from -50 to -20,
    // but the window ends at -30. The corner checked next shows that the quad itself is not
    // shortened.
    ASSERT_THAT(visible, ElementsAre(Spans(50, 50, 65, 52.5), Spans(-50, 50, -30, 55)));
    EXPECT_THAT(canvas().toWorld(layoutHost.quads[1].corners[2]), IsNear(-20, 55));
}

TEST_F(TwoWindows, ThePixelsOfAnImageComeForEachAndAnnounceTheFrame) {
    addImage();
    canvas();
    setImagePixelsLoader([](std::string_view, void*) {
        VmBlob file = createVmBlob("BM");
        // A 12-byte header with 4 by 1 pixels of 24 bits. The three zeros at the end are the 12
        // bytes of that row, which needs no padding.
        writeBlobValue(file, std::array{0, 0, 26, 12, 4 | 1 << 16, 1 | 24 << 16, 0, 0, 0});
        return std::optional(file);
    });
    setStreamRecordCallback([](ByteSpan record, void*) {
        writeBlobBytes(layoutHost.stream, record);
        // The flag has to be read while a record is being delivered, because it is cleared again
        // by the time the drawing is done.
        layoutHost.frameAnnounced = drawingState().imageFlags.has(ImageStreamFlag::FrameFollows);
    });
    draw();

    BlobStream stream(layoutHost.stream);
    std::vector<int> pixelCounts;
    while (stream.read<ImageStreamHeader>() && stream.read<ImageStreamRow>()) {
        const int count = stream.read<ImageStreamRun>().value().pixelCount;
        pixelCounts.push_back(count);
        stream.readBlobBytes(3 * static_cast<std::uint64_t>(count));
    }
    // The first pixel is held in the run and not counted. The first window shows all four, hence
    // 3; the second is cut at 20 / 7.5 = 2.67 pixels, touches three and counts 2.
    EXPECT_THAT(pixelCounts, ElementsAre(3, 2));
    EXPECT_TRUE(layoutHost.frameAnnounced);
    EXPECT_FALSE(drawingState().imageFlags.has(ImageStreamFlag::FrameFollows));
}

/// A window of 40 by 20 round (50, 50) that shows the world's origin at half size, on a layout with
/// its sheet's own viewport or, as scripts often write them, without.
class SheetViewports : public TraversalTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TraversalTest::SetUp();
        header().tilemode = 0;
        if (GetParam())
            add(paper, EntityKind::Viewport,
                ViewportBody{.width = 180, .height = 180, .id = SHEET_VIEWPORT_ID});
        add(paper, EntityKind::Viewport,
            ViewportBody{
                .centre = {50, 50, 0}, .width = 40, .height = 20, .id = 2, .view = {.height = 40}});
    }
};

INSTANTIATE_TEST_SUITE_P(WithAndWithout, SheetViewports, testing::Bool());

TEST_P(SheetViewports, AreNoWindowsAndMayBeLeftOut) {
    line(model, {-5, 0}, {5, 0});
    draw();
    // The sheet and one window, whether or not the file has a viewport for the sheet.
    EXPECT_EQ(canvas().context().viewportCount(), 2U);
    EXPECT_TRUE(canvas().isStroked({47.5, 50}) && canvas().isStroked({52.5, 50}));
    for (const Point2d border : {Point2d{30, 50}, {70, 50}, {50, 40}, {50, 60}})
        EXPECT_TRUE(canvas().isStroked(border)) << border;
    // The window's border and the model's line of 10 at half size. A border round the sheet's own
    // viewport would add 4 * 180.
    EXPECT_NEAR(canvas().strokedLength(), 2 * (40 + 20) + 5, 0.01);
}

}  // namespace
}  // namespace vexal::test
