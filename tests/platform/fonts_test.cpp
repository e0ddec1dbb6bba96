/*
 * Checks that installed fonts can be listed, found by name and measured; the names and numbers
 * expected are those of the DejaVu and Liberation fonts, which must be installed.
 */
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vexal::test {
namespace {

using namespace platform;

TEST(InstalledFonts, AreListedByFileAndFoundByEitherName) {
    const auto files = listInstalledFontFiles();
    const auto bold = std::ranges::find(files, "DejaVuSans-Bold.ttf", &InstalledFontFile::fileName);
    ASSERT_NE(bold, files.end());
    EXPECT_EQ(bold->title, "DejaVu Sans Bold (TrueType)");

    EXPECT_EQ(enumerateFaces("DejaVu Sans Bold", CHARSET_ANY).at(0).description.weight, 700);
    const auto family = enumerateFaces("liberation sans", CHARSET_ANSI);
    ASSERT_GE(family.size(), 4U);
    EXPECT_EQ(family[0].description.weight, WEIGHT_NORMAL);
    EXPECT_FALSE(family[0].description.italic);
    EXPECT_TRUE(enumerateFaces("No Such Face", CHARSET_ANY).empty());
}

TEST(InstalledFonts, GiveOutlinesAtTheHeightAskedFor) {
    // A typewriter face of this family advances by 0.6 of its em.
    const auto font = Font::create({.faceName = "Liberation Mono", .height = -1000});
    ASSERT_TRUE(font);
    const Glyph letter = font->glyph(u'O').value(), blank = font->glyph(u' ').value();
    // The negative height asks for an em of 1000, and 0.6 of that is 600.
    EXPECT_EQ(letter.advance, 600);
    EXPECT_EQ(blank.advance, 600);
    // One contour runs round the letter and one round its hole.
    EXPECT_EQ(letter.contours.size(), 2U);
    EXPECT_TRUE(blank.contours.empty());

    // An unknown face still gives a font, and a positive height measures the whole cell, here
    // within 2 for rounding.
    const FontMetrics cell = Font::create({.faceName = "No Such Face", .height = 500})->metrics();
    EXPECT_NEAR(cell.ascent + cell.descent, 500, 2);
}

}  // namespace
}  // namespace vexal::test
