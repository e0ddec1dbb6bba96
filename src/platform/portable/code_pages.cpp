// Code pages through iconv.
#include "platform/code_pages.h"

#include <cerrno>
#include <iconv.h>
#include <string>

namespace vexal::platform {

namespace {

// Turns single bytes and byte pairs of a code page into UTF-16 units. Each public function opens
// one converter and puts its candidate bytes to it in turn; a code page that iconv does not know
// yields no lead bytes and a row of zeros. Numbers become iconv names first: 28605 gives
// ISO-8859-15, 1252 gives CP1252.
std::string iconvName(int codePage) {
    constexpr int ISO_8859 = 28590;
    if (codePage > ISO_8859 && codePage <= ISO_8859 + 15)
        return "ISO-8859-" + std::to_string(codePage - ISO_8859);
    return codePage == 10000 ? "MACINTOSH" : "CP" + std::to_string(codePage);
}

class Decoder {
public:
    struct Result {
        char16_t unicode = 0;
        bool needsMore = false;
    };

    explicit Decoder(int codePage)
        : converter_(::iconv_open("UTF-16LE", iconvName(codePage).c_str())) {}
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() {
        if (isOpen())
            ::iconv_close(converter_);
    }

    Result decode(std::string bytes) {
        if (!isOpen())
            return {};
        // Room for one UTF-16 unit: a character that needs a surrogate pair fails and decodes to
        // 0.
        std::array<unsigned char, 2> unit{};
        char* in = bytes.data();
        char* out = reinterpret_cast<char*>(unit.data());
        std::size_t inLeft = bytes.size(), outLeft = unit.size();
        const bool converted = ::iconv(converter_, &in, &inLeft, &out, &outLeft) != FAILED;
        // EINVAL means that the input ends inside a character. It is read before the flush, which
        // may change errno; the flush runs after a failure too, so that the next call starts from
        // the initial state.
        const bool needsMore = !converted && errno == EINVAL;
        // Hebrew and Vietnamese hold a letter back until they know that no accent follows.
        if (::iconv(converter_, nullptr, nullptr, &out, &outLeft) == FAILED || !converted)
            return {.needsMore = needsMore};
        return {.unicode = static_cast<char16_t>(unit[0] | unit[1] << 8)};
    }

private:
    static constexpr auto FAILED = static_cast<std::size_t>(-1);

    bool isOpen() const { return reinterpret_cast<std::size_t>(converter_) != FAILED; }

    iconv_t converter_;
};

}  // namespace

std::bitset<256> findLeadBytes(int codePage) {
    Decoder decoder(codePage);
    std::bitset<256> leadBytes;
    for (std::size_t byte = 0x80; byte < leadBytes.size(); ++byte)
        leadBytes[byte] = decoder.decode({static_cast<char>(byte)}).needsMore;
    return leadBytes;
}

std::vector<char16_t> decodeCodePageRow(int codePage, std::uint8_t leadByte) {
    Decoder decoder(codePage);
    // A lead byte of 0 means none, for the row of single bytes; with 0x81, entry 0x40 decodes the
    // pair 81 40.
    const std::string start(leadByte != 0 ? 1 : 0, static_cast<char>(leadByte));
    std::vector<char16_t> row(256);
    for (std::size_t byte = 0; byte < row.size(); ++byte)
        row[byte] = decoder.decode(start + static_cast<char>(byte)).unicode;
    return row;
}

}  // namespace vexal::platform
