/*
 * Checks how bitmap files are decoded and how pictures are drawn from them. Two tests build BMP
 * files in memory and read them back. The others put entities into a drawing, draw it twice and
 * compare what the callbacks gathered in the global `host` with positions worked out by hand. A
 * picture can reach the host as a quad, as a stream of pixel runs or, for an embedded object, as a
 * finished record. The callbacks have to be installed before `draw`, and the fixture empties
 * `host` first because it outlives a single test.
 */
#include "entities/image/image.h"

#include "engine/clipper/box_clip.h"
#include "entities/image/bmp_reader.h"
#include "support/canvas.h"
#include "traversal/draw_drawing.h"

namespace vexal::test {
namespace {

using testing::ElementsAre;

/// Entry n of its palette has n for red.
VmBlob bmpFile(int width, int height, int bits, int compression, const VmBlob& data) {
    // Up to 8 bits a pixel there is a palette of 2^bits entries of 4 bytes, and the pixels begin
    // behind it: 8 bits give 256 colors and an offset of 54 + 1024 = 1078. Above that the offset
    // is 54.
    const int colors = bits <= 8 ? 1 << bits : 0;
    VmBlob file = createVmBlob("BM");
    // Thirteen 32-bit values after the two letters fill the 54 bytes of both headers. Planes and
    // bits are 16 bits each and share one value, planes in the low half.
    writeBlobValue(file, std::array{0, 0, 54 + 4 * colors, 40, width, height, 1 | bits << 16,
                                    compression, 0, 0, 0, 0, 0});
    // Stored low byte first, n << 16 becomes the bytes 0, 0, n, 0, which are blue, green, red and
    // a spare one.
    for (int color = 0; color < colors; ++color)
        writeBlobValue(file, color << 16);
    writeBlobBytes(file, data);
    return file;
}

/// Row by row from the bottom.
std::vector<int> redsOf(const VmBlob& file) {
    std::vector<int> reds;
    const auto picture = BmpPicture::read(file);
    // A refused file gives an empty list, so a comparison with expected pixels fails without
    // touching the missing picture.
    for (int row = 0; picture && row < picture->height(); ++row)
        for (int column = 0; column < picture->width(); ++column)
            reds.push_back(picture->readBmpPixel(column, row).red);
    return reds;
}

TEST(BmpReader, EveryEncodingGivesTheSamePixels) {
    // The old 12-byte header has 16-bit sizes and palette entries of 3 bytes. The offset of 26 +
    // 12 leaves room for four entries, fewer than the 16 that 4 bits could name, and the pixels
    // use no more than those.
    VmBlob core = createVmBlob("BM");
    writeBlobValue(core, std::array{0, 0, 26 + 12, 12, 3 | 2 << 16, 1 | 4 << 16});
    writeBlobBytes(core,
                   VmBlob{0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0x12, 0x30, 0, 0, 2, 0x20, 0, 0});
    // Rows are padded to 4 bytes, here with a 9 that must not show up. The negative height stores
    // the top row first. In the 8-bit run-length data, 0, 2, 1, 0 skips a column, which stays 0,
    // and the run of 200 has to stop at the end of its row; the bytes after the last row are
    // ignored.
    for (const VmBlob& file :
         {core, bmpFile(3, 2, 8, 0, {1, 2, 3, 9, 0, 2, 2, 9}),
          bmpFile(3, -2, 8, 0, {0, 2, 2, 9, 1, 2, 3, 9}),
          bmpFile(3, 2, 4, 0, {0x12, 0x30, 0, 0, 0x02, 0x20, 0, 0}),
          bmpFile(3, 2, 8, 1, {0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 200, 2, 0, 0, 9, 9}),
          bmpFile(3, 2, 4, 2, {2, 0x12, 1, 0x30, 0, 0, 0, 3, 0x02, 0x20, 0, 1})})
        EXPECT_THAT(redsOf(file), ElementsAre(1, 2, 3, 0, 2, 2));
}

TEST(BmpReader, RefusesWhatItsDataDoesNotBearOut) {
    EXPECT_EQ(readBmpHeader(asBytes("IC......")).error, BmpError::Os2Resource);
    EXPECT_EQ(readBmpHeader({}).error, BmpError::NotUsable);
    const VmBlob good = bmpFile(1, 1, 1, 0, VmBlob(4));
    ASSERT_TRUE(BmpPicture::read(good));
    // Each shorter prefix is refused, even the one that lacks just the last padding byte: a row of
    // one bit still takes 4 bytes.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(BmpPicture::read(ByteSpan(good).first(size)));
    // In turn: no width, a height that cannot be negated in 32 bits, sizes whose product is far
    // beyond the data, a run-length picture too large to hold, a depth of 3 bits, and run-length
    // coding with 24 bits, which the format does not have.
    for (const VmBlob& file :
         {bmpFile(0, 1, 8, 0, VmBlob(4)), bmpFile(1, INT32_MIN, 8, 0, {}),
          bmpFile(INT32_MAX, INT32_MAX, 32, 0, VmBlob(4)), bmpFile(INT32_MAX, 9, 8, 1, {0, 1}),
          bmpFile(1, 1, 3, 0, VmBlob(4)), bmpFile(1, 1, 24, 1, VmBlob(4))})
        EXPECT_FALSE(BmpPicture::read(file));
}

// Global because the callbacks are lambdas without captures. Its address also serves as the host's
// own image in the quad tests.
struct ImageHost {
    int requests = 0;
    VmBlob file, stream;
    std::size_t longestRecord = 0;
    std::vector<QuadRecord> quads;
    std::vector<std::pair<ImageRecord, std::string>> pictures;
} host;

/// With and without the display list, on a device with 10 units to one of the world's.
class Images : public testing::TestWithParam<bool> {
protected:
    Images() {
        host = {};
        image.imageDef = addObject(drawing, ImageDefBody{.fileName = "photo.bmp"});
    }

