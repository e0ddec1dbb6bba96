/*
 * Records drawing calls into a display list, replays them, and compares what the canvas or the
 * host's callbacks receive. The `record` helper wraps a drawing function in a RecordingPass, and
 * only a completed pass leaves a list that can be replayed. The first tests look at the parts of
 * the list: its coordinate space, the cell chosen for a primitive and the bytes of a step. The
 * later ones go through whole passes, including those that only measure, that throw, or that are
 * followed by a change of view.
 */
#include "engine/displaylist/display_list.h"
#include "engine/displaylist/passes.h"
#include "engine/fills.h"
#include "engine/line_drawer.h"
#include "engine/pen.h"
#include "engine/scoped_value.h"
#include "support/canvas.h"

#include <random>
#include <set>

namespace vexal::test {
namespace {

/// One host unit is one world unit, and 40 units of the recording.
const CanvasOptions RECORDED{.window = {{0, 0}, {800, 600}}, .deviceScale = 1, .displayList = true};

template <typename Drawer>
void record(Canvas& canvas, Drawer&& draw) {
    // If `draw` throws, complete() is skipped and the pass is destroyed by the unwinding, which is
    // then its only chance to put the host's callbacks back.
    RecordingPass pass(canvas.context());
    draw(canvas.line());
    pass.complete();
}

/// What was drawn, whatever the order.
std::multiset<std::vector<double>> primitives(const Canvas& canvas) {
    // A multiset, so a primitive replayed twice is a difference too. A stroke gives five numbers
    // and a four-cornered fill nine, so the two cannot be taken for each other.
    std::multiset<std::vector<double>> all;
    for (const Stroke& s : canvas.strokes)
        all.insert({double(s.color), s.start.x, s.start.y, s.end.x, s.end.y});
    for (const Fill& fill : canvas.fills) {
        std::vector<double> numbers{double(fill.color)};
        for (const Point2d point : fill.points)
            numbers.insert(numbers.end(), {point.x, point.y});
        all.insert(numbers);
    }
    return all;
}

TEST(DisplayList, RecordsInASpaceOfTheWindowsShape) {
    // The longer side gets 32000 units and the other keeps the proportion: 32000 / 800 = 40 for
    // each unit, and 600 * 40 = 24000.
    EXPECT_EQ(DisplayList().setDisplayListWindow({0, 0, 800, 600}),
              (DeviceRect{0, 0, 32000, 24000}));
    EXPECT_EQ(DisplayList().setDisplayListWindow({0, 0, 600, 800}),
              (DeviceRect{0, 0, 24000, 32000}));
}

TEST(DisplayList, KeepsAPrimitiveInTheSmallestCellAndFewestBytes) {
    // The numbers fit a row-by-row count of 8 x 8 cells of 4096 units, then 4 x 4 from 64 on, then
    // 2 x 2 from 80 on: 1 * 8 + 1 = 9, 64 + 1 = 65 and 80 + 2 = 82.
    EXPECT_EQ(commonCell({4096, 4096}, {8191, 8191}), 9u);
    EXPECT_EQ(commonCell({8192, 0}, {16383, 8191}), 65u);
    EXPECT_EQ(commonCell({0, 16384}, {9000, 16384}), 82u);
    // One unit long, but it crosses the middle of the space, so no smaller cell holds both ends.
    EXPECT_EQ(commonCell({16383, 0}, {16384, 0}), ROOT_CELL);

    // The first line is stored as its step, 50 and 20, or 0x32 and 0x14. The move goes 150 to the
    // right, too far for a byte, so x is stored whole as 300 = 0x12C, low byte first, and the
    // unchanged y is left out.
    DisplayListCell cell{.last = {100, 100}};
    cell.writeLineOp({150, 120});
    cell.writeLineOp({150, 120});
    cell.writeMoveOp({300, 120});
    EXPECT_THAT(cell.stream.bytes(),
                testing::ElementsAre(0x1A, 0x32, 0x14, 0x12, 0x00, 0x0D, 0x2C, 0x01));
}

// Steps from -127 to 127 take one byte; -128 is already written as an absolute coordinate. When
// one of two changed coordinates is too far, both become absolute, as for (1001, 872). A line to
// the current point still writes a step of zero, so a dot is not lost.
TEST(DisplayList, WritesAStepAsBytesUpToItsLimitsAndAbsoluteBeyond) {
    struct Case {
        bool line;
        DevicePoint to;
        std::vector<std::uint8_t> bytes;
    };
    // All from (1000, 1000); 1128 is 0x468, 1001 is 0x3E9 and 872 is 0x368.
    const Case cases[] = {
        {true, {1127, 1000}, {0x0A, 0x7F}},
        {true, {873, 1000}, {0x0A, 0x81}},
        {true, {1128, 1000}, {0x0E, 0x68, 0x04}},
        {true, {872, 1000}, {0x0E, 0x68, 0x03}},
        {true, {1000, 1128}, {0x16, 0x68, 0x04}},
        {true, {1000, 873}, {0x12, 0x81}},
        {true, {1001, 872}, {0x1E, 0xE9, 0x03, 0x68, 0x03}},
        {true, {1000, 1000}, {0x12, 0x00}},
        {false, {999, 1127}, {0x19, 0xFF, 0x7F}},
        {false, {1128, 1128}, {0x1D, 0x68, 0x04, 0x68, 0x04}},
    };
    for (const Case& c : cases) {
        DisplayListCell cell{.last = {1000, 1000}};
        if (c.line)
            cell.writeLineOp(c.to);
        else
            cell.writeMoveOp(c.to);
        EXPECT_THAT(cell.stream.bytes(), testing::ElementsAreArray(c.bytes))
            << c.to.x << ", " << c.to.y;
        // The next step is measured from `last`, so it must follow lines and moves alike, in
        // either form.
        EXPECT_EQ(cell.last, c.to);
    }
}

TEST(DisplayList, ReplaysWhatItRecorded) {
    Canvas canvas(createDrawing(), RECORDED);
    record(canvas, [](const LineContext& line) {
        std::mt19937 random(5);
        const auto between = [&](double low, double high) {
            return std::uniform_real_distribution(low, high)(random);
        };
        // Sizes of 300 and 3 put primitives into large and small cells, and starting points up to
        // 50 outside the window bring in clipped ones.
        for (int i = 0; i < 600; ++i) {
            setMappedColor(*line.context, static_cast<Color>(random() % 256));
            const Point3d at{between(-50, 850), between(-50, 650)};
            const double size = i % 3 == 0 ? 300 : 3;
            const Point3d to = at + Point3d{between(1, size), between(-size, size)};
            if (i % 4 == 0)
                drawSolidFace(line, {at, to, at + Y_AXIS * size, to + Y_AXIS * size});
            else
                drawLine(line, at, to);
        }
    });
    const auto recorded = primitives(canvas);
    // Keeps the comparison below from passing on two nearly empty sets. Fewer than 600 are
    // expected, as some primitives lie outside the window.
    ASSERT_GT(recorded.size(), 400u);

    // Without this the strokes of the recording would be counted together with those of the
    // replay.
    canvas.clear();
    ASSERT_FALSE(canvas.show(RECORDED.window));
    replayDisplayList(canvas.context());
    EXPECT_EQ(primitives(canvas), recorded);
}

TEST(DisplayList, ReplaysAPartOfTheViewFromTheCellsThatItMeets) {
    // Static, because the callback is a lambda without captures; cleared, because a repeated run
    // of the test would find the old values.
    static std::vector<int> progress;
    progress.clear();
    Canvas canvas(createDrawing(), RECORDED);
    setProgressCallback([](int percent, void*) { progress.push_back(percent); });
    record(canvas, [](const LineContext& line) {
        drawLine(line, {0, 20}, {800, 20});
        drawLine(line, {700, 500}, {710, 510});
        drawSolidFace(line, {{{40, 40}, {400, 40}, {40, 400}, {400, 400}}});
    });

    canvas.clear();
    // The window meets the first line and the face but not the short line at (700, 500). Of the
    // face it shows x from 40 to 90 and y from 40 to 70, hence 50 * 30 below.
    ASSERT_FALSE(canvas.show({{10, 10}, {90, 70}}));
    replayDisplayList(canvas.context());
    EXPECT_EQ(canvas.strokes.size(), 1u);
    EXPECT_TRUE(canvas.isStroked({10, 20}, 0.15) && canvas.isStroked({90, 20}, 0.15));
    EXPECT_NEAR(canvas.filledArea(), 50 * 30, 10);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 100);
}

TEST(DisplayList, IsRecordedAnewForAViewThatItCannotServe) {
    // The first view is 800 / 16 = 50 times narrower than the recorded one, beyond the 40 units
    // recorded for each world unit. The other two reach past the recorded window, to x = -8 and x
    // = 804.
    for (const Box2d window :
         {Box2d{{0, 0}, {16, 12}}, Box2d{{-8, 0}, {392, 300}}, Box2d{{404, 0}, {804, 300}}}) {
        Canvas canvas(createDrawing(), RECORDED);
        record(canvas, [](const LineContext&) {});
        EXPECT_TRUE(canvas.show(window));
        EXPECT_FALSE(canvas.context().displayListValid);
    }
}

TEST(DisplayList, MeasuresWhatAPassIntoNothingDrawsAndKeepsNothingOfIt) {
    const auto draw = [](const LineContext& line) {
        drawLine(line, {10, 10}, {20, 10});
        setMappedColor(*line.context, 3);
        drawSolidFace(line, {{{40, 40}, {50, 40}, {40, 50}, {50, 50}}});
        drawLine(line, {20, 10}, {300, 200});
    };
    Canvas kept(createDrawing(), RECORDED);
    record(kept, draw);
    Canvas measured(createDrawing(), RECORDED);
    {
        const ScopedValue measuring(measured.context().measuringOnly, true);
        record(measured, draw);
    }
    EXPECT_EQ(kept.strokes.size(), 2u);
    EXPECT_TRUE(measured.strokes.empty() && measured.fills.empty());
    // Rules out that the boxes compared next are equal only because nothing was measured.
    EXPECT_NE(kept.context().runningExtents, Box2d{});
    EXPECT_EQ(measured.context().runningExtents, kept.context().runningExtents);
    EXPECT_FALSE(measured.context().displayListValid);
    for (const DisplayListCell& cell : measured.context().displayList->cells)
        EXPECT_TRUE(cell.stream.empty());
}

// The last line starts where the first one ended, but the fill in between has moved the pen.
// Without a new move the line would start at the polygon.
TEST(DisplayList, MovesThePenBackAfterAPolygon) {
    Canvas canvas(createDrawing(), RECORDED);
    record(canvas, [](const LineContext& line) {
        drawLine(line, {10, 10}, {20, 10});
        drawSolidFace(line, {{{40, 40}, {50, 40}, {40, 50}, {50, 50}}});
        drawLine(line, {20, 10}, {30, 10});
    });
    EXPECT_THAT(canvas.strokes.back().start, IsNear(20, 10));
}

TEST(DisplayList, GivesTheHostItsCallbacksBackWhenAPassThrows) {
    Canvas canvas(createDrawing(), RECORDED);
    EXPECT_THROW(record(canvas, [](const LineContext&) { throw std::runtime_error("full"); }),
                 std::runtime_error);
    // The pass replaces lineTo while it records, so equality with hostLineTo shows that it was put
    // back.
    EXPECT_EQ(drawingState().lineTo, drawingState().hostLineTo);
    EXPECT_FALSE(canvas.context().displayListValid);
}

TEST(DisplayList, CarriesPicturesToTheHostsScale) {
    static std::vector<std::string> received;
    received.clear();
    Canvas canvas(createDrawing(), RECORDED);
    setImageCallback([](const ImageRecord& image, void*) {
        EXPECT_EQ(image.oppositeCorner, (DevicePoint{30, 40}));
        EXPECT_EQ(image.clipPoints.size(), 4u);
        received.emplace_back(asText(image.picture));
    });
    setQuadRecordCallback([](const QuadRecord& quad, void*) {
        EXPECT_EQ(quad.boundary, (std::vector<DevicePoint>{{2, 3}}));
        EXPECT_EQ(quad.hostImage, &received);
        received.emplace_back("quad");
    });
    setStreamRecordCallback([](ByteSpan bytes, void*) {
        // A record too short to hold a run after two bytes is passed over, so of the three records
        // only the last adds an entry.
        const auto run = BlobStream(bytes.subspan(2)).read<ImageStreamRun>();
        if (run)
            received.push_back(std::to_string(int(run->end.y)) + "/" +
                               std::to_string(int(run->end.row)));
    });
    record(canvas, [](const LineContext& line) {
        ImageRecord image{.picture = asBytes("picture")};
        drawFilledQuad(line, {{{10, 10}, {30, 10}, {10, 40}, {30, 40}}}, 0, &image);
        // Coordinates given during a pass are in recording units: (80, 120) / 40 is the (2, 3)
        // that the callback expects. The host's pointer must come back unchanged.
        drawingState().quadRecord({.boundary = {{80, 120}}, .hostImage = &received}, nullptr);

        // The second record starts with the last two bytes of a run of twenty bits.
        VmBlob stream;
        writeBlobValue(stream, ImageStreamHeader{.format = PixelFormat::Bits});
        writeBlobValue(stream, ImageStreamRun{.pixelCount = 20});
        // Twenty bits take three bytes. The cut two bytes before the end leaves one of them in the
        // second record and two in the third.
        stream.resize(stream.size() + 3);
        const std::size_t cut = stream.size() - 2;
        // Only y is scaled, 400 / 40 = 10, while row is a count and stays 400, hence "10/400".
        writeBlobValue(stream, ImageStreamRun{.end = {.y = 400, .row = 400}});
        drawingState().streamRecord(ByteSpan(stream).first(16), nullptr);
        drawingState().streamRecord(ByteSpan(stream).subspan(16, cut - 16), nullptr);
        drawingState().streamRecord(ByteSpan(stream).subspan(cut), nullptr);
    });
    // The callbacks fire once during the recording and again here. By now `stream` is gone, so the
    // list must hold its own copy of those bytes.
    replayDisplayList(canvas.context());
    EXPECT_THAT(received,
                testing::ElementsAre("picture", "quad", "10/400", "picture", "quad", "10/400"));
}

}  // namespace
}  // namespace vexal::test
