// Patterns too fine for the picture that shows them: what its pixels make of them, as a host that
// records the drawing, of 1600 by 1200 pixels unless said otherwise, would ink them.
#include "engine/displaylist/passes.h"
#include "entities/hatch/hatch.h"
#include "support/canvas.h"

#include <chrono>

namespace vexal::test {
namespace {

struct PictureSize {
    int width = 1600, height = 1200;
};

/// Common patterns at scale 1, as a drawing in millimetres carries them.
const std::vector<HatchPatternLine> DOTS{{.offset = {0.79375, 1.5875}, .dashes = {0, -1.5875}}};
const std::vector<HatchPatternLine> CROSS{{.offset = {6.35, 6.35}, .dashes = {3.175, -9.525}},
                                          {.angle = PI / 2,
                                           .basePoint = {1.5875, -1.5875},
                                           .offset = {-6.35, 6.35},
                                           .dashes = {3.175, -9.525}}};
const std::vector<HatchPatternLine> HONEY{
    {.offset = {4.7625, 2.749630645}, .dashes = {3.175, -6.35}},
    {.angle = 2 * PI / 3, .offset = {-4.7625, 2.749630663}, .dashes = {3.175, -6.35}},
    {.angle = PI / 3, .offset = {0, 5.499261308}, .dashes = {-6.35, 3.175}}};
const std::vector<HatchPatternLine> ANSI31{
    {.angle = PI / 4, .offset = {-2.2450640303, 2.2450640303}}};

std::vector<HatchPatternLine> scaled(std::vector<HatchPatternLine> pattern, double scale) {
    for (HatchPatternLine& family : pattern) {
        family.basePoint = family.basePoint * scale;
        family.offset = family.offset * scale;
        for (double& dash : family.dashes)
            dash *= scale;
    }
    return pattern;
}

HatchLoop squareFromOrigin(double side) {
    HatchLoop loop{.flags = HatchLoopFlag::Polyline};
    for (const Point2d corner : {Point2d{0, 0}, {side, 0}, {side, side}, {0, side}})
        loop.vertices.push_back({corner});
    return loop;
}

/// Of a family, on a picture in which a pixel is so many drawing units.
double spacingInPixels(const HatchPatternLine& family, double pixel) {
    return std::abs(cross(polar(family.angle), family.offset)) / pixel;
}

double periodInPixels(const HatchPatternLine& family, double pixel) {
    double period = 0;
    for (const double dash : family.dashes)
        period += std::abs(dash);
    return period / pixel;
}

/// Which pixels are inked, as a host would ink the lines and the polygons that it is sent.
class Pixels {
public:
    Pixels(PictureSize size, const Box2d& window)
        : size_(size), window_(window), inked_(std::size_t(size.width) * size.height) {}

    void ink(const Canvas& canvas) {
        for (const Stroke& stroke : canvas.strokes)
            inkLine(toPixel(stroke.start), toPixel(stroke.end));
        for (const Fill& fill : canvas.fills)
            inkPolygon(fill.points);
    }

    /// The share of the pixels of a box that are inked.
    double cover(const Box2d& box) const {
        const Point2d low = toPixel(box.min), high = toPixel(box.max);
        int inked = 0, all = 0;
        for (int y = int(low.y); y < int(high.y); ++y)
            for (int x = int(low.x); x < int(high.x); ++x, ++all)
                inked += isInked(x, y);
        return double(inked) / all;
    }

private:
    /// A host's points are whole pixels.
    Point2d toPixel(Point2d world) const {
        return {std::round((world.x - window_.min.x) / window_.width() * size_.width),
                std::round((world.y - window_.min.y) / window_.height() * size_.height)};
    }

    bool isInked(int x, int y) const {
        return x >= 0 && y >= 0 && x < size_.width && y < size_.height &&
               inked_[std::size_t(y) * size_.width + x];
    }

    void mark(int x, int y) {
        if (x >= 0 && y >= 0 && x < size_.width && y < size_.height)
            inked_[std::size_t(y) * size_.width + x] = 1;
    }

    void inkLine(Point2d from, Point2d to) {
        const int steps = int(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)));
        for (int step = 0; step <= steps; ++step) {
            const Point2d at = steps ? lerp(from, to, double(step) / steps) : from;
            mark(int(std::round(at.x)), int(std::round(at.y)));
        }
    }