    void offerQuads() {
        setImageFileResolver([](std::string_view path, void*) -> void* {
            host.requests += path == "photo.bmp";
            return &host;
        });
        setQuadRecordCallback([](const QuadRecord& quad, void*) { host.quads.push_back(quad); });
    }

    // The loader hands out a copy, so `host.file` is still there for a second request. Stream
    // records are joined into one blob, and the longest is noted because the joints are lost.
    void offerPixels(VmBlob file) {
        host.file = std::move(file);
        setImagePixelsLoader([](std::string_view, void*) {
            ++host.requests;
            return std::optional(host.file);
        });
        setStreamRecordCallback([](ByteSpan record, void*) {
            writeBlobBytes(host.stream, record);
            host.longestRecord = std::max(host.longestRecord, record.size());
        });
    }

    /// Twice, so that what the tests see is a replay where there is a display list.
    void draw(EntityBody body) {
        // The entity stays in the drawing, so a test that draws several pictures has to hide the
        // earlier ones. `requests` and `longestRecord` are not cleared between the two passes: a
        // count of 1 means that the second pass did not ask for the file again.
        appendEntity(drawing, drawing.modelSpaceBlock, makeEntity(EntityKind::None, body));
        drawDrawing(drawing);
        canvas.clear();
        host.stream.clear();
        host.quads.clear();
        host.pictures.clear();
        drawDrawing(drawing);
    }

    // Corners are in pixels with whole numbers at the pixel centers, x from the left and y from
    // the top. Nothing here takes a boundary away again.
    void clipTo(Point2d corner, Point2d opposite) {
        image.clipping = true;
        image.displayFlags = ImageFlag::UseClipBoundary;
        image.clipVertices = {corner, opposite};
    }

    Box2d boundsInWorld(std::span<const DevicePoint> points) const {
        Box2d box;
        for (const DevicePoint point : points)
            box.include(canvas.toWorld(point));
        return box;
    }

    static auto IsAbout(double x, double y) { return IsNear(x, y, 0.25); }

