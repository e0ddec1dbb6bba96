/*
 * Converts texts for files too early to name their code page: single-byte characters go through
 * Unicode and UTF-8 into `UNRECORDED_CODE_PAGE`, while texts for later versions pass unchanged.
 */
#include "filelayer/dwg/bytecoded/archive.h"

namespace vexal::dwg::bytecoded {
namespace {

/// Of a character beyond ASCII.
std::string toUtf8(char16_t character) {
    const auto trail = [character](int shift) {
        return static_cast<char>(0x80 | (character >> shift & 0x3F));
    };
    // U+00E9 becomes 0xC3 0xA9: its upper bits, 0x3, go into the lead byte, its lower six into the
    // trail byte.
    if (character < 0x800)
        return {static_cast<char>(0xC0 | character >> 6), trail(0)};
    return {static_cast<char>(0xE0 | character >> 12), trail(6), trail(0)};
}

}  // namespace

std::string storedText(std::string_view text, const DrawingRecord& drawing) {
    const CodePage codePage = drawing.header.dwgcodepage;
    if (drawing.version >= AC1006 || codePage == UNRECORDED_CODE_PAGE)
        return std::string(text);

    std::string stored;
    while (!text.empty()) {
        const auto byte = static_cast<std::uint8_t>(text[0]);
        // Double-byte characters stay: a big font looks them up as they are.
        const std::string_view own = text.substr(0, isLeadByte(byte, codePage) ? 2 : 1);
        // A byte for which the code page gives no character counts as 0 and so is kept as it is.
        const char16_t character = codePageToUnicode(byte, codePage).value_or(0);
        if (own.size() == 1 && character >= 0x80)
            stored += utf8ToCodePage(toUtf8(character), UNRECORDED_CODE_PAGE);
        else
            stored += own;
        text.remove_prefix(own.size());
    }
    return stored;
}

}  // namespace vexal::dwg::bytecoded
