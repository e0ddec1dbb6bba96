#include "platform/device_context.h"

#include "support/pictures.h"
#include "vexal/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <numbers>
#include <random>

namespace vexal::test {
namespace {

using namespace platform;

template <typename Draw>
Bitmap drawn(Size size, Draw draw) {
    Bitmap bitmap = *Bitmap::create(size);
    const auto context = createMemoryContext(bitmap);
    context->selectPen(Pen(WHITE));
    context->selectBrush(Brush(RED));
    draw(*context);
    return bitmap;
}

Bitmap line(Size size, Point from, Point to, int width = 0) {
    return drawn(size, [&](DeviceContext& context) {
        context.selectPen(Pen(WHITE, width));
        context.moveTo(from);
        context.lineTo(to);
    });
}

TEST(Rasteriser, LinesLeaveOutTheirLastPixelAndBreakTiesUpAndLeft) {
    EXPECT_EQ(sketchOf(line({5, 3}, {0, 0}, {4, 2}).view()), (Sketch{"##...", "..##.", "....."}));
    EXPECT_EQ(sketchOf(line({5, 3}, {4, 2}, {0, 0}).view()), (Sketch{".#...", "..##.", "....#"}));
    EXPECT_EQ(sketchOf(line({2, 3}, {1, 0}, {0, 2}).view()), (Sketch{".#", "#.", ".."}));
    EXPECT_EQ(sketchOf(line({1, 1}, {0, 0}, {0, 0}).view()), Sketch{"."});
}

TEST(Rasteriser, ClippingMovesNoPixel) {
    constexpr int MARGIN = 30, SIDE = 12;
    std::mt19937 random(1);
    const auto anywhere = [&] { return static_cast<int>(random() % (2 * MARGIN + SIDE)); };
    for (int round = 0; round < 500; ++round) {
        const std::array<Point, 4> corners{{{anywhere(), anywhere()},
                                            {anywhere(), anywhere()},
                                            {anywhere(), anywhere()},
                                            {anywhere(), anywhere()}}};
        auto shifted = corners;
        for (Point& corner : shifted)
            corner = {corner.x - MARGIN, corner.y - MARGIN};
        const Bitmap whole = drawn({2 * MARGIN + SIDE, 2 * MARGIN + SIDE},
                                   [&](DeviceContext& context) { context.polygon(corners); });
        const Bitmap part =
            drawn({SIDE, SIDE}, [&](DeviceContext& context) { context.polygon(shifted); });
        for (int i = 0; i < SIDE * SIDE; ++i)
            ASSERT_EQ(part.view().pixel(i % SIDE, i / SIDE),
                      whole.view().pixel(MARGIN + i % SIDE, MARGIN + i / SIDE));
    }
}

TEST(Rasteriser, ALineCutByTheBitmapsEdgeKeepsThePixelsThatItHasInside) {
    constexpr int MARGIN = 20, SIDE = 10;
    std::mt19937 random(2);
    const auto anywhere = [&] { return static_cast<int>(random() % (2 * MARGIN + SIDE)); };
    for (int round = 0; round < 1000; ++round) {
        const Point from{anywhere(), anywhere()}, to{anywhere(), anywhere()};
        const Bitmap whole = line({2 * MARGIN + SIDE, 2 * MARGIN + SIDE}, from, to);
        const Bitmap part =
            line({SIDE, SIDE}, {from.x - MARGIN, from.y - MARGIN}, {to.x - MARGIN, to.y - MARGIN});
        for (int i = 0; i < SIDE * SIDE; ++i)
            ASSERT_EQ(part.view().pixel(i % SIDE, i / SIDE),
                      whole.view().pixel(MARGIN + i % SIDE, MARGIN + i / SIDE))
                << from.x << ", " << from.y << " to " << to.x << ", " << to.y;
    }
}

TEST(Rasteriser, TakesTheWildestCoordinates) {
    constexpr Point LOWEST{INT_MIN, INT_MIN}, HIGHEST{INT_MAX, INT_MAX};
    EXPECT_EQ(sketchOf(line({3, 3}, LOWEST, HIGHEST).view()), (Sketch{"#..", ".#.", "..#"}));
    EXPECT_EQ(sketchOf(line({2, 2}, HIGHEST, LOWEST, INT_MAX).view()), (Sketch{"##", "##"}));
    const Bitmap filled = drawn({3, 3}, [&](DeviceContext& context) {
        context.fillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, BLUE);
        context.polygon(std::array{LOWEST, HIGHEST, Point{INT_MAX, INT_MIN}});
        context.setPixel(LOWEST, GREEN);
    });
    EXPECT_EQ(sketchOf(filled.view()), (Sketch{"#rr", "b#r", "bb#"}));
}

TEST(Rasteriser, FillModesDifferWhereAnOutlineWindsTwice) {
    const std::array<Point, 5> star{{{20, 0}, {32, 36}, {1, 14}, {39, 14}, {8, 36}}};
    for (const FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
        const Bitmap picture = drawn({40, 40}, [&](DeviceContext& context) {
            context.setFillMode(mode);
            context.polygon(star);
        });
        EXPECT_EQ(picture.view().pixel(20, 20), mode == FillMode::Winding ? RED : BLACK);
        EXPECT_EQ(picture.view().pixel(20, 9), RED);
        EXPECT_EQ(picture.view().pixel(20, 0), WHITE);
    }
}

TEST(Rasteriser, ShapesWithUprightSidesAndLevelLinesKeepTheRules) {
    const auto shape = [](std::vector<Point> corners) {
        return sketchOf(
            drawn({6, 6}, [&](DeviceContext& context) { context.polygon(corners); }).view());
    };
    // Off the left and the top, with slanted ends; no wider than a line; as wide as the bitmap.
    EXPECT_EQ(shape({{-2, -1}, {-2, 4}, {4, 5}, {4, 1}}),
              (Sketch{"###...", "rrr##.", "rrrr#.", "rrrr#.", "##rr#.", "..###."}));
    EXPECT_EQ(shape({{2, 1}, {2, 5}, {2, 5}, {2, 1}}),
              (Sketch{"......", "..#...", "..#...", "..#...", "..#...", "..#..."}));
    EXPECT_EQ(shape({{0, 1}, {6, 1}, {6, 4}, {0, 4}}),
              (Sketch{"......", "######", "#rrrrr", "#rrrrr", "######", "......"}));
    EXPECT_EQ(shape({{5, 0}, {5, 5}, {1, 3}}),
              (Sketch{".....#", "...###", "..#rr#", ".##rr#", "...###", ".....#"}));
    const auto lines = [](std::vector<std::pair<Point, Point>> ends) {
        return sketchOf(drawn({6, 6}, [&](DeviceContext& context) {
                            for (const auto& [from, to] : ends) {
                                context.moveTo(from);
                                context.lineTo(to);
                            }
                        }).view());
    };
    EXPECT_EQ(lines({{{0, -3}, {0, 3}}, {{5, 9}, {5, 1}}, {{-2, 4}, {3, 4}}, {{8, 0}, {2, 0}}}),
              (Sketch{"#..###", "#.....", "#....#", ".....#", "###..#", ".....#"}));
    EXPECT_EQ(lines({{{-1, -3}, {-1, 3}}, {{2, 6}, {2, 1}}, {{1, -1}, {4, -1}}}),
              (Sketch{"......", "......", "..#...", "..#...", "..#...", "..#..."}));
}

TEST(Rasteriser, AWideLineIsAStripWithRoundEnds) {
    const Patch patch = patchOf(line({100, 100}, {20, 20}, {50, 60}, 15).view(), WHITE);
    EXPECT_NEAR(patch.count, 50 * 15 + std::numbers::pi * 7.5 * 7.5, 15);
    EXPECT_EQ(patch.left, 13);
    EXPECT_EQ(patch.bottom, 68);
}

/// One call or a few on a device context, with a pen and a brush of their own.
using Operation = std::function<void(DeviceContext&)>;

/// Lines and shapes that lie about a bitmap of 40 by 30, in few colours, so that wide lines often
/// cover what others have covered: most go on from where the wide line before them ended, over
/// whatever was drawn between.
std::vector<Operation> scene(std::mt19937& random) {
    const std::array<Color, 3> colors{WHITE, RED, BLUE};
    const std::array<int, 8> widths{2, 3, 4, 9, 16, 41, 150, INT_MAX};
    const auto anywhere = [&] {
        return Point{static_cast<int>(random() % 80) - 20, static_cast<int>(random() % 70) - 20};
    };
    Point pen = anywhere();
    Color ink = WHITE;
    std::vector<Operation> operations;
    for (int i = 0; i < 40; ++i) {
        if (random() % 4 == 0)
            ink = colors[random() % colors.size()];
        const Color other = colors[random() % colors.size()];
        const Point from = anywhere(), to = anywhere();
        const int width = widths[random() % widths.size()];
        switch (random() % 8) {
        case 0:  // a thin line in whatever colour
            operations.push_back(
                [=, thin = static_cast<int>(random() % 2)](DeviceContext& context) {
                    context.selectPen(Pen(other, thin));
                    context.moveTo(from);
                    context.lineTo(to);
                });
            break;
        case 1:
            operations.push_back([=](DeviceContext& context) { context.setPixel(to, other); });
            break;
        case 2:
            operations.push_back([=](DeviceContext& context) {
                context.fillRect({from.x, from.y, to.x, to.y}, other);
            });
            break;
        case 3:  // filled in one colour and outlined in another
            operations.push_back([=, third = anywhere()](DeviceContext& context) {
                context.selectPen(Pen(ink, width));
                context.selectBrush(Brush(other));
                context.polygon(std::array{from, to, third});
            });
            break;
        default:
            operations.push_back(
                [=, start = random() % 4 == 0 ? from : pen](DeviceContext& context) {
                    context.selectPen(Pen(ink, width));
                    context.moveTo(start);
                    context.lineTo(to);
                });
            pen = to;
        }
    }
    return operations;
}

// What a wide pen leaves alone because it is there already must be what it would have painted.
TEST(Rasteriser, WidePensPaintAsIfEachLineWereDrawnAlone) {
    constexpr Size SIZE{40, 30};
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        const std::vector<Operation> operations = scene(random);
        std::vector<Color> expected(SIZE.width * SIZE.height, BLACK);
        for (const Operation& operation : operations) {
            const Bitmap alone = drawn(SIZE, operation);
            for (int i = 0; i < SIZE.width * SIZE.height; ++i)
                if (const Color color = alone.view().pixel(i % SIZE.width, i / SIZE.width);
                    color != BLACK)
                    expected[i] = color;
        }
        const Bitmap together = drawn(SIZE, [&](DeviceContext& context) {
            for (const Operation& operation : operations)
                operation(context);
        });
        for (int i = 0; i < SIZE.width * SIZE.height; ++i)
            ASSERT_EQ(together.view().pixel(i % SIZE.width, i / SIZE.width), expected[i])
                << "round " << round << ", pixel " << i % SIZE.width << ", " << i / SIZE.width;
    }
}

