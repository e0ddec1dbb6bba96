/*
 * Converts text between UTF-8, Unicode and a drawing's code page, and capitalises, compares and
 * parses it without the host's locale. A code page number leads through one table to a DXF name
 * and a system number, and the latter to the platform's conversion tables. ASCII never reaches
 * those tables, as it maps to itself. Text in UTF-8 is taken apart one character at a time, and
 * each is written as code page bytes or as an escape.
 */
#include "filelayer/database/text.h"

#include "platform/code_pages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace vexal {
namespace {

struct CodePageEntry {
    std::string_view name;
    int systemNumber;
};

/// In the order of their numbers in drawings.
constexpr std::array<CodePageEntry, 45> CODE_PAGES{{
    {"ANSI_1252", 1252},  {"ASCII", 20127},     {"ISO8859-1", 28591}, {"ISO8859-2", 28592},
    {"ISO8859-3", 28593}, {"ISO8859-4", 28594}, {"ISO8859-5", 28595}, {"ISO8859-6", 28596},
    {"ISO8859-7", 28597}, {"ISO8859-8", 28598}, {"ISO8859-9", 28599}, {"DOS437", 437},
    {"DOS850", 850},      {"DOS852", 852},      {"DOS855", 855},      {"DOS857", 857},
    {"DOS860", 860},      {"DOS861", 861},      {"DOS863", 863},      {"DOS864", 864},
    {"DOS865", 865},      {"DOS869", 869},      {"DOS932", 932},      {"MACINTOSH", 10000},
    {"BIG5", 950},        {"KSC5601", 949},     {"JOHAB", 1361},      {"DOS866", 866},
    {"ANSI_1250", 1250},  {"ANSI_1251", 1251},  {"ANSI_1252", 1252},  {"GB2312", 936},
    {"ANSI_1253", 1253},  {"ANSI_1254", 1254},  {"ANSI_1255", 1255},  {"ANSI_1256", 1256},
    {"ANSI_1257", 1257},  {"ANSI_874", 874},    {"ANSI_932", 932},    {"ANSI_936", 936},
    {"ANSI_949", 949},    {"ANSI_950", 950},    {"ANSI_1361", 1361},  {"ANSI_1200", 1252},
    {"ANSI_1258", 1258},
}};

constexpr unsigned FIRST_NON_ASCII = 0x80;

const CodePageEntry& entryOf(CodePage codePage) {
    // A negative number turns into a huge index here, so the one comparison below sends it to
    // entry 0, like 45 and above.
    const auto index = static_cast<std::size_t>(codePage);
    return CODE_PAGES[index < CODE_PAGES.size() ? index : 0];
}

const platform::CodePage& tablesOf(CodePage codePage) {
    return platform::CodePage::get(entryOf(codePage).systemNumber);
}

/// Takes one character of two to four bytes off the front of `text`.
std::optional<char32_t> takeUtf8Sequence(std::string_view& text) {
    const auto lead = static_cast<std::uint8_t>(text[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Turns down ASCII, continuation bytes and leads that no valid sequence has. `text` is
    // shortened only on success, so the caller can still copy the byte.
    if (lead < 0xC2 || lead > 0xF4 || text.size() < length)
        return std::nullopt;
    // The shift comes before the mask: a lead of 0xE2 has length 3, so 0x7F >> 3 = 0x0F keeps its
    // low four bits, 0x2.
    char32_t character = lead & 0x7FU >> length;
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        character = character << 6 | (byte & 0x3FU);
    }
    text.remove_prefix(length);
    return character;
}

// Writes exactly four digits, so `unit` must fit in 16 bits.
void appendUnicodeEscape(std::string& text, char32_t unit) {
    text += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        text += "0123456789ABCDEF"[unit >> shift & 0xF];
}

void appendCharacter(std::string& text, char32_t character, CodePage codePage) {
    if (character > 0xFFFF) {
        // An escape holds 16 bits, so a larger character goes out as a surrogate pair: U+1F600
        // becomes \U+D83D\U+DE00.
        appendUnicodeEscape(text, 0xD800 + ((character - 0x10000) >> 10));
        appendUnicodeEscape(text, 0xDC00 + (character & 0x3FF));
    } else if (const auto code = unicodeToCodePage(static_cast<char16_t>(character), codePage)) {
        if (*code > 0xFF)
            text += static_cast<char>(*code >> 8);
        text += static_cast<char>(*code);
    } else {
        appendUnicodeEscape(text, character);
    }
}

char16_t upperCaseLetter(char16_t c) {
    const auto within = [c](int first, int last) { return c >= first && c <= last; };
    // The exceptions are the division sign 0xF7 and the final sigma 0x3C2, which have no capital
    // 0x20 below them.
    if ((within(0xE0, 0xFE) && c != 0xF7) || (within(0x3B1, 0x3CB) && c != 0x3C2) ||
        within(0x430, 0x44F))
        return static_cast<char16_t>(c - 0x20);
    if (within(0x450, 0x45F))
        return static_cast<char16_t>(c - 0x50);
    // Latin Extended-A holds pairs of a capital and its small letter.
    const bool smallIsOdd = within(0x100, 0x12F) || within(0x132, 0x137) || within(0x14A, 0x177);
    // Here the pairs begin on an odd number: 0x13A is small and becomes 0x139, whereas 0x101 in
    // the ranges above becomes 0x100.
    const bool smallIsEven = within(0x139, 0x148) || within(0x179, 0x17E);
    return (c % 2 != 0 ? smallIsOdd : smallIsEven) ? static_cast<char16_t>(c - 1) : c;
}

}  // namespace

std::string_view codePageName(CodePage codePage) {
    return entryOf(codePage).name;
}

std::optional<CodePage> codePageFromName(std::string_view name) {
    // Starts at 1 because entries 0 and 30 share the name ANSI_1252, which has to give 30 and not
    // `Undefined`.
    for (std::size_t number = 1; number < CODE_PAGES.size(); ++number)
        if (equalNamesNoCase(CODE_PAGES[number].name, name))
            return static_cast<CodePage>(number);
    return std::nullopt;
}

bool isLeadByte(std::uint8_t byte, CodePage codePage) {
    return byte >= FIRST_NON_ASCII && tablesOf(codePage).isLeadByte(byte);
}

std::optional<char16_t> codePageToUnicode(std::uint16_t code, CodePage codePage) {
    if (code < FIRST_NON_ASCII)
        return static_cast<char16_t>(code);
    return tablesOf(codePage).toUnicode(code);
}

std::optional<std::uint16_t> unicodeToCodePage(char16_t character, CodePage codePage) {
    if (character < FIRST_NON_ASCII)
        return static_cast<std::uint16_t>(character);
    return tablesOf(codePage).fromUnicode(character);
}

std::string utf8ToCodePage(std::string_view text, CodePage codePage) {
    std::string converted;
    converted.reserve(text.size());
    while (!text.empty()) {
        if (const auto character = takeUtf8Sequence(text)) {
            appendCharacter(converted, *character, codePage);
        } else {
            converted += text.front();
            text.remove_prefix(1);
        }
    }
    return converted;
}

std::string upperCaseAscii(std::string_view text) {
    std::string raised(text);
    for (char& c : raised)
        c = upperCaseAscii(c);
    return raised;
}

std::string upperCaseName(std::string_view name, CodePage codePage) {
    std::string raised(name);
    for (std::size_t i = 0; i < raised.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(raised[i]);
        if (byte < FIRST_NON_ASCII) {
            raised[i] = upperCaseAscii(raised[i]);
        } else if (isLeadByte(byte, codePage)) {
            // Steps over the trail byte, which may have the value of an ASCII letter; raising it
            // would make another character.
            ++i;
        } else if (const auto letter = codePageToUnicode(byte, codePage)) {
            const auto capital = unicodeToCodePage(upperCaseLetter(*letter), codePage);
            // A capital that is missing or needs two bytes leaves the letter as it is, so the name
            // keeps its length. In ANSI_1251, 0xFF is U+044F, whose capital U+042F is 0xDF.
            if (capital && *capital <= 0xFF)
                raised[i] = static_cast<char>(*capital);
        }
    }
    return raised;
}

int compareNamesNoCase(std::string_view a, std::string_view b) {
    // Unsigned, so that bytes from 0x80 up sort after ASCII even where `char` is signed.
    const auto key = [](char c) { return static_cast<std::uint8_t>(upperCaseAscii(c)); };
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (key(a[i]) != key(b[i]))
            return key(a[i]) - key(b[i]);
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

double stringToDouble(std::string_view text) {
    // With nothing but blanks the search gives `npos`, which `min` cuts down to the length. The
    // plus sign goes next because `std::from_chars` does not accept one.
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    // Unreadable or out-of-range input has left the initial 0; this test is for "inf" and "nan",
    // which `std::from_chars` does parse.
    return std::isfinite(value) ? value : 0;
}

}  // namespace vexal
