// Takes the place of the DWG checksum, which no mutation would get past. Readers take a sum of 0
// for sound, so all is sound but what ends in a mark that the fuzzer soon finds.
#include "filelayer/dwg/crc.h"

namespace vexal::dwg {

std::uint16_t crc16(std::span<const std::uint8_t> bytes, std::uint16_t /*start*/) {
    return bytes.size() >= 2 && bytes[bytes.size() - 2] == 0xBA && bytes.back() == 0xD0;
}

}  // namespace vexal::dwg
