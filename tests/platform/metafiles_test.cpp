/*
 * Checks the playing and recording of metafiles by their results. For the player, metafileOf()
 * turns lists of Records into bytes, and the red pixels painted are measured; the same bytes are
 * then cut short or damaged to see that bad input is refused or survived. For the recorders,
 * scribble() draws a repeatable picture, which is either played back and compared with direct
 * drawing or walked record by record.
 */
#include "platform/metafiles.h"

#include "platform/byte_writer.h"
#include "platform/portable/metafiles/emf_format.h"
#include "support/pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <numbers>
#include <random>

namespace vexal::test {
namespace {

using namespace platform;
using enum emf::RecordType;
using Bytes = std::vector<std::uint8_t>;
using Fields = std::vector<std::int64_t>;

struct Record {
    emf::RecordType type;
    Fields fields;
};
using Records = std::vector<Record>;

constexpr int SIDE = 100;
constexpr double PI = std::numbers::pi;

// Gives the bits of the float as an unsigned number, so that a negative one still fits a 32-bit
// field: 1.0 becomes 0x3F800000.
std::int64_t real(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Puts x in the low half and y in the high half, so pair16(10, 50) is 0x0032000A. The masks keep a
// negative x from spilling into y.
std::int64_t pair16(int x, int y) {
    return (x & 0xFFFF) | std::int64_t{y & 0xFFFF} << 16;
}

/// For a device of one pixel to the millimetre, with a red brush and no pen selected.
Bytes metafileOf(Records records) {
    // The 3 in the header is the number of object slots, slot 0 included. The brush takes slot 1,
    // which leaves slot 2 for the pen or font of a test.
    records.insert(
        records.begin(),
        {{Header, {0, 0, 99, 99, 0,   0,   100 * SIDE, 100 * SIDE, emf::SIGNATURE, 0x10000, 0, 0,
                   3, 0, 0,  0,  500, 500, 500,        500}},
         {CreateBrush, {1, emf::BRUSH_SOLID, RED, 0}},
         {SelectObject, {1}},
         {SelectObject, {static_cast<std::int64_t>(emf::StockObject::NullPen)}}});
    records.push_back({EndOfFile, {0, 16, 20}});
    ByteWriter file;
    for (const auto& [type, fields] : records) {
        // The size counts the type and the size field themselves, 8 bytes, so a Rectangle with
        // four fields is 24 bytes long.
        file.dwords(type, 8 + 4 * fields.size());
        for (const std::int64_t field : fields)
            file.dwords(field);
    }
    return file.take();
}

std::optional<Bitmap> played(const Bytes& metafile, Size size = {SIDE, SIDE}) {
    auto picture = Bitmap::create(size);
    return playEnhMetafile(metafile, *picture) ? std::move(picture) : std::nullopt;
}

Records operator+(Records first, const Records& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A width of 0 draws a line one pixel wide, so stroked shapes end one pixel further than filled
// ones: an arc reaching 80 has its right edge at 81.
const Records RED_PEN{{CreatePen, {2, emf::PEN_SOLID, 0, 0, RED}}, {SelectObject, {2}}};
const Record SQUARE{Rectangle, {10, 10, 20, 20}};

/// Two by two pixels with a palette: red at the top left, green elsewhere.
const Fields BITMAP{40, 2, 2, pair16(1, 8), 0, 0, 0, 0, 2, 0, 0x00FF00, 0xFF0000, 0x0000, 0x0001};

// The bitmap follows the fixed fields directly, so the offsets inside the record must agree with
// their number: StretchDibits has 18, which puts the bitmap's header at 8 + 4 * 18 = 80 and its
// pixels 48 bytes later, at 128.
Record withBitmap(Record record) {
    record.fields.insert(record.fields.end(), BITMAP.begin(), BITMAP.end());
    return record;
}

/// "HH" in capitals 41 pixels high and 38 wide, 50 apart.
Records text(int escapement, int alignment, Point at) {
    Fields font{2, -56, 0, escapement, 0, 700, 0, 0};
    const std::string_view name = "DejaVu Sans";
    // The name fills 32 characters, two to a field, padded with zeros. It has 11 letters, so the
    // last pair reads index 11, the literal's closing null, through data() because that lies
    // outside the view itself.
    for (std::size_t i = 0; i < 32; i += 2)
        font.push_back(i < name.size() ? pair16(name[i], name.data()[i + 1]) : 0);
    // In the last record 17 fields come before the string, which therefore starts at 8 + 4 * 17 =
    // 76, and the two advances at 80.
    return {
        {CreateFont, font},
        {SelectObject, {2}},
        {SetTextColor, {RED}},
        {SetTextAlign, {alignment}},
        {TextOutUnicode,
         {0, 0, 0, 0, 1, 0, 0, at.x, at.y, 2, 76, 0, 0, 0, 0, 0, 80, pair16('H', 'H'), 50, 50}}};
}

struct Case {
    const char* name;
    Records records;
    // Right and bottom are exclusive. In "window and viewport" x from 10 to 20 becomes (x - 10) *
    // 4, 0 to 40, and y becomes 100 - 2 * y, 80 to 60.
    Rect extent;  ///< of the red pixels
    // In pixels, and left out where only the extent is tested; the count is then compared with
    // itself. The 1640 of the first polygon is the sum of rows of 80, 78 and so on down to 2.
    std::optional<double> area;
};

// clang-format off
const std::vector<Case> CASES{
    {"polygon", {{Polygon16, {0, 0, 0, 0, 3, pair16(10, 10), pair16(90, 10), pair16(10, 50)}}}, {10, 10, 90, 50}, 1640},
    {"polygon with a hole", {{PolyPolygon, {0, 0, 0, 0, 2, 8, 4, 4, 0, 0, 40, 0, 40, 40, 0, 40, 10, 10, 30, 10, 30, 30, 10, 30}}}, {0, 0, 40, 40}, 1200},
    {"ellipse", {{Ellipse, {10, 30, 90, 70}}}, {10, 30, 90, 70}, PI * 40 * 20},
    {"rounded rectangle", {{RoundRect, {10, 10, 90, 90, 60, 60}}}, {10, 10, 90, 90}, 6400 - (4 - PI) * 900},
    {"pie", {{Pie, {0, 0, 100, 100, 200, 50, 50, 0}}}, {50, 0, 100, 50}, PI * 625},
    {"clockwise chord", {{SetArcDirection, {2}}, {Chord, {0, 0, 100, 100, 100, 50, 0, 50}}}, {0, 50, 100, 100}, PI * 1250},
    {"arc", RED_PEN + Records{{Arc, {10, 10, 90, 90, 50, 0, 0, 50}}}, {10, 10, 51, 50}},
    {"arc by angles", RED_PEN + Records{{MoveTo, {50, 50}}, {AngleArc, {50, 50, 30, real(0), real(-90)}}}, {50, 50, 81, 81}},
    {"Bezier", RED_PEN + Records{{PolyBezier, {0, 0, 0, 0, 4, 10, 90, 10, 10, 90, 10, 90, 90}}}, {10, 30, 91, 91}},
    {"wide pen", {{CreateExtendedPen, {2, 0, 0, 0, 0, 0x10000, 10, 0, RED, 0, 0}}, {SelectObject, {2}}, {Polyline, {0, 0, 0, 0, 2, 20, 50, 80, 50}}}, {15, 45, 85, 55}, 600 + PI * 25},
    {"path", {{BeginPath}, {MoveTo, {10, 90}}, {PolyBezierTo16, {0, 0, 0, 0, 3, pair16(10, 10), pair16(90, 10), pair16(90, 90)}}, {LineTo, {50, 90}}, {CloseFigure}, {EndPath}, {FillPath, {0, 0, 0, 0}}}, {10, 30, 90, 90}, 0.6 * 80 * 80},
    {"abandoned path", {{BeginPath}, {Ellipse, {0, 0, 99, 99}}, {AbortPath}, {FillPath, {0, 0, 0, 0}}, SQUARE}, {10, 10, 20, 20}, 100},
    {"mixed steps", RED_PEN + Records{{PolyDraw, {0, 0, 0, 0, 3, 10, 10, 40, 10, 40, 40, 0x030206}}}, {10, 10, 41, 41}, 90},
    {"window and viewport", {{SetMapMode, {8}}, {SetWindowOrigin, {10, 0}}, {SetWindowExtent, {10, 10}}, {SetViewportExtent, {40, -20}}, {SetViewportOrigin, {0, 100}}, SQUARE}, {0, 60, 40, 80}, 800},
    {"isotropic", {{SetMapMode, {7}}, {SetWindowExtent, {10, 10}}, {SetViewportExtent, {40, 20}}, SQUARE}, {20, 20, 40, 40}, 400},
    {"tenths of a millimetre", {{SetMapMode, {2}}, {Rectangle, {100, -100, 300, -500}}}, {10, 10, 30, 50}, 800},
    {"world transform", {{SetWorldTransform, {real(0), real(1), real(-1), real(0), real(90), real(0)}}, {ModifyWorldTransform, {real(3), 0, 0, real(1), 0, 0, 2}}, SQUARE}, {70, 30, 80, 60}, 300},
    {"saved states", {{SaveState}, {SetViewportOrigin, {50, 0}}, {SaveState}, {SetMapMode, {3}}, {RestoreState, {-2}}, {RestoreState, {-9}}, SQUARE}, {10, 10, 20, 20}, 100},
    {"unknown record", {{emf::RecordType{4711}, {1, 2}}, SQUARE}, {10, 10, 20, 20}, 100},
    {"brush copy", {{BitBlt, {0, 0, 0, 0, 5, 6, 20, 30, 0xF00021, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, {5, 6, 25, 36}, 600},
    {"bitmap", {withBitmap({StretchDibits, {0, 0, 0, 0, 10, 20, 0, 0, 2, 2, 80, 48, 128, 8, 0, 0xCC0020, 80, 40}})}, {10, 20, 50, 40}, 800},
    {"mirrored bitmap", {withBitmap({StretchBlt, {0, 0, 0, 0, 90, 20, -80, 40, 0xCC0020, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 108, 48, 156, 8, 2, 2}})}, {50, 20, 90, 40}, 800},
    {"text", text(0, 24, {0, 60}), {5, 19, 92, 60}},
    {"centred text running upwards", text(900, 24 | 6, {60, 50}), {19, 8, 60, 95}},
};
// clang-format on

TEST(EmfPlayer, DrawsTheRecordsOfOtherPrograms) {
    for (const Case& each : CASES) {
        SCOPED_TRACE(each.name);
        const auto picture = played(metafileOf(each.records));
        ASSERT_TRUE(picture);
        const Patch red = patchOf(picture->view(), RED);
        EXPECT_NEAR(red.left, each.extent.left, 1);
        EXPECT_NEAR(red.top, each.extent.top, 1);
        EXPECT_NEAR(red.right, each.extent.right, 1);
        EXPECT_NEAR(red.bottom, each.extent.bottom, 1);
        EXPECT_NEAR(red.count, each.area.value_or(red.count), 0.03 * red.count);
    }
}

TEST(EmfPlayer, RefusesWhatCannotBeRight) {
    // Slot 70 lies beyond the three slots of the header, and LineTo lacks its second coordinate.
    // The 0x20000001 points of 8 bytes come to 8 in 32 bits, which would seem to fit the one point
    // given.
    for (const Record& record : Records{{SelectObject, {70}},
                                        {CreatePen, {70, 0, 0, 0, 0}},
                                        {LineTo, {1}},
                                        {Polygon, {0, 0, 0, 0, 0x20000001, 1, 1}},
                                        {PolyPolygon16, {0, 0, 0, 0, -1, 1, 1}}})
        EXPECT_FALSE(played(metafileOf({record}))) << static_cast<int>(record.type);
    const Bytes whole = metafileOf({SQUARE});
    // Tries each length from nothing to one byte short, none of which holds the whole closing
    // record.
    for (auto end = whole.begin(); end != whole.end(); ++end)
        EXPECT_FALSE(played({whole.begin(), end}));
}

TEST(EmfPlayer, SurvivesAnyValueInAnyField) {
    for (const Case& each : CASES) {
        const Bytes sound = metafileOf(each.records);
        for (std::size_t at = 0; at < sound.size(); at += 4) {
            // Zero, all bits set, the largest and smallest signed numbers and the largest finite
            // float go in turn into each field, record types and sizes included.
            for (const std::uint32_t value : {0U, ~0U, 0x7FFFFFFFU, 0x80000000U, 0x7F7FFFFFU}) {
                Bytes damaged = sound;
                std::ranges::copy(std::bit_cast<std::array<std::uint8_t, 4>>(value), &damaged[at]);
                // The result is ignored because playing and refusing are both allowed; the player
                // only has to come back. The small picture keeps the many runs short.
                played(damaged, {8, 8});
            }
        }
    }
}

void scribble(DeviceContext& context, Size size) {
    // The fixed seed makes each call with the same size draw the same picture, which the
    // comparison of direct and replayed pixels depends on.
    std::mt19937 random(7);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    // Points reach up to 4 pixels outside the picture, so clipping at the edges is exercised as
    // well.
    const auto point = [&] { return Point{below(size.width + 8) - 4, below(size.height + 8) - 4}; };
    context.fillRect({0, 0, size.width, size.height}, BLUE);
    for (int i = 0; i < 20; ++i) {
        context.selectPen(Pen(below(WHITE), i % 4));
        context.selectBrush(Brush(below(WHITE)));
        context.setFillMode(i % 3 ? FillMode::Winding : FillMode::Alternate);
        context.polygon(std::array{point(), point(), point(), point(), point()});
        context.moveTo(point());
        context.lineTo(point());
        context.lineTo(point());
        context.setPixel(point(), GREEN);
    }
}

TEST(EmfRecorder, PlaysBackToTheSamePixels) {
    for (const Size size : {Size{1, 1}, Size{97, 61}, Size{32000, 3}}) {
        Bitmap direct = *Bitmap::create(size);
        scribble(*createMemoryContext(direct), size);
        const auto recorder = createEnhMetafile(size, {"a", "b"});
        scribble(*recorder, size);
        const auto replayed = played(recorder->close().value(), size);
        ASSERT_TRUE(replayed);
        EXPECT_TRUE(std::ranges::equal(replayed->view().bytes(), direct.view().bytes()));
    }
}

TEST(WmfRecorder, KeepsItsHeaderAndItsObjectTableTrue) {
    const auto recorder = createWindowsMetafile({97, 61});
    scribble(*recorder, {97, 61});
    const Bytes file = recorder->close().value();
    const auto word = [&](std::size_t i) { return file.at(2 * i) + 256U * file.at(2 * i + 1); };
    // Sizes in this format are counted in 16-bit words, hence the doubling.
    EXPECT_EQ(word(3) * 2, file.size());

    std::vector<bool> taken(word(5));
    std::size_t at = word(1), longest = 0;
    for (; word(at + 2) != 0; at += word(at)) {
        longest = std::max<std::size_t>(longest, word(at));
        const unsigned function = word(at + 2);
        const bool creates = function == 0x02FA || function == 0x02FC, deletes = function == 0x01F0;
        if (creates) {
            // Records that create an object carry no slot number; the object takes the lowest free
            // slot. With none free, at() throws and the test fails.
            taken.at(std::find(taken.begin(), taken.end(), false) - taken.begin()) = true;
        } else if (deletes || function == 0x012D) {
            // An object must exist when it is selected or deleted; only deleting frees its slot.
            EXPECT_TRUE(taken.at(word(at + 3)));
            taken[word(at + 3)] = !deletes;
        }
    }
    // The closing record is three words long and must be the last thing in the file.
    EXPECT_EQ((at + 3) * 2, file.size());
    EXPECT_EQ(word(6), longest);
    // Each object created has been deleted by the end.
    EXPECT_EQ(std::count(taken.begin(), taken.end(), true), 0);
}

}  // namespace
}  // namespace vexal::test
