// Names, numbers and code pages: the text handling that must not depend on the host's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexal {

/// Code pages as drawings number them, from 0 to 44; only those that code asks for are named.
enum class CodePage : std::int16_t {
    Undefined = 0,  ///< taken as `Ansi1252`
    Iso8859_1 = 2,
    Dos437 = 11,
    Dos850 = 12,
    Ansi1251 = 29,
    Ansi1252 = 30,
    Ansi932 = 38,
    Ansi936 = 39,
    Ansi949 = 40,
    Ansi950 = 41,
    Ansi1361 = 42,
};

/// As DXF spells it: "ANSI_1252".
std::string_view codePageName(CodePage codePage);
std::optional<CodePage> codePageFromName(std::string_view name);

/// Whether `byte` is the first of the two bytes of a character.
bool isLeadByte(std::uint8_t byte, CodePage codePage);

/// A double-byte `code` has its lead byte on top. Nothing for what the other side lacks.
std::optional<char16_t> codePageToUnicode(std::uint16_t code, CodePage codePage);
std::optional<std::uint16_t> unicodeToCodePage(char16_t character, CodePage codePage);

/// With `\U+XXXX` for the characters that the code page lacks. Bytes that are not UTF-8 stay.
std::string utf8ToCodePage(std::string_view text, CodePage codePage);

constexpr char upperCaseAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperCaseAscii(std::string_view text);

/// Raises accented, Greek and Cyrillic letters too, and leaves double-byte characters alone.
std::string upperCaseName(std::string_view name, CodePage codePage);

/// Negative, zero or positive as `a` sorts before, with or after `b`, ignoring the case of A to Z.
int compareNamesNoCase(std::string_view a, std::string_view b);

inline bool equalNamesNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareNamesNoCase(a, b) == 0;
}

inline bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return equalNamesNoCase(text.substr(0, prefix.size()), prefix);
}

/// The number that `text` begins with after any blanks; 0 when there is none or it is not finite.
double stringToDouble(std::string_view text);

}  // namespace vexal
