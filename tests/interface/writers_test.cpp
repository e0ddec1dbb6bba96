/*
 * Feeds the picture writers and the metafile holder directly from memory, without rendering a
 * drawing. Bitmaps go through the BMP, GIF and PNG writers and are decoded again to compare
 * pixels, while the placeable metafile is compared byte by byte. In each class, creating has to
 * succeed before saving can.
 */
#include "fixture.h"

#include "interface/writers/bmp_writer.h"
#include "interface/writers/gif_builder.h"
#include "interface/writers/image_exporter.h"
#include "interface/writers/placeable_metafile.h"
#include "platform/portable/clipboard.h"

#include <array>

namespace vexal::test {
namespace {

using platform::DibView;
using platform::makeColor;
using Writers = LibraryTest;

TEST_F(Writers, TakePicturesOfOtherDepths) {
    // One pixel to the row, the bottom row first; the rest is padding.
    const std::array<platform::Color, 2> palette{GREEN, BLUE};
    // Only the top bit of a row's first byte is a pixel: 0 in 0x7F picks green for the bottom row,
    // 1 in 0x80 picks blue for the top one. The 32-bit rows below say the same in blue, green, red
    // order.
    const std::array<std::uint8_t, 8> bits{0x7F, 9, 9, 9, 0x80, 9, 9, 9};
    const std::array<std::uint8_t, 8> dwords{0, 255, 0, 0, 255, 0, 0, 0};
    for (const DibView& picture :
         {DibView{{1, 2}, 1, bits.data(), palette}, DibView{{1, 2}, 32, dwords.data()}}) {
        CGifBuilder builder;
        CImageExporter exporter;
        ASSERT_TRUE(saveBitmapFile(picture, path("a.bmp")));
        ASSERT_TRUE(builder.CreateFromBitmap(picture) && builder.Save(path("a.gif")));
        ASSERT_TRUE(exporter.CreateFromBitmap(picture) && exporter.SavePng(path("a.png")));
        for (const char* name : {"a.bmp", "a.gif", "a.png"})
            EXPECT_EQ(sketchOf(decodePicture(path(name)).view()), (Sketch{"b", "g"})) << name;
    }
    CGifBuilder builder;
    // Save is reached only if creating fails, as it must at 12 bits, and then has to fail too.
    EXPECT_FALSE(builder.CreateFromBitmap({{1, 2}, 12, bits.data()}) ||
                 builder.Save(path("b.gif")));
}

TEST_F(Writers, AGifKeepsItsFirstColoursAndRoomForTheFixedOnes) {
    std::vector<std::uint32_t> pixels;
    // Gives 299 distinct colours, more than fit. The palette keeps the first 236 and leaves 20
    // entries for fixed colours, so pixel 236 falls back to its neighbour's (1, 1, 235) and the
    // last pixel, 0xFA0505, to the fixed red.
    for (std::uint32_t i = 0; i < 299; ++i)
        pixels.push_back(0x010100 + (i / 256 << 8) + i % 256);
    pixels.push_back(0xFA0505);
    CGifBuilder builder;
    ASSERT_TRUE(
        builder.CreateFromBitmap({{300, 1}, 32, reinterpret_cast<std::uint8_t*>(pixels.data())}));
    ASSERT_TRUE(builder.Save(path("a.gif")));

    const auto picture = decodePicture(path("a.gif"));
    EXPECT_EQ(picture.view().pixel(235, 0), makeColor(1, 1, 235));
    EXPECT_EQ(picture.view().pixel(236, 0), makeColor(1, 1, 235));
    EXPECT_EQ(picture.view().pixel(299, 0), RED);
    constexpr std::size_t PALETTE_OFFSET = 13;
    EXPECT_EQ(littleEndian(readFile(path("a.gif")), PALETTE_OFFSET + 3 * 236, 3),
              makeColor(192, 220, 192));
}

TEST_F(Writers, APlaceableMetafileIsItsHeaderAndItsBits) {
    const std::vector<std::uint8_t> bits{1, 2, 3};
    CPlaceableMetafile holder;
    EXPECT_FALSE(holder.Save(path("a.wmf")) || holder.CopyToClipboard() || holder.Free());
    ASSERT_TRUE(holder.Create(bits, {{2832, 2124}, 600}));
    ASSERT_TRUE(holder.Save(path("a.wmf")) && holder.CopyToClipboard());
    const std::string file = readFile(path("a.wmf"));
    // The checksum is the exclusive or of the ten 16-bit words before it: 0xCDD7 ^ 0x9AC6 ^ 2832 ^
    // 2124 ^ 600 = 0x5615, the other words being 0.
    EXPECT_EQ(littleEndian(file, 20, 2), 0x5615U);
    EXPECT_EQ(file.substr(22), "\1\2\3");
    EXPECT_EQ(asText(platform::getClipboardMetafile()), file);
    EXPECT_TRUE(holder.Free());
    EXPECT_FALSE(holder.DuplicateBlock());
}

}  // namespace
}  // namespace vexal::test
