/*
 * Renders small drawings through the exported functions and checks the pictures by the place, size
 * and number of pixels of each colour. Most tests write a DXF file into the fixture's folder, call
 * one or more render functions and decode what they wrote; others read header bytes directly or
 * render into memory of their own. Settings made through the set functions hold for the later
 * calls of the same test, and the fixture resets them afterwards.
 */
#include "fixture.h"

#include "interface/color_slots.h"
#include "math/palette.h"
#include "vexal/surface.h"

#include <cmath>

namespace vexal::test {
namespace {

using platform::BLACK;
using platform::WHITE;
using Pictures = LibraryTest;

// The rectangle names the last pixel on each side, while a patch ends one past it, hence the - 1.
// One pixel of play allows for rounding.
void expectPatch(const platform::Bitmap& picture, platform::Color color, platform::Rect where) {
    const Patch patch = patchOf(picture.view(), color);
    EXPECT_NEAR(patch.left, where.left, 1);
    EXPECT_NEAR(patch.top, where.top, 1);
    EXPECT_NEAR(patch.right - 1, where.right, 1);
    EXPECT_NEAR(patch.bottom - 1, where.bottom, 1);
}

TEST_F(Pictures, ShowTheExtentsCentredWithAMargin) {
    // 3.8 pixels to the unit, about (200, 150).
    const auto picture = render(flag(), 400, 300);
    // 100 units by 3.8 are 380 pixels, from 10 to 390; 50 units are 190, from 55 to 245.
    expectPatch(picture, WHITE, {10, 55, 390, 245});
    // The square spans 10 to 20 across, that is 200 - 40 * 3.8 = 48 to 86. Heights run upwards in
    // the drawing, so its top at 40 lies at 150 - 15 * 3.8 = 93.
    expectPatch(picture, RED, {48, 93, 86, 131});
    expectPatch(picture, GREEN, {314, 93, 314, 207});
    const Patch square = patchOf(picture.view(), RED), frame = patchOf(picture.view(), WHITE);
    // The square is filled without gaps, and the frame is one pixel thick: its four sides, less
    // the corners that would count twice. A frame of 381 by 191 has 1140 pixels.
    EXPECT_EQ(square.count, (square.right - square.left) * (square.bottom - square.top));
    EXPECT_EQ(frame.count, 2 * (frame.right - frame.left + frame.bottom - frame.top) - 4);
}

TEST_F(Pictures, TurnHalfWayRoundWithANegativeZoom) {
    // Those of the picture above, each mirrored in both directions.
    setzoomfactor(-0.95);
    const auto picture = render(flag(), 400, 300);
    // In a picture 400 wide, column x goes to 399 - x, so the old right edge gives the new left
    // one; rows do the same with 299.
    expectPatch(picture, WHITE, {399 - 390, 299 - 245, 399 - 10, 299 - 55});
    expectPatch(picture, RED, {399 - 86, 299 - 131, 399 - 48, 299 - 93});
    expectPatch(picture, GREEN, {399 - 314, 299 - 207, 399 - 314, 299 - 93});
}

TEST_F(Pictures, ShowOnlyExtentsFrom0point0001To1e10Units) {
    // One side out of range is enough: 1 by 0.00005 is refused for its height. In the last case a
    // single far line stretches the extents and takes a sound drawing down with it.
    const struct {
        std::string entities;
        bool shows;
    } cases[] = {{dxfLine(0, 0, 1e-5, 1e-5), false},
                 {dxfLine(0, 0, 2e-4, 2e-4), true},
                 {dxfLine(0, 0, 1, 5e-5), false},
                 {dxfLine(0, 0, 2e10, 1), false},
                 {dxfLine(0, 0, 5e9, 5e9), true},
                 {dxfLine(0, 0, 100, 50) + dxfLine(2e10, 0, 2e10, 1), false}};  // a stray line
    for (const auto& [entities, shows] : cases) {
        const char* drawing = write("a.dxf", dxfOf(entities));
        EXPECT_EQ(renderbmp(drawing, path("a.bmp"), 40, 30), shows) << entities;
        EXPECT_EQ(renderkvt(drawing, path("a.kvt"), 40, 30), shows) << entities;
    }
}

TEST_F(Pictures, FollowTheSettings) {
    setbackcolor(VEXAL_RGB(0, 0, 255));
    setpenwidth2(5);
    auto picture = render(flag(), 400, 300);
    EXPECT_EQ(picture.view().pixel(0, 0), BLUE);
    // Five pixels of pen reach two beyond the line on either side, so 10 becomes 8 and 390 becomes
    // 392. Colour 7 is black on this background and white on the default one.
    expectPatch(picture, BLACK, {8, 53, 392, 247});
    expectPatch(picture, GREEN, {312, 91, 316, 209});

    setcolormode(0);
    picture = render(flag(), 400, 300);
    // This pixel lies inside the red square, which is drawn black without colours. The counts must
    // add up to 400 * 300, so no third colour is left, not even in the background.
    EXPECT_EQ(picture.view().pixel(60, 110), BLACK);
    EXPECT_EQ(patchOf(picture.view(), WHITE).count + patchOf(picture.view(), BLACK).count, 120'000);

    setzoomfactor(1.5);
    resetcolors();
    picture = render(flag(), 400, 300);
    EXPECT_EQ(picture.view().pixel(200, 150), BLACK);
    // The width decides the fit at 4 pixels to the unit, and 1.5 makes that 6. The line at 80 is
    // 30 units right of the middle: 200 + 30 * 6 = 380. Green also shows that the reset brought
    // the colours back.
    expectPatch(picture, GREEN, {380, 60, 380, 240});
}

TEST_F(Pictures, ALineAfterAFillStartsWhereItShould) {
    // A line from each corner, since any of them may be where the fill leaves the pen.
    for (const auto& [x, y] : {std::pair(0, 0), {10, 0}, {0, 10}}) {
        // The third and fourth corners of a SOLID go crosswise, so these four points make a square
        // and not a bow tie.
        const std::string fill = "0 SOLID 8 0 10 0 20 0 11 10 21 0 12 0 22 10 13 0 23 10 ";
        const auto picture = render(
            write("a.dxf", dxfOf(dxfLine(0, 0, 20, 20) + fill + dxfLine(x, y, x, y + 10, 3))), 100,
            100);
        // 95 pixels for 20 units make 4.75 to the unit, so ten units come to about 48. A line
        // begun at the wrong point would be longer, or slant over more than one column.
        EXPECT_NEAR(patchOf(picture.view(), GREEN).count, 48, 1);
        EXPECT_EQ(patchOf(picture.view(), GREEN).right - patchOf(picture.view(), GREEN).left, 1);
    }
}

TEST(ColorSlots, TheNinthColourReplacesTheFirst) {
    ColorSlots slots(0);
    const ColorSlot* first = &slots.slotFor(20);
    // With 20 already in, these seven fill the eight slots, and none may take the first one.
    for (Color color = 21; color < 28; ++color)
        EXPECT_NE(&slots.slotFor(color), first);
    EXPECT_EQ(slots.slotFor(20).brush.color(), platform::makeColor(255, 64, 0));
    // Colour 20 was asked for just above and still gives way: slots are replaced in the order they
    // were filled, not by their last use.
    EXPECT_EQ(&slots.slotFor(28), first);
    EXPECT_EQ(slots.slotFor(1).pen.color(), RED);
}

TEST_F(Pictures, AreTheSameInEveryLosslessFormat) {
    // An odd width makes rows of 303 bytes, which BMP pads to 304, so a slip in the padding would
    // skew the picture.
    const Sketch expected = sketchOf(render(flag(), 101, 50).view());
    const std::pair<const char*, decltype(&renderpng)> formats[] = {
        {"a.png", renderpng},  {"a.tif", rendertif},  {"a.tga", rendertga},
        {"a.gif", rendergif},  {"b.png", renderpng2}, {"b.tif", rendertif2},
        {"b.tga", rendertga2}, {"b.gif", rendergif2}, {"b.bmp", renderbmp2}};
    for (const auto& [name, function] : formats) {
        ASSERT_TRUE(function(flag(), path(name), 101, 50)) << name;
        EXPECT_EQ(sketchOf(decodePicture(path(name)).view()), expected) << name;
    }
    const std::string bmp = readFile(path("b.bmp"));
    // 50 rows of 304 bytes are 15200, and the two headers of 14 and 40 bytes add 54. The file
    // states its size at offset 2 and the start of its pixels at offset 10.
    EXPECT_EQ(bmp.size(), 15'254U);
    EXPECT_EQ(littleEndian(bmp, 2, 4), 15'254U);
    EXPECT_EQ(littleEndian(bmp, 10, 4), 54U);

    ASSERT_TRUE(renderjpg2(flag(), path("a.jpg"), 400, 300));
    // JPEG alters colours slightly, so only a strong red is asked for, at the middle of the
    // square.
    EXPECT_GT(platform::redOf(decodePicture(path("a.jpg")).view().pixel(67, 112)), 240);
}

TEST_F(Pictures, TiffFilesHaveTheCompressionAskedFor) {
    constexpr std::uint32_t COMPRESSION_TAG = 259, NONE = 1, LZW = 5, PACKBITS = 32773;
    for (const auto& [type, scheme] : {std::pair(0, NONE), {1, LZW}, {2, PACKBITS}, {7, LZW}}) {
        ASSERT_TRUE(rendertifext2(flag(), path("a.tif"), 40, 30, type));
        const std::string tiff = readFile(path("a.tif"));
        // Offset 4 holds the position of the first directory, which begins with a two-byte count.
        // The entries after it have 12 bytes each, the tag at 0 and the value at 8. Without the
        // tag the search ends in the exception of at().
        std::size_t entry = littleEndian(tiff, 4, 4) + 2;
        while (littleEndian(tiff, entry, 2) != COMPRESSION_TAG)
            entry += 12;
        EXPECT_EQ(littleEndian(tiff, entry + 8, 2), scheme) << type;
    }
}

TEST_F(Pictures, GoIntoTheHostsOwnPixels) {
    const auto expected = render(flag(), 64, 32);
    for (const auto function : {renderdc, renderdc2, renderwnd, renderwnd2}) {
        // Rows are 70 pixels long and the picture takes 64, so the last six of each must keep
        // their 1. Pixel 133 is column 63 of row 1 and is drawn; 134 is column 64 and is not.
        std::vector<platform::Color> pixels(70 * 32, 1);
        vexal_surface surface{pixels.data(), 70, 32, 70 * 4, VEXAL_RGBA32};
        ASSERT_TRUE(function(flag(), vexal_surface_dc(&surface), 64, 32));
        for (int i = 0; i < 70 * 32; ++i)
            ASSERT_EQ(pixels[i],
                      i % 70 < 64 ? expected.view().pixel(i % 70, i / 70) | 0xFF000000 : 1);
        EXPECT_FALSE(function(flag(), nullptr, 64, 32));
    }
}

TEST_F(Pictures, AreNotMadeOfWhatCannotBeDrawn) {
    const char* output = path("out.bmp");
    for (const char* drawing :
         {path("missing.dxf"), write("flag.txt", flagDrawing()), write("flag.wmf", flagDrawing()),
          write("empty.dxf", dxfOf("")), write("flat.dxf", dxfOf(dxfLine(0, 0, 10, 0))),
          write("vast.dxf", dxfOf(dxfLine(0, 0, 1e12, 1e12))), write("bad.emf", flagDrawing()),
          write("bad.dwg", "AC1015"), ".dxf", ""})
        EXPECT_FALSE(renderbmp(drawing, output, 40, 30)) << drawing;
    EXPECT_FALSE(renderbmp(nullptr, output, 40, 30));
    // 32000 is the longest side allowed, as the last call of this test shows, so 32001 is just too
    // much.
    for (const int side : {0, -1, 32001}) {
        EXPECT_FALSE(renderbmp(flag(), output, side, 30));
        EXPECT_FALSE(renderbmp(flag(), output, 40, side));
    }
    // Infinity and a number too small to divide by usefully are refused like zero and NaN.
    for (const double zoom : {0.0, std::nan(""), HUGE_VAL, 1e-320}) {
        setzoomfactor(zoom);
        EXPECT_FALSE(renderbmp(flag(), output, 40, 30)) << zoom;
    }
    // A refused call must not leave a file behind, not even an empty one; all those above name
    // this same output.
    EXPECT_FALSE(std::filesystem::exists(output));

    // The last zoom of the loop is still set and would make the next call fail as well.
    setzoomfactor2(1);
    EXPECT_TRUE(renderbmp(write("FLAG.DXF", flagDrawing()), output, 32000, 1));
}

TEST_F(Pictures, AreMadeOfADrawingUnderAnyNameOnlyByTheCallsThatSaySo) {
    const auto pictures = {renderbmp, rendergif, renderpng, rendertif,
                           renderjpg, rendertga, renderemf, renderkvt};
    for (const char* name : {"flag.txt", "flag", "flag.DXF"}) {
        const char* drawing = write(name, flagDrawing());
        // The extension counts in capitals too. The three calls after the inner loop take the
        // drawing whatever its name.
        const bool isNamedSo = std::string_view(name).ends_with(".DXF");
        for (const auto function : pictures)
            EXPECT_EQ(function(drawing, path("out"), 40, 30), isNamedSo) << name;
        EXPECT_TRUE(renderwmf(drawing, path("out.wmf"), 1200, 900, 600)) << name;
        EXPECT_TRUE(saveasdxf(drawing, path("out.dxf"), 14)) << name;
        EXPECT_TRUE(saveasdwg(drawing, path("out.dwg"), 14)) << name;
    }
}

TEST_F(Pictures, EveryOutputFailsOnAFullDiskAndInAMissingFolder) {
    // /dev/full opens but fails every write, while the missing folder already fails on opening. A
    // picture of 8 by 8 may fit into a write buffer, so the error may show only when that is
    // flushed or closed.
    for (const char* output : {"/dev/full", path("missing/out")}) {
        for (const auto function : {renderbmp, rendergif, renderpng, rendertif, renderjpg,
                                    rendertga, renderemf, renderkvt})
            EXPECT_FALSE(function(flag(), output, 8, 8)) << output;
        EXPECT_FALSE(renderwmf(flag(), output, 1200, 900, 600)) << output;
        EXPECT_FALSE(saveasdxf(flag(), output, 12)) << output;
        EXPECT_FALSE(saveasdwg(flag(), output, 14)) << output;
    }
    // Clearing away the output of a failed call must not remove the device itself, which it could
    // when run with full rights.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

/// A proxy entity of a table's merged cell, 20 by 9 with a background of colour 165 and a text in
/// colour 7, as its stream gives them.
std::string tableCellProxy() {
    // Eight bytes of header come first, left at zero here, then the records.
    std::string stream(8, '\0');
    const auto add = [&](std::int32_t type, const auto&... fields) {
        const auto append = [&](const auto& field) {
            stream.append(reinterpret_cast<const char*>(&field), sizeof field);
        };
        // The length of a record counts itself and the type, four bytes each: one integer field
        // makes 12.
        append(static_cast<std::int32_t>((8 + ... + sizeof fields)));
        append(type);
        (append(fields), ...);
    };
    using P = std::array<double, 3>;
    constexpr P UP{0, 0, 1}, ALONG{1, 0, 0};
    // The low byte, 0xA5, is the colour index 165; the record before the text sets 7 in the same
    // way.
    add(22, 0xC30000A5U);
    add(20, 1);
    // Four corners, then a list of five numbers for the one face: its 4 corners and their indices
    // 0 to 3.
    add(9, 4, P{0, 0}, P{20, 0}, P{20, 9}, P{0, 9}, 5, 4, 0, 1, 2, 3, 0, 0, 0);
    add(22, 0xC3000007U);
    // The literal has a zero of its own besides the one written, four bytes in all, which keeps
    // the record's length a multiple of four.
    add(10, P{2, 3}, UP, ALONG, 3.0, 1.0, 0.0, "AB\0");
    std::string hex;
    // High half first, so 0xA5 becomes "A5". The cast keeps bytes above 127 from turning negative.
    for (const char byte : stream)
        for (const int shift : {4, 0})
            hex += "0123456789ABCDEF"[static_cast<std::uint8_t>(byte) >> shift & 0xF];
    // Group 92 counts bytes, not hex digits, of which there are twice as many. The entity's own
    // colour 3 occurs nowhere in the stream, so drawing with it would fail the test.
    return "0 ACAD_PROXY_ENTITY 8 0 62 3 92 " + std::to_string(stream.size()) + " 310 " + hex + ' ';
}

TEST_F(Pictures, ShowTheTextOfATableCellOnItsBackground) {
    const auto picture = render(write("cell.dxf", dxfOf(tableCellProxy())), 400, 300);
    const Patch cell = patchOf(picture.view(), ACI_PALETTE[165].colorRef());
    const Patch text = patchOf(picture.view(), WHITE);
    // 20 by 9 units are 380 by 171 pixels; the tenth left over is room for the text that covers
    // part of the background.
    EXPECT_GT(cell.count, 0.9 * 380 * 171);  // 19 pixels to the unit
    ASSERT_GT(text.count, 100);
    EXPECT_GT(text.left, cell.left);
    EXPECT_GT(text.top, cell.top);
    EXPECT_LT(text.right, cell.right);
    EXPECT_LT(text.bottom, cell.bottom);
}

}  // namespace
}  // namespace vexal::test
