// Code pages from the system's own tables.
#include "platform/code_pages.h"

#include "platform/windows/system.h"

#include <string>

namespace vexal::platform {

std::bitset<256> findLeadBytes(int codePage) {
    std::bitset<256> leadBytes;
    // Bytes below 0x80 are not asked about and stay false.
    for (std::size_t byte = 0x80; byte < leadBytes.size(); ++byte)
        leadBytes[byte] = ::IsDBCSLeadByteEx(static_cast<UINT>(codePage), static_cast<BYTE>(byte));
    return leadBytes;
}

std::vector<char16_t> decodeCodePageRow(int codePage, std::uint8_t leadByte) {
    // A lead byte of 0 asks for the single-byte characters, so nothing is put before the second
    // byte.
    const std::string start(leadByte != 0 ? 1 : 0, static_cast<char>(leadByte));
    std::vector<char16_t> row(256);
    for (std::size_t byte = 0; byte < row.size(); ++byte) {
        const std::string character = start + static_cast<char>(byte);
        wchar_t unicode = 0;
        // There is room for one UTF-16 unit. A character that needs two fails just as an invalid
        // one does, and its entry stays 0.
        if (::MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS,
                                  character.data(), static_cast<int>(character.size()), &unicode,
                                  1) == 1)
            row[byte] = unicode;
    }
    return row;
}

}  // namespace vexal::platform
