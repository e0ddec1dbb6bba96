/*
 * Resolves font requests to installed faces and traces their letters into outlines, then converts
 * one hand-made contour whose points are known. A request is normally resolved first and the
 * result passed to the trace, with the provider started before each fixture test and stopped after
 * it. The expected names and measures depend on the DejaVu and Liberation fonts being installed.
 */
#include "interface/glyph_provider.h"

#include "math/box.h"

#include <gtest/gtest.h>

namespace vexal::test {
namespace {

using Request = TrueTypeFontRequest;

class GlyphProvider : public testing::Test {
protected:
    GlyphProvider() { initGlyphProvider(); }
    ~GlyphProvider() override { termGlyphProvider(); }

    static Request resolved(Request request) {
        // Resolving rewrites the request in place, hence the parameter by value: the table of
        // cases stays as it is.
        resolveTrueTypeFace(request, nullptr);
        return request;
    }

    static GlyphOutline traced(char16_t code, const Request& request, Point2d pen = {}) {
        GlyphOutline outline;
        EXPECT_EQ(traceGlyphOutline(code, pen, request, outline, nullptr), 0);
        return outline;
    }
};

TEST_F(GlyphProvider, FindsAFaceByItsFileOrByItsNameAndStyle) {
    constexpr std::int32_t CYRILLIC = 204 << 8;
    // Each request stands beside what resolving must make of it. The folder is cut from a file
    // name and a leading @ from a face name; a file that is not found, or a path that ends in its
    // folder, leaves both names empty.
    const std::pair<Request, Request> cases[] = {
        {{"C:\\FONTS\\DEJAVUSANS-BOLD.TTF", ""}, {"DEJAVUSANS-BOLD.TTF", "DejaVu Sans Bold"}},
        {{"", "liberation serif", Request::ITALIC | CYRILLIC},
         {"", "Liberation Serif Italic", Request::ITALIC | CYRILLIC}},
        {{"", "DejaVu Sans Bold", 0}, {"", "DejaVu Sans Bold", 0, true}},
        {{"", "@DejaVu Sans"}, {"", "DejaVu Sans", Request::ANY_STYLE, true}},
        {{"", "@DejaVu Sans", 0}, {"", "", 0, true}},
        {{"a.ttf", "Haettenschweiler", 0}, {"", "", Request::BOLD, true}},
        {{"no-such-file.ttf", ""}, {"", ""}},
        {{"fonts\\", ""}, {"", ""}}};
    for (const auto& [request, expected] : cases)
        EXPECT_TRUE(resolved(request) == expected) << request.fileName << request.faceName;
}

TEST_F(GlyphProvider, ACapitalIsAThousandHighAndStandsAtThePen) {
    const Request serif = resolved({"", "Liberation Serif", 0});
    const Request mono = resolved({"", "Liberation Mono"});
    for (const Request& request : {serif, mono}) {
        const GlyphOutline letter = traced(u'A', request, {5000, 70});
        // The outside of the A and the hole in it.
        ASSERT_EQ(letter.contours.size(), 2U);
        Box2d box;
        for (const auto& contour : letter.contours) {
            EXPECT_EQ(contour.front(), contour.back());
            for (const Point2d point : contour)
                box.include(point);
        }
        // The pen stands at height 70, so the foot of the letter is at 70 and its top a thousand
        // higher, at 1070. The pen's 5000 is the left end of the advance, in whose middle the
        // letter stands.
        EXPECT_NEAR(box.min.y, 70, 1);
        EXPECT_NEAR(box.max.y, 1070, 2);
        EXPECT_NEAR((box.min.x + box.max.x) / 2, 5000 + letter.advance / 2, 20);
        EXPECT_TRUE(letter.flags.has(GLYPH_DRAW_FILLED));
    }
    const GlyphOutline blank = traced(u' ', mono);
    EXPECT_TRUE(blank.contours.empty() && !blank.flags.has(GLYPH_DRAW_FILLED));
    EXPECT_EQ(blank.advance, traced(u'W', mono).advance);
    // A face that was never resolved falls back on one with the advance of the monospaced font,
    // where a blank, W and i are equally wide.
    EXPECT_EQ(blank.advance, traced(u'i', {"", "never resolved"}).advance);
    EXPECT_LT(traced(u'i', serif).advance, blank.advance / 2);
}

TEST_F(GlyphProvider, ACurveGoesThroughTheMiddlesOfItsLegs) {
    // The first piece bends from (0, 0) by way of (0, 8) to (8, 8); the other two are straight.
    const platform::GlyphContour contour{
        {0, 0}, {{platform::PointF{0, 8}, {8, 8}}, {{}, {8, 8}}, {{}, {8, 0}}}};
    // All is moved right by the pen's 1. The middles (0, 4) and (4, 8) of the two legs become (1,
    // 4) and (5, 8), and the outline starts at the first of them. The repeated corner (8, 8)
    // appears once, and the start (0, 0) comes last before the outline closes.
    const std::vector<Point2d> expected{{1, 4}, {5, 8}, {9, 8}, {9, 0}, {1, 0}, {1, 4}};
    EXPECT_EQ(convertGlyphOutline({.contours = {contour}}, {1, 0}).contours.at(0), expected);
}

}  // namespace
}  // namespace vexal::test
