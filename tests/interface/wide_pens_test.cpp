// A host may ask for a pen of any width that 32 bits hold, which is far wider than any picture.
#include "fixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <sstream>

namespace vexal::test {
namespace {

using WidePens = LibraryTest;

// Instrumented code runs many times slower than the rest, so that its times compare nothing.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool TIMES_COMPARE = false;
#else
constexpr bool TIMES_COMPARE = true;
#endif

/// In processor time, which other programs running beside the test change little.
double secondsToRender(const std::string& drawing, const char* picture, int penWidth,
                       platform::Size size) {
    setpenwidth(penWidth);
    const std::clock_t start = std::clock();
    EXPECT_TRUE(renderbmp(drawing.c_str(), picture, size.width, size.height)) << penWidth;
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

struct Segment {
    platform::PointF from, to;
};

/// The lines of a plotter file, in the pixels of a picture of that height.
std::vector<Segment> segmentsOf(const std::string& plotterText, int height) {
    std::vector<Segment> segments;
    std::istringstream lines(plotterText);
    platform::PointF pen;
    for (std::string line; std::getline(lines, line);) {
        char command = 0, comma = 0;
        double x = 0, y = 0;
        if (!(std::istringstream(line) >> command >> comma >> x >> comma >> y))
            continue;
        const platform::PointF point{x, height - y};
        if (command == 'L')
            segments.push_back({pen, point});
        pen = point;
    }
    return segments;
}

double distance(platform::PointF point, const Segment& segment) {
    const platform::PointF along = segment.to - segment.from, away = point - segment.from;
    const double squared = along.x * along.x + along.y * along.y;
    const double share =
        squared > 0 ? std::clamp((away.x * along.x + away.y * along.y) / squared, 0.0, 1.0) : 0;
    const platform::PointF apart = away - along * share;
    return std::hypot(apart.x, apart.y);
}

TEST_F(WidePens, AsWideAsCanBeFillThePictureAtOnce) {
    SKIP_WITHOUT_SAMPLES();
    const std::string drawing = samplePath("dxf/text.dxf");
    for (const platform::Size size : {platform::Size{4000, 3000}, {10000, 7500}}) {
        const double thin = secondsToRender(drawing, path("a.bmp"), 1, size);
        const double wide = secondsToRender(drawing, path("a.bmp"), INT_MAX, size);
        if (TIMES_COMPARE) {
            EXPECT_LT(wide, 4 * thin + 1) << size.width;
        }
        // Half of that width from any point of the picture reaches all of it, in the white that
        // stands out on black.
        const std::string bmp = readFile(path("a.bmp"));
        EXPECT_EQ(bmp.size(), 54 + 3ULL * size.width * size.height);
        EXPECT_EQ(bmp.find_first_not_of('\xFF', 54), std::string::npos) << size.width;
    }
}

TEST_F(WidePens, AThousandPixelsWideTakeEveryPixelWithinFiveHundredOfTheirLines) {
    SKIP_WITHOUT_SAMPLES();
    constexpr platform::Size SIZE{2000, 1500};
    constexpr double RADIUS = 500, ROUNDING = 2;
    const std::string drawing = samplePath("dxf/text.dxf");
    ASSERT_TRUE(renderkvt(drawing.c_str(), path("a.kvt"), SIZE.width, SIZE.height));
    const std::vector<Segment> segments = segmentsOf(readFile(path("a.kvt")), SIZE.height);
    ASSERT_GT(segments.size(), 5000U);

    const double thin = secondsToRender(drawing, path("a.bmp"), 1, SIZE);
    const double wide = secondsToRender(drawing, path("a.bmp"), 1000, SIZE);
    if (TIMES_COMPARE) {
        EXPECT_LT(wide, 4 * thin + 0.5);
    }

    const platform::Bitmap picture = decodePicture(path("a.bmp"));
    int inked = 0, bare = 0;
    for (int y = 3; y < SIZE.height; y += 41) {
        for (int x = 5; x < SIZE.width; x += 37) {
            const platform::PointF centre{static_cast<double>(x), static_cast<double>(y)};
            double nearest = HUGE_VAL;
            for (const Segment& segment : segments)
                nearest = std::min(nearest, distance(centre, segment));
            if (std::abs(nearest - RADIUS) < ROUNDING)
                continue;
            const bool isNear = nearest < RADIUS;
            EXPECT_EQ(picture.view().pixel(x, y), isNear ? platform::WHITE : platform::BLACK)
                << x << ", " << y << " is " << nearest << " from the nearest line";
            ++(isNear ? inked : bare);
        }
    }
    EXPECT_GT(inked, 50);
    EXPECT_GT(bare, 50);
}

// Every line covers the picture, and each is in another colour than the one before it: no host
// should wait for thousands of pictures to be painted over each other.
TEST_F(WidePens, ThatPaintThePictureOverAndOverAreGivenUp) {
    constexpr platform::Size SIZE{4000, 3000};
    const auto linesIn = [](auto colorOf) {
        std::string lines;
        for (int i = 0; i < 3000; ++i)
            lines += dxfLine(i % 50, i / 50, i % 50 + 1, i / 50 + 0.5, colorOf(i));
        return dxfOf(lines);
    };
    const char* turns = write("turns.dxf", linesIn([](int i) { return 1 + 2 * (i % 2); }));
    const char* red = write("red.dxf", linesIn([](int) { return 1; }));
    EXPECT_TRUE(renderbmp(turns, path("a.bmp"), SIZE.width, SIZE.height));

    setpenwidth(INT_MAX);
    EXPECT_FALSE(renderbmp(turns, path("a.bmp"), SIZE.width, SIZE.height));
    // In one colour, all lines after the first change nothing.
    ASSERT_TRUE(renderbmp(red, path("a.bmp"), SIZE.width, SIZE.height));
    const std::string bmp = readFile(path("a.bmp"));
    for (std::size_t i = 54; i < bmp.size(); i += 3)
        ASSERT_EQ(bmp.compare(i, 3, "\0\0\xFF", 3), 0) << i;
}

}  // namespace
}  // namespace vexal::test
