#include "filelayer/dwg/crc.h"

#include <array>

namespace vexal::dwg {

namespace {

constexpr unsigned POLYNOMIAL = 0xA001;

// Nearly every byte of a file is checked, so the sum advances several bytes at a time.
constexpr std::size_t STRIDE = 8;

/// Row n holds the sum of each byte followed by n zeros.
constexpr auto REMAINDERS = [] {
    std::array<std::array<std::uint16_t, 256>, STRIDE> rows{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned sum = byte;
        for (auto& row : rows) {
            for (int bit = 0; bit < 8; ++bit)
                sum = sum & 1 ? sum >> 1 ^ POLYNOMIAL : sum >> 1;
            row[byte] = static_cast<std::uint16_t>(sum);
        }
    }
    return rows;
}();

}  // namespace

std::uint16_t crc16(std::span<const std::uint8_t> bytes, std::uint16_t start) {
    const auto& row = REMAINDERS;
    unsigned sum = start;
    for (; bytes.size() >= STRIDE; bytes = bytes.subspan(STRIDE)) {
        const std::uint8_t* b = bytes.data();
        sum = row[7][b[0] ^ (sum & 0xFF)] ^ row[6][b[1] ^ sum >> 8] ^ row[5][b[2]] ^ row[4][b[3]] ^
              row[3][b[4]] ^ row[2][b[5]] ^ row[1][b[6]] ^ row[0][b[7]];
    }
    for (const std::uint8_t byte : bytes)
        sum = sum >> 8 ^ row[0][(sum ^ byte) & 0xFF];
    return static_cast<std::uint16_t>(sum);
}

}  // namespace vexal::dwg