    /// Every pixel whose centre lies inside, by the even-odd rule.
    void inkPolygon(const Contour& world) {
        Contour points;
        for (const Point2d point : world)
            points.push_back(toPixel(point));
        const Box2d box = boundsOf(points);
        for (int y = int(box.min.y); y <= int(box.max.y); ++y) {
            const double centre = y + 0.5;
            std::vector<double> crossings;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Point2d a = points[i], b = points[(i + 1) % points.size()];
                if ((a.y <= centre) != (b.y <= centre))
                    crossings.push_back(a.x + (b.x - a.x) * (centre - a.y) / (b.y - a.y));
            }
            std::ranges::sort(crossings);
            for (std::size_t i = 1; i < crossings.size(); i += 2)
                for (int x = int(std::ceil(crossings[i - 1] - 0.5));
                     x <= int(std::floor(crossings[i] - 0.5)); ++x)
                    mark(x, y);
        }
    }

    PictureSize size_;
    Box2d window_;
    std::vector<std::uint8_t> inked_;  ///< Bytes, which an unoptimised test reads faster than bits.
};

class DensePattern : public testing::Test {
protected:
    /// Draws the pattern over a square of `side` from the origin, fitted to 95 hundredths of the
    /// picture's height as a whole drawing is, and returns the share of the middle half of the
    /// square that is inked.
    double draw(std::vector<HatchPatternLine> pattern, double side, PictureSize size = {},
                HatchLoop loop = {}) {
        canvas.reset();
        canvas.emplace(createDrawing(),
                       CanvasOptions{.window = {{0, 0}, {double(size.width), double(size.height)}},
                                     .deviceScale = 1,
                                     .displayList = true});
        const Point2d centre{side / 2, side / 2};
        pixel = side / 0.95 / size.height;
        const Point2d half = Point2d{double(size.width), double(size.height)} * (pixel / 2);
        const Box2d window{centre - half, centre + half};
        canvas->show(window);
        if (loop.vertices.empty() && loop.edges.empty())
            loop = squareFromOrigin(side);
        {
            RecordingPass pass(canvas->context());
            EXPECT_TRUE(drawHatch(canvas->entity(), {.loops = {std::move(loop)},
                                                     .patternLines = std::move(pattern)}));
            pass.complete();
        }
        Pixels pixels(size, window);
        pixels.ink(*canvas);
        const Point2d quarter{side / 4, side / 4};
        return pixels.cover({centre - quarter, centre + quarter});
    }

    std::optional<Canvas> canvas;
    double pixel = 1;  ///< In drawing units, of the last picture.
};

TEST_F(DensePattern, CoversMoreAsItGrowsAndIsNeverLeftBlank) {
    const std::pair<const char*, const std::vector<HatchPatternLine>*> patterns[] = {
        {"DOTS", &DOTS}, {"CROSS", &CROSS}, {"HONEY", &HONEY}, {"ANSI31", &ANSI31}};
    for (const auto& [name, pattern] : patterns) {
        double last = 0;
        for (const double side : {500, 1000, 2000, 5000, 10000, 30000}) {
            const double cover = draw(*pattern, side);
            EXPECT_GT(cover, 0) << name << ' ' << side;
            EXPECT_GE(cover, last - 0.01) << name << ' ' << side;
            last = cover;

            const auto isFine = [&](const HatchPatternLine& family) {
                return spacingInPixels(family, pixel) < 1 && periodInPixels(family, pixel) < 1;
            };
            const auto isCoarse = [&](const HatchPatternLine& family) {
                return spacingInPixels(family, pixel) >= 2 &&
                       (family.dashes.empty() || periodInPixels(family, pixel) >= 2);
            };
            if (std::ranges::all_of(*pattern, isFine)) {
                EXPECT_EQ(cover, 1) << name << ' ' << side;
                EXPECT_TRUE(canvas->strokes.empty()) << name << ' ' << side;
            }
            if (std::ranges::all_of(*pattern, isCoarse)) {
                EXPECT_LT(cover, 0.9) << name << ' ' << side;
                EXPECT_TRUE(canvas->fills.empty()) << name << ' ' << side;
            }
        }
    }
}

