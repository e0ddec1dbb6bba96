// The 8-bit and double-byte encodings that drawings keep their text in.
//
// The system is asked about each character once; after that every question is a table look-up.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vexal::platform {

/// A character is a byte, or a lead byte times 256 plus the byte that follows it. The first 128 are
/// ASCII in every page.
class CodePage {
public:
    /// By the number that Windows gives it: 1250 to 1258, 874, 932, 936, 949, 950, 1361, the DOS
    /// pages 437 to 869, 10000 (Macintosh), 20127 (ASCII), 28591 to 28599 (ISO 8859-1 to -9).
    /// A page that the system lacks holds ASCII alone. The reference stays valid.
    static const CodePage& get(int number);

    bool isLeadByte(std::uint8_t byte) const { return leadBytes_[byte]; }
    bool isDoubleByte() const { return leadBytes_.any(); }

    std::optional<char16_t> toUnicode(std::uint16_t character) const;
    std::optional<std::uint16_t> fromUnicode(char32_t unicode) const;

private:
    explicit CodePage(int number);

    /// The 256 characters that begin with a lead byte; the single bytes for 0.
    std::span<const char16_t> row(std::uint8_t leadByte) const;

    int number_;
    std::bitset<256> leadBytes_;
    mutable std::array<std::vector<char16_t>, 256> rows_;
    mutable std::vector<std::uint16_t> byUnicode_;
};

/// What each platform supplies to `CodePage`. A character that the page lacks decodes as 0.
std::bitset<256> findLeadBytes(int codePage);
std::vector<char16_t> decodeCodePageRow(int codePage, std::uint8_t leadByte);

}  // namespace vexal::platform