    Canvas canvas{createDrawing(),
                  {.window = {{0, 0}, {100, 100}}, .deviceScale = 10, .displayList = GetParam()}};
    DrawingRecord& drawing = canvas.drawing();
    // Pixels of 5 by 5, four across and two up, so the picture covers (10, 20) to (30, 30).
    // `drawing` refers into `canvas`, which therefore has to be declared first.
    ImageBody image{.insertion = {10, 20}, .uVector = {5, 0}, .vVector = {0, 5}, .size = {4, 2}};
};

INSTANTIATE_TEST_SUITE_P(DisplayList, Images, testing::Bool());

TEST_P(Images, WithoutUsablePixelsTheFrameIsDrawn) {
    offerPixels(createVmBlob("GIF89a"));
    canvas.context().imageFrame = false;
    draw(image);
    // The whole outline, 2 * (20 + 10), although frames are switched off: without it an unreadable
    // picture would leave no trace.
    EXPECT_NEAR(canvas.strokedLength(), 60, 0.5);
    EXPECT_TRUE(host.stream.empty());
    EXPECT_FALSE(drawImage(canvas.entity(), ImageBody{}));
}

TEST_P(Images, AHostThatDrawsThemIsToldWhere) {
    offerQuads();
    image.insertion.x = 90;
    // The picture spans x from 90 to 110. The boundary starts (0.5 + 0.5) * 5 = 5 from its left
    // edge, at 95, and would end at 105, but the window stops at 100. Vertically it is the top
    // row, from 25 to 30.
    clipTo({0.5, -0.5}, {2.5, 0.5});
    draw(image);
    EXPECT_EQ(host.requests, 1);
    EXPECT_TRUE(canvas.strokes.empty());
    ASSERT_EQ(host.quads.size(), 1U);
    const QuadRecord& quad = host.quads[0];
    EXPECT_EQ(quad.hostImage, &host);
    // The corners describe the whole picture, past the window's edge; the cutting is left to the
    // two clip outlines.
    EXPECT_THAT(canvas.toWorld(quad.corners[1]), IsAbout(110, 20));
    EXPECT_THAT(boundsInWorld(quad.viewportClip).max, IsAbout(100, 30));
    EXPECT_THAT(boundsInWorld(quad.boundary).min, IsAbout(95, 25));
    EXPECT_THAT(boundsInWorld(quad.boundary).max, IsAbout(100, 30));
    EXPECT_EQ(quad.boundaryInPixels.size(), 5U);
}

TEST_P(Images, OneSeenOnEdgeIsALine) {
    offerQuads();
    // With its height along the line of sight the picture has no area, so no quad is offered. One
    // line of 4 * 5 = 20 is drawn, not an outline that runs there and back.
    image.vVector = Z_AXIS;
    draw(image);
    EXPECT_TRUE(host.quads.empty());
    EXPECT_NEAR(canvas.strokedLength(), 20, 0.25);
}

TEST_P(Images, PixelsComeAsClippedRunsFromTheTop) {
    offerPixels(bmpFile(4, 2, 8, 0, {1, 2, 3, 4, 5, 6, 7, 8}));
    // From a quarter into the first pixel to the middle of the third, and the top row alone: x
    // from 11.25 to 22.5 and y from 25 to 30, whose outline is 2 * (11.25 + 5) = 32.5.
    clipTo({-0.25, -0.5}, {2, 0.5});
    draw(image);
    EXPECT_EQ(host.requests, 1);
    EXPECT_NEAR(canvas.strokedLength(), 32.5, 0.5);

    BlobStream stream(host.stream);
    EXPECT_TRUE(stream.read<ImageStreamHeader>()->format == PixelFormat::Rgb);
    EXPECT_EQ(stream.readBlobDword(), ImageStreamRow::TYPE);
    const ImageStreamRun run = stream.read<ImageStreamRun>().value();
    const ImageStreamRun::End start = run.start, end = run.end;
    EXPECT_THAT((Point2d{start.x, start.y} / 10), IsAbout(11.25, 30));
    EXPECT_THAT((Point2d{run.stepX, run.stepY} / 10), IsAbout(5, 0));
    // Rows count from the bottom, so the top one of two is row 1. The fractions tell where in a
    // pixel the cut falls: 0.25 at the start, 0.5 at the end.
    EXPECT_THAT((Point3d{start.column, start.row, start.fraction}), IsAt(0, 1, 0.25));
    EXPECT_THAT((Point3d{end.column, end.row, end.fraction}), IsAt(3, 1, 0.5));
    // Three pixels are touched, but the count is 2: the color of the first is part of the run
    // itself, and just the other two follow as bytes.
    EXPECT_THAT((std::array<int, 3>{start.red, end.red, run.pixelCount}), ElementsAre(5, 7, 2));
    EXPECT_THAT(stream.readBlobBytes(6).value(), ElementsAre(6, 0, 0, 7, 0, 0));
    // The bottom row lies outside the boundary and still has its row record, with no run behind
    // it.
    EXPECT_EQ(stream.readBlobDword(), ImageStreamRow::TYPE);
    EXPECT_EQ(stream.remaining(), 0U);
}

/// The runs of a stream of 24-bit pixels, each as its row and its ends on the device.
std::vector<std::pair<double, DeviceSegment>> runsOf(const VmBlob& records) {
    std::vector<std::pair<double, DeviceSegment>> runs;
    BlobStream stream(records);
    const auto header = stream.read<ImageStreamHeader>();
    while (header && stream.remaining() > 0)
        if (const auto type = stream.readBlobDword(); type != ImageStreamRow::TYPE) {
            // A run has no type of its own to read first, so the value just read is already its
            // beginning and the reader goes back by those 4 bytes.
            stream.seekBlobReader(stream.tellBlobReader() - sizeof(std::int32_t));
            const ImageStreamRun run = stream.read<ImageStreamRun>().value();
            const double row = run.start.row;  // the record is packed
            runs.emplace_back(row,
                              DeviceSegment{{run.start.x, run.start.y}, {run.end.x, run.end.y}});
            stream.readBlobBytes(3 * static_cast<std::size_t>(run.pixelCount));
        }
    return runs;
}

TEST_P(Images, FramesAndBoundariesLieOnTheEdgesOfThePixels) {
    // Four pixels of 15 each way: the picture fills (0, 0) to (60, 60), and a boundary counts
    // from the outer corner of the top left pixel at (-0.5, -0.5).
    image.insertion = {};
    image.uVector = {15, 0};
    image.vVector = {0, 15};
    image.size = {4, 4};
    const struct {
        std::optional<std::pair<Point2d, Point2d>> clip;
        Box2d frame;
        std::size_t rows;
    } cases[] = {{std::nullopt, {{0, 0}, {60, 60}}, 4},
                 {std::pair{Point2d{-0.5, -0.5}, Point2d{3.5, 3.5}}, {{0, 0}, {60, 60}}, 4},
                 {std::pair{Point2d{0.5, -0.5}, Point2d{2.5, 1.5}}, {{15, 30}, {45, 60}}, 2}};
    const auto drawAlone = [&] {
        // Each call to `draw` adds another picture, and the older ones would add their frames and
        // runs to what is measured.
        for (Entity& earlier : drawing.blocks.find(drawing.modelSpaceBlock)->entities)
            earlier.header.flags.set(EntityFlag::Invisible, earlier.as<ImageBody>() != nullptr);
        invalidateView(drawing);  // for a display list that still holds the last picture
        draw(image);
    };
    for (const auto& [clip, frame, rows] : cases) {
        SCOPED_TRACE(frame.max.y - frame.min.y);
        if (clip)
            clipTo(clip->first, clip->second);
        offerPixels(bmpFile(4, 4, 24, 0, VmBlob(48)));
        drawAlone();
        EXPECT_THAT(canvas.bounds().min, IsAbout(frame.min.x, frame.min.y));
        EXPECT_THAT(canvas.bounds().max, IsAbout(frame.max.x, frame.max.y));

        // Each row runs along the top of its pixels, from the top of the picture down.
        const auto runs = runsOf(host.stream);
        ASSERT_EQ(runs.size(), rows);
        for (std::size_t row = 0; row < rows; ++row) {
            EXPECT_EQ(runs[row].first, 3.0 - static_cast<double>(row));
            EXPECT_THAT(runs[row].second.start / 10, IsAbout(frame.min.x, 60 - 15.0 * row));
            EXPECT_THAT(runs[row].second.end / 10, IsAbout(frame.max.x, 60 - 15.0 * row));
        }

        offerQuads();
        drawAlone();
        ASSERT_EQ(host.quads.size(), 1U);
        const QuadRecord& quad = host.quads[0];
        // A boundary leaves the corners of the quad alone: they are those of the full picture in
        // all three cases.
        EXPECT_THAT(canvas.toWorld(quad.corners[0]), IsAbout(0, 0));
        EXPECT_THAT(canvas.toWorld(quad.corners[2]), IsAbout(60, 60));
        if (clip) {
            EXPECT_THAT(boundsInWorld(quad.boundary).min, IsAbout(frame.min.x, frame.min.y));
            EXPECT_THAT(boundsInWorld(quad.boundary).max, IsAbout(frame.max.x, frame.max.y));
        }
        // Without this the next round's pixels would compete with a host that still takes quads.
        setQuadRecordCallback(nullptr);
        setImageFileResolver(nullptr);
    }
}

TEST_P(Images, TwoColorsComeAsBitsInRecordsOfBoundedSize) {
    constexpr std::size_t BYTES = 40'000;
    offerPixels(bmpFile(8 * BYTES, 1, 1, 0, VmBlob(BYTES, 0b1100'0001)));
    canvas.context().imageFrame = false;
    draw(image);
    EXPECT_TRUE(canvas.strokes.empty());
    // The 40,000 bytes of pixels do not come in one piece: the longest record has 16,001 bytes.
    EXPECT_EQ(host.longestRecord, 16'001U);
    ASSERT_EQ(host.stream.size(), 140 + BYTES);
    EXPECT_TRUE(BlobStream(host.stream).read<ImageStreamHeader>()->format == PixelFormat::Bits);
    // The first pixel travels in the run, so the bits that follow are shifted by one: 1100'0001
    // loses its leading 1 and takes the first bit of the next byte. The last byte has no successor
    // and is filled up with 0.
    EXPECT_EQ(host.stream[140], 0b1000'0011);
    EXPECT_EQ(host.stream.back(), 0b1000'0010);
}

TEST_P(Images, AnEmbeddedObjectBecomesThePictureThatTheHostMakesOfIt) {
    setOleCallback([](ByteSpan data, void*) {
        return std::optional(createVmBlob("picture of " + std::string(asText(data))));
    });
    setImageCallback([](const ImageRecord& record, void*) {
        host.pictures.emplace_back(record, asText(record.picture));
    });
    // Two bytes and four points of 24 bytes make 98; the blob is then filled up to 128, where the
    // object's own data starts. The points go round from the top left.
    const auto frame = [](double left, std::string_view object) {
        VmBlob data(2);
        writeBlobValue(data,
                       std::array<Point3d, 4>{{{left, 50}, {120, 50}, {120, 30}, {left, 30}}});
        data.resize(128);
        writeBlobBytes(data, asBytes(object));
        return Ole2FrameBody{data};
    };
    // An object without data and one with a corner that is not a number are drawn along with the
    // good one, and neither may reach the host.
    for (const Ole2FrameBody& unusable : {frame(80, ""), frame(std::nan(""), "damage")})
        appendEntity(drawing, drawing.modelSpaceBlock, makeEntity(EntityKind::None, unusable));
    draw(frame(80, "a chart"));

    ASSERT_EQ(host.pictures.size(), 1U);
    const auto& [record, picture] = host.pictures[0];
    EXPECT_EQ(picture, "picture of a chart");
    EXPECT_THAT(canvas.toWorld(record.firstCorner), IsAbout(80, 50));
    EXPECT_THAT(canvas.toWorld(record.oppositeCorner), IsAbout(120, 30));
    // The corners keep the full width up to 120, while the clip outline ends at the window's edge,
    // 100.
    EXPECT_THAT(boundsInWorld(record.clipPoints).max, IsAbout(100, 50));
}

}  // namespace
}  // namespace vexal::test
