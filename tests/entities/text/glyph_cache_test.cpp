#include "entities/text/pen_steps.h"
#include "entities/text/text_fixture.h"
#include "entities/text/text_strokes.h"

namespace vexal::test {
namespace {

/// What a string's pen strokes, line by line and arc by arc, in shape units.
struct Trace {
    std::vector<std::pair<Point2d, Point2d>> lines;
    std::vector<std::array<double, 5>> arcs;  // centre x, centre y, radius, start, end
    Point2d pen;
};

class GlyphCacheTest : public TextTest {
protected:
    Trace trace(const TextFonts& fonts, std::string_view text, bool vertical = false) {
        auto state = TextStrokeState::forMeasuring(drawing(), fonts, vertical, {});
        state.hooks.strokeLinesHook = [](TextStrokeState&, std::span<const Point2d> points) {
            for (std::size_t i = 1; i < points.size(); ++i)
                current()->traced.lines.emplace_back(points[i - 1], points[i]);
        };
        state.hooks.strokeArcHook = [](TextStrokeState&, Point2d centre, double radius,
                                       double start, double end) {
            current()->traced.arcs.push_back({centre.x, centre.y, radius, start, end});
        };
        traced = {};
        strokeTextString(state, text);
        traced.pen = state.pen;
        return std::move(traced);
    }

    static GlyphCacheTest* current() { return static_cast<GlyphCacheTest*>(TextTest::current); }