TEST_F(DensePattern, OfSmallDotsIsNeverLeftBlank) {
    for (const PictureSize size : {PictureSize{800, 600}, PictureSize{1600, 1200}})
        for (const double scale : {0.05, 0.02, 0.01}) {
            const std::vector<HatchPatternLine> dots = scaled(DOTS, scale);
            const double cover = draw(dots, 80, size);
            // Dots that stand apart ink a pixel each; closer ones ink them all.
            const double spacing = spacingInPixels(dots[0], pixel);
            EXPECT_GE(cover, std::min(1.0, 0.9 / (spacing * spacing)))
                << size.width << ' ' << scale;
        }
}

TEST_F(DensePattern, IsDrawnAsFinelyAsThePictureShowsIt) {
    // A pixel is a drawing unit, and twenty units of the display list.
    const double side = 1140, area = side * side;
    const auto along = [](double spacing, std::vector<double> dashes) {
        return std::vector<HatchPatternLine>{{.offset = {0, spacing}, .dashes = std::move(dashes)}};
    };
    enum class Drawn { Dashes, Lines, Area };
    const std::pair<std::vector<HatchPatternLine>, Drawn> cases[] = {
        {along(3, {1.5, -1.5}), Drawn::Dashes},
        // Dots half a pixel apart make a line.
        {along(3, {0, -0.5}), Drawn::Lines},
        {along(0.5, {0, -0.5}), Drawn::Area},
        // Closer than a pixel, though far more than a unit of the display list, apart.
        {along(0.5, {}), Drawn::Area},
        {along(0.04, {}), Drawn::Area},
        // Lines closer than a pixel whose dashes are not still show their gaps.
        {along(0.5, {20, -20}), Drawn::Dashes},
    };
    for (const auto& [pattern, drawn] : cases) {
        const HatchPatternLine& family = pattern[0];
        const double cover = draw(pattern, side), spacing = family.offset.y;
        ASSERT_NEAR(pixel, 1, 1e-9);
        if (drawn == Drawn::Area) {
            EXPECT_EQ(cover, 1) << spacing;
            EXPECT_TRUE(canvas->strokes.empty()) << spacing;
            EXPECT_NEAR(canvas->filledArea(), area, 1e-6 * area) << spacing;
            continue;
        }
        EXPECT_TRUE(canvas->fills.empty()) << spacing;
        const double lines = side / spacing;
        if (drawn == Drawn::Lines) {
            EXPECT_NEAR(double(canvas->strokes.size()), lines, 2) << spacing;
            EXPECT_NEAR(canvas->strokedLength(), area / spacing, 0.01 * area / spacing);
        } else {
            const double dashes = lines * side / periodInPixels(family, pixel);
            EXPECT_NEAR(double(canvas->strokes.size()), dashes, 0.02 * dashes) << spacing;
        }
    }
}

TEST_F(DensePattern, IsFilledWhereTheLimitStopsAFamily) {
    // Dots a little more than a pixel apart: more than a million of them in sight.
    const double side = 1700;
    std::vector<HatchPatternLine> pattern = ANSI31;
    pattern.push_back(DOTS[0]);
    ASSERT_GT(spacingInPixels(DOTS[0], side / 0.95 / 1200), 1);
    ASSERT_GT(std::pow(side / DOTS[0].offset.y, 2), 1e6);
    EXPECT_EQ(draw(pattern, side), 1);
    EXPECT_FALSE(canvas->strokes.empty());
    EXPECT_NEAR(canvas->filledArea(), side * side, 1e-6 * side * side);
}

TEST_F(DensePattern, WithAGapInItsLoopIsFilledAsItsLinesWouldBe) {
    // Three sides of a square: the lines of a pattern run between its two arms.
    const HatchLoop threeSides{.edges = {HatchLineEdge{{0, 100}, {0, 0}},
                                         HatchLineEdge{{0, 0}, {100, 0}},
                                         HatchLineEdge{{100, 0}, {100, 100}}}};
    EXPECT_EQ(draw(scaled(ANSI31, 0.01), 100, {}, threeSides), 1);
    EXPECT_NEAR(canvas->filledArea(), 100 * 100, 1);
}

TEST_F(DensePattern, OfAnyScaleOverAnyAreaTakesNoTime) {
    const auto start = std::chrono::steady_clock::now();
    for (const double scale : {1e-9, 1e-6})
        EXPECT_EQ(draw(scaled(HONEY, scale), 1e6), 1) << scale;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace vexal::test
