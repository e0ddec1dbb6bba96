/*
 * Checks the conversion between code page characters and Unicode in both directions, then what has
 * no counterpart, then which bytes open a two-byte character. A failed conversion yields an empty
 * result, not a substitute character.
 */
#include "platform/code_pages.h"

#include <gtest/gtest.h>

namespace vexal::test {
namespace {

using platform::CodePage;

TEST(CodePages, ConvertBothWays) {
    // A two-byte character is held with its lead byte high: 0x93FA is 0x93 followed by 0xFA. Page
    // 4711 converts 'A' here, yet refuses 0xE9 in the next test.
    const struct {
        int page;
        std::uint16_t character;
        char16_t unicode;
    } cases[] = {{1252, 0x80, u'€'},   {1251, 0xC6, u'Ж'},    {1255, 0xE0, u'\u05D0'},
                 {437, 0xF8, u'°'},    {850, 0x9D, u'Ø'},     {28592, 0xA3, u'Ł'},
                 {10000, 0x80, u'Ä'},  {932, 0x93FA, u'日'},  {932, 0xB1, u'ｱ'},
                 {936, 0xD6D0, u'中'}, {949, 0xB0A1, u'가'},  {950, 0xA4A4, u'中'},
                 {1361, '\\', u'\\'},  {1361, 0x8861, u'가'}, {4711, 'A', u'A'}};
    for (const auto& [page, character, unicode] : cases) {
        EXPECT_EQ(CodePage::get(page).toUnicode(character), unicode) << page;
        EXPECT_EQ(CodePage::get(page).fromUnicode(unicode), character) << page;
    }
}

TEST(CodePages, KnowWhatTheyLack) {
    EXPECT_FALSE(CodePage::get(1252).fromUnicode(U'Ж'));
    EXPECT_FALSE(CodePage::get(1252).fromUnicode(U'\U0001F600'));
    EXPECT_FALSE(CodePage::get(1252).toUnicode(0x93FA));
    // A lead byte alone is no character.
    EXPECT_FALSE(CodePage::get(932).toUnicode(0x93));
    EXPECT_FALSE(CodePage::get(4711).toUnicode(0xE9));
}

TEST(CodePages, KnowTheirLeadBytes) {
    EXPECT_TRUE(CodePage::get(932).isLeadByte(0x93));
    // In page 932, 0xB1 is a complete one-byte katakana, although its top bit is set.
    EXPECT_FALSE(CodePage::get(932).isLeadByte(0xB1));
    EXPECT_TRUE(CodePage::get(936).isDoubleByte());
    EXPECT_FALSE(CodePage::get(1258).isDoubleByte());
}

}  // namespace
}  // namespace vexal::test