    Trace traced;
};

/// A line, an arc by octants, a half circle by bulge, a position put aside and taken back, and a
/// doubled scale: what each use of the glyph must stroke again, from where the pen then is.
const ShapeCodes MIXED{0x40, 10, 1, 0x12, 5, 12, 4, 0, 127, 6, 4, 2, 0x10};

TEST_F(GlyphCacheTest, AKeptGlyphStrokesWhatReadingItAfreshStrokes) {
    // 'B' calls 'A', and so is read afresh each time.
    const FontRecord* font = load("mixed", shapeFont({{'A', MIXED}, {'B', {7, 'A'}}}));
    const Trace kept = trace({font}, "AA");
    EXPECT_EQ(font->glyphCache.glyphCount(), 2U);  // at scale 1, and at the doubled one
    const Trace read = trace({font}, "BB");
    EXPECT_EQ(font->glyphCache.glyphCount(), 2U);

    // By the byte code: a line to (4, 0); a quarter circle of radius 1 round (4 - √½, -√½) that
    // ends at x0 = 4 - 2√½; a half circle of radius 2 on (x0, 0)-(x0 + 4, 0); back to x0, and a
    // line of 2 at the doubled scale. The second glyph does it all twice as big from x1 = x0 + 2.
    const double half = std::sqrt(0.5);
    const double x0 = 4 - 2 * half, x1 = x0 + 2;
    ASSERT_EQ(kept.lines.size(), 4U);
    ASSERT_EQ(kept.arcs.size(), 4U);
    EXPECT_THAT(kept.lines[0].second, IsAt(4, 0));
    EXPECT_THAT((Point2d{kept.arcs[0][0], kept.arcs[0][1]}), IsAt(4 - half, -half));
    EXPECT_NEAR(kept.arcs[0][3], PI / 4, 1e-12);
    EXPECT_NEAR(kept.arcs[0][4], 3 * PI / 4, 1e-12);
    EXPECT_THAT((Point2d{kept.arcs[1][0], kept.arcs[1][1]}), IsAt(x0 + 2, 0));
    EXPECT_NEAR(kept.arcs[1][2], 2, 1e-12);
    EXPECT_THAT(kept.lines[1].first, IsAt(x0, 0));
    EXPECT_THAT(kept.lines[1].second, IsAt(x1, 0));

    EXPECT_THAT(kept.lines[2].second, IsAt(x1 + 8, 0));
    EXPECT_THAT((Point2d{kept.arcs[2][0], kept.arcs[2][1]}), IsAt(x1 + 8 - 2 * half, -2 * half));
    EXPECT_NEAR(kept.arcs[3][2], 4, 1e-12);
    EXPECT_THAT(kept.pen, IsAt(x1 + 8 - 4 * half + 4, 0));

    // To the last bit, since the pictures must not change when a glyph comes from the cache.
    EXPECT_EQ(read.lines, kept.lines);
    EXPECT_EQ(read.arcs, kept.arcs);
    EXPECT_EQ(read.pen, kept.pen);
}

TEST_F(GlyphCacheTest, TellsGlyphsApartByScaleAndDirection) {
    const FontRecord* font = load("keys", shapeFont({{'A', {14, 8, 0, 5, 4, 2, 0x10}}}));
    EXPECT_THAT(trace({font}, "AAA").pen, IsAt(2 + 4 + 8, 0));
    EXPECT_THAT(trace({font}, "A", true).pen, IsAt(2, 5));
    EXPECT_THAT(trace({font}, "A").pen, IsAt(2, 0));
}

TEST_F(GlyphCacheTest, HandsOnEveryLineOfALongStroke) {
    // A staircase of 40 unit steps, more than are handed on at once even before the pen is put
    // aside near the top; then the pen is lifted for one step right, and strokes one step up.
    ShapeCodes stairs;
    for (int i = 0; i < 40; ++i) {
        stairs.push_back(i % 2 == 0 ? 0x10 : 0x14);
        if (i == 35)
            stairs.push_back(5);
    }
    stairs.insert(stairs.end(), {2, 0x10, 1, 0x14});
    const FontRecord* font = load("stairs", shapeFont({{'A', stairs}}));
    const Trace stroked = trace({font}, "A");
    ASSERT_EQ(stroked.lines.size(), 41U);
    for (std::size_t i = 0; i < 40; ++i) {
        const double x = static_cast<double>((i + 1) / 2), y = static_cast<double>(i / 2);
        EXPECT_THAT(stroked.lines[i].first, IsAt(x, y)) << i;
        EXPECT_THAT(stroked.lines[i].second, IsAt(i % 2 == 0 ? x + 1 : x, i % 2 == 0 ? y : y + 1));
    }
    EXPECT_THAT(stroked.lines[40].first, IsAt(21, 20));
    EXPECT_THAT(stroked.lines[40].second, IsAt(21, 21));
}

TEST_F(GlyphCacheTest, KeepsWithinItsBounds) {
    GlyphCache cache;
    GlyphStrokes large;
    large.steps.resize(GlyphCache::MAX_STEPS + 1);
    EXPECT_EQ(cache.keep({.position = 1}, std::move(large)), nullptr);
    EXPECT_EQ(large.steps.size(), GlyphCache::MAX_STEPS + 1);  // left to be replayed as it is

    for (std::size_t position = 0; position <= GlyphCache::MAX_GLYPHS; ++position)
        cache.keep({.position = position}, GlyphStrokes{.steps = std::vector<PenStep>(4)});
    EXPECT_EQ(cache.glyphCount(), GlyphCache::MAX_GLYPHS);
    EXPECT_EQ(cache.stepCount(), 4 * GlyphCache::MAX_GLYPHS);
    EXPECT_EQ(cache.find({.position = GlyphCache::MAX_GLYPHS}), nullptr);
    ASSERT_NE(cache.find({.position = 7}), nullptr);
    EXPECT_EQ(cache.find({.position = 7, .scale = {2, 2}}), nullptr);

    // A font whose cache is full reads its glyphs each time, and draws them all the same.
    const FontRecord* font = load("full", shapeFont({{'A', {4, 2, 0x10}}}));
    for (std::size_t i = 0; i < GlyphCache::MAX_GLYPHS; ++i)
        font->glyphCache.keep({.position = SIZE_MAX - i}, {});
    EXPECT_THAT(trace({font}, "AAA").pen, IsAt(2 + 4 + 8, 0));
    EXPECT_EQ(font->glyphCache.glyphCount(), GlyphCache::MAX_GLYPHS);
}

TEST_F(GlyphCacheTest, FindsWhatItKeepsHoweverOftenAskedAndInACopyOfItsOwn) {
    auto cache = std::make_unique<GlyphCache>();
    // Two positions that would share a slot among those last found, at two scales.
    const GlyphCache::Key keys[] = {
        {.position = 3}, {.position = 3 + 64}, {.position = 3, .scale = {2, 2}}};
    for (std::size_t i = 0; i < std::size(keys); ++i)
        cache->keep(keys[i], GlyphStrokes{.steps = std::vector<PenStep>(i + 1)});
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            const GlyphStrokes* found = cache->find(keys[i]);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->steps.size(), i + 1);
        }
    EXPECT_EQ(cache->find({.position = 3 + 128}), nullptr);

    GlyphCache copy = *cache;
    const GlyphStrokes* original = cache->find(keys[0]);
    cache.reset();
    const GlyphStrokes* own = copy.find(keys[0]);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, original);
    EXPECT_EQ(own->steps.size(), 1U);
}

TEST_F(GlyphCacheTest, GoesWithTheFontWhenTheDrawingCloses) {
    const FontRecord* before = load("changing", shapeFont({{'A', {0x40}}}));
    EXPECT_THAT(trace({before}, "A").pen, IsAt(4, 0));
    freeAllFonts(drawing());
    const FontRecord* after = load("changing", shapeFont({{'A', {0x30}}}));
    EXPECT_EQ(after->glyphCache.glyphCount(), 0U);
    EXPECT_THAT(trace({after}, "A").pen, IsAt(3, 0));
}

}  // namespace
}  // namespace vexal::test
