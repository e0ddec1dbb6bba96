// From the bytes of a string to character codes: the "%%" codes, the "\U+" and "\M+" escapes and
// double-byte characters. Every function here takes what it reads off the front of its text.
#pragma once

#include "entities/text/stroke_state.h"

namespace vexal {

inline constexpr std::uint16_t UNICODE_DEGREE = 176;
inline constexpr std::uint16_t UNICODE_PLUS_MINUS = 177;
inline constexpr std::uint16_t UNICODE_DIAMETER = 8709;

/// 0 at the end.
inline std::uint8_t takeByte(std::string_view& text) {
    if (text.empty())
        return 0;
    const auto byte = static_cast<std::uint8_t>(text.front());
    text.remove_prefix(1);
    return byte;
}

inline bool takePrefix(std::string_view& text, std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

/// Empty, or blanks only.
inline bool isBlankText(std::string_view text) {
    return text.find_first_not_of(' ') == text.npos;
}

/// Where a font of this kind keeps the degree, plus-minus or diameter sign, if `unicode` is one.
std::optional<std::uint16_t> signCharCode(std::uint16_t unicode, FontKinds kind);

/// "%%d", "%%p" or "%%c", in Unicode.
std::optional<std::uint16_t> takeSignCode(std::string_view& text);

/// "\U+" and up to four digits.
std::optional<std::uint16_t> takeUnicodeEscape(std::string_view& text);

/// "\M+", the number of a double-byte code page and up to four digits. `mode` is for a character
/// that stays in that page.
std::optional<TextChar> takeMultibyteEscape(std::string_view& text, const TextFonts& fonts,
                                            FindMode mode);

/// One byte, or two where the fonts or the code page say that the first leads another.
std::uint16_t takePlainChar(std::string_view& text, const TextFonts& fonts, CodePage codePage);

/// The next character of single-line text, whose code is 0 at the end. "%%o" and "%%u" toggle
/// `lineFlags` on the way.
TextChar nextTextChar(std::string_view& text, const TextFonts& fonts, const DrawingRecord& drawing,
                      LineFlags& lineFlags);

std::uint16_t nextDbcsChar(std::string_view& text, CodePage codePage);

/// An escape or a double-byte character counts as one.
std::size_t countTextChars(std::string_view text, CodePage codePage);

}  // namespace vexal