TEST(Rasteriser, APenWiderThanTheBitmapCoversWhatItReaches) {
    constexpr Size SIZE{64, 48};
    // Half of the widest pen, from any point inside, reaches every pixel.
    EXPECT_EQ(patchOf(line(SIZE, {10, 40}, {50, 5}, INT_MAX).view(), WHITE).count, 64 * 48);
    EXPECT_EQ(patchOf(line(SIZE, {63, 0}, {63, 0}, INT_MAX).view(), WHITE).count, 64 * 48);
    // One of radius 78.5 about a corner misses the pixel at the other, 78.6 away, alone.
    EXPECT_EQ(patchOf(line(SIZE, {0, 0}, {0, 0}, 157).view(), WHITE).count, 64 * 48 - 1);

    // From a centre far to the left, its circle passes through x = 23.5 at row 20, and less than
    // a millionth to the left of that at the top and the bottom.
    constexpr Point FAR_LEFT{-1'073'741'800, 20};
    const Patch disc = patchOf(line(SIZE, FAR_LEFT, FAR_LEFT, INT_MAX).view(), WHITE);
    EXPECT_EQ(disc.count, 24 * 48);
    EXPECT_EQ(disc.right, 24);

    // A strip between ends far apart, 1010.5 to either side of y = -1000, takes rows 0 to 10.
    const Patch strip =
        patchOf(line(SIZE, {-1'000'000'000, -1000}, {1'000'000'000, -1000}, 2021).view(), WHITE);
    EXPECT_EQ(strip.count, 64 * 11);
    EXPECT_EQ(strip.bottom, 11);
}

// The size of the picture that takes the better part of a minute to draw with the widest pen, when
// every line fills all of it.
TEST(Rasteriser, AWidePenCostsWhatItChangesAndNotWhatItCovers) {
    constexpr Size SIZE{4000, 3000};
    constexpr std::uint64_t PIXELS = 4000 * 3000;
    Bitmap bitmap = *Bitmap::create(SIZE);
    const auto context = createMemoryContext(bitmap);
    const auto drawLines = [&](int count, auto colorOf) {
        context->moveTo({100, 100});
        for (int i = 0; i < count; ++i) {
            context->selectPen(Pen(colorOf(i), INT_MAX));
            context->lineTo({100 + (i * 37) % 3800, 100 + (i * 53) % 2800});
        }
        return context->takePenWork();
    };
    const std::uint64_t once = drawLines(1000, [](int) { return WHITE; });
    EXPECT_GE(once, PIXELS);
    EXPECT_LT(once, 2 * PIXELS);
    EXPECT_EQ(patchOf(bitmap.view(), WHITE).count, PIXELS);

    // A line in another colour changes every pixel, and pays for it.
    EXPECT_GE(drawLines(10, [](int i) { return i % 2 ? WHITE : RED; }), 10 * PIXELS);
    EXPECT_EQ(patchOf(bitmap.view(), WHITE).count, PIXELS);
}

// Pixels that are painted once cost once, though the lines that reach them come from both sides of
// the picture in turn: the sides of a frame, a thousand pixels wide, in short steps down.
TEST(Rasteriser, AWidePenCostsWhatItChangesOnBothSidesOfThePicture) {
    constexpr Size SIZE{2000, 1500};
    constexpr std::uint64_t PIXELS = 2000 * 1500, STEPS = 400;
    Bitmap bitmap = *Bitmap::create(SIZE);
    const auto context = createMemoryContext(bitmap);
    context->selectPen(Pen(WHITE, 1000));
    for (int step = 0; step < static_cast<int>(STEPS); ++step) {
        const int x = step % 2 ? 1999 : 0, y = 5 * step / 2;
        context->moveTo({x, y});
        context->lineTo({x, y + 5});
    }
    // Each pixel once, and each of the 1000 rows of each line's two discs and strip as a few.
    EXPECT_LT(context->takePenWork(), PIXELS + STEPS * 3 * 1000 * 32);
    // Within 500 of either side, down to y = 1000 and round its end, and nothing in the middle.
    for (const auto& [x, y, color] : {std::tuple(499, 999, WHITE),
                                      {1500, 999, WHITE},
                                      {1000, 500, BLACK},
                                      {0, 1499, WHITE},
                                      {700, 1400, BLACK}})
        EXPECT_EQ(bitmap.view().pixel(x, y), color) << x << ", " << y;
}

TEST(Bitmaps, NeedAnArea) {
    EXPECT_FALSE(Bitmap::create({0, 5}));
    EXPECT_FALSE(Bitmap::create({5, -1}));
    EXPECT_FALSE(Bitmap::create({INT_MAX, INT_MAX}));
}

TEST(Bitmaps, OfManyMegabytesAreBlackToTheLastByte) {
    const Bitmap picture = line({1400, 700}, {0, 699}, {1399, 0});
    const auto bytes = picture.view().bytes();
    ASSERT_GE(bytes.size(), 2U << 20);
    EXPECT_EQ(patchOf(picture.view(), WHITE).count, 1399) << "the last pixel is left out";
    EXPECT_EQ(std::ranges::count_if(bytes, [](std::uint8_t byte) { return byte != 0; }), 3 * 1399);
}

// A fresh bitmap is black already, which must not excuse a black fill over what was drawn since.
TEST(Bitmaps, AreFilledBlackOverWhatWasDrawn) {
    const Sketch blank{"...", "..."};
    const auto fillBlack = [](DeviceContext& context) { context.fillRect({0, 0, 3, 2}, BLACK); };
    Bitmap bitmap = drawn({3, 2}, [&](DeviceContext& context) {
        fillBlack(context);
        context.setPixel({1, 1}, WHITE);
        fillBlack(context);
    });
    EXPECT_EQ(sketchOf(bitmap.view()), blank);

    createMemoryContext(bitmap)->setPixel({2, 0}, WHITE);
    fillBlack(*createMemoryContext(bitmap));
    EXPECT_EQ(sketchOf(bitmap.view()), blank);

    const auto context = createMemoryContext(bitmap);
    context->fillRect({0, 0, 3, 2}, RED);
    context->fillRect({1, 0, 3, 2}, BLACK);
    EXPECT_EQ(sketchOf(bitmap.view()), (Sketch{"r..", "r.."}));
}

TEST(Bitmaps, AreReadAtEveryDepth) {
    const std::array<Color, 3> palette{RED, GREEN, BLUE};
    const struct {
        int depth;
        std::array<std::uint8_t, 8> row;
        std::optional<ChannelMasks> masks;
        Color second;
    } cases[] = {{1, {0x40}, {}, GREEN},
                 {4, {0x02}, {}, BLUE},
                 {8, {0, 200}, {}, BLACK},
                 {16, {0, 0, 0xFF, 0x7F}, {}, 0xF8F8F8},
                 {16, {0, 0, 0xE0, 0x07}, ChannelMasks{0xF800, 0x07E0, 0x001F}, 0x00FC00},
                 {24, {0, 0, 0, 1, 2, 3}, {}, 0x010203},
                 {32, {0, 0, 0, 0, 1, 2, 3, 4}, {}, 0x010203}};
    for (const auto& [depth, row, masks, second] : cases)
        EXPECT_EQ((DibView{{2, 1}, depth, row.data(), palette, masks}.pixel(1, 0)), second)
            << depth;
}

TEST(Surfaces, TakeWhatFitsInTheirOwnLayout) {
    const Bitmap picture = drawn({3, 1}, [](DeviceContext& context) {
        context.fillRect({0, 0, 3, 1}, makeColor(1, 2, 3));
    });
    std::vector<std::uint8_t> pixels(12, 9);
    vexal_surface bottomUp{&pixels[6], 2, 2, -6, VEXAL_BGR24};
    ASSERT_TRUE(blitToHostContext(picture, vexal_surface_dc(&bottomUp)));
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{9, 9, 9, 9, 9, 9, 3, 2, 1, 3, 2, 1}));

    vexal_surface narrow{pixels.data(), 1, 1, 4, VEXAL_RGBA32};
    ASSERT_TRUE(paintHostWindow(picture, vexal_surface_window(&narrow)));
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{1, 2, 3, 255, 9, 9, 3, 2, 1, 3, 2, 1}));

    narrow.stride = 3;
    EXPECT_EQ(vexal_surface_dc(&narrow), nullptr);
    EXPECT_FALSE(blitToHostContext(picture, nullptr));
}

}  // namespace
}  // namespace vexal::test
