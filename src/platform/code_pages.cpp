/*
 * Converts between code page characters and UTF-16 units through tables filled on first use.
 * `toUnicode` decodes a row of 256 when one is first needed, and `fromUnicode` inverts the page by
 * running its codes through `toUnicode`. Both fill these tables in const methods without a lock,
 * so calls must take turns.
 */
#include "platform/code_pages.h"

#include <map>

namespace vexal::platform {

namespace {
constexpr unsigned ASCII_COUNT = 128;
constexpr unsigned UNICODE_PLANE_SIZE = 0x10000;
}  // namespace

const CodePage& CodePage::get(int number) {
    // Map nodes do not move when others are added, which keeps returned references valid.
    static std::map<int, CodePage> pages;
    auto page = pages.find(number);
    if (page == pages.end())
        page = pages.emplace(number, CodePage(number)).first;
    return page->second;
}

CodePage::CodePage(int number) : number_(number), leadBytes_(findLeadBytes(number)) {}

std::span<const char16_t> CodePage::row(std::uint8_t leadByte) const {
    // Empty means not yet decoded. `toUnicode` indexes the row unchecked, so a decoded one must
    // hold 256 entries.
    std::vector<char16_t>& characters = rows_[leadByte];
    if (characters.empty())
        characters = decodeCodePageRow(number_, leadByte);
    return characters;
}

std::optional<char16_t> CodePage::toUnicode(std::uint16_t character) const {
    if (character < ASCII_COUNT)
        return character;
    const auto leadByte = static_cast<std::uint8_t>(character >> 8);
    if (leadByte != 0 && !isLeadByte(leadByte))
        return std::nullopt;
    const char16_t unicode = row(leadByte)[character & 0xFF];
    // 0 can stand for a missing character because the real NUL was answered above as ASCII.
    return unicode != 0 ? std::optional(unicode) : std::nullopt;
}

std::optional<std::uint16_t> CodePage::fromUnicode(char32_t unicode) const {
    if (unicode < ASCII_COUNT)
        return static_cast<std::uint16_t>(unicode);
    if (byUnicode_.empty()) {
        // Downwards, so that of two characters with one meaning the lower is kept.
        std::vector<std::uint16_t> table(UNICODE_PLANE_SIZE);
        for (std::uint16_t character = 0xFFFF; character >= ASCII_COUNT; --character) {
            if (const auto meaning = toUnicode(character))
                table[*meaning] = character;
        }
        // Stored only when complete, so an exception midway leaves it empty and the next call
        // starts again.
        byUnicode_ = std::move(table);
    }
    // The range test must come first: 0x1F600 would index past the table.
    if (unicode >= UNICODE_PLANE_SIZE || byUnicode_[unicode] == 0)
        return std::nullopt;
    return byUnicode_[unicode];
}

}  // namespace vexal::platform
