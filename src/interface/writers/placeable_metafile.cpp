/*
 * Puts the placeable header in front of a metafile and keeps both as one block, which can then be
 * saved or handed to the clipboard. The block is either complete or absent, and the operations on
 * it report absence as false.
 */
#include "interface/writers/placeable_metafile.h"

#include "platform/byte_writer.h"
#include "platform/files.h"
#include "platform/process.h"

#include <utility>

namespace vexal {

bool MetafilePlacement::isValid() const {
    // Sides go up to 32767 because the header stores the frame as signed words; the units per inch
    // are unsigned and reach 65535.
    const auto isSide = [](std::int32_t n) { return n > 0 && std::in_range<std::int16_t>(n); };
    return isSide(size.width) && isSide(size.height) && unitsPerInch > 0 &&
           std::in_range<std::uint16_t>(unitsPerInch);
}

std::uint16_t placeableHeaderChecksum(std::span<const std::uint8_t> header) {
    constexpr std::size_t SUMMED_BYTES = 20;
    int checksum = 0;
    // Words are little-endian: the bytes D7 CD count as 0xCDD7. The header must hold at least 20
    // bytes.
    for (std::size_t i = 0; i < SUMMED_BYTES; i += 2)
        checksum ^= header[i] | header[i + 1] << 8;
    return static_cast<std::uint16_t>(checksum);
}

std::optional<std::vector<std::uint8_t>>
buildPlaceableMetafile(std::span<const std::uint8_t> metafile, const MetafilePlacement& placement) {
    constexpr std::uint32_t KEY = 0x9AC6CDD7;
    if (!placement.isValid())
        return std::nullopt;
    platform::ByteWriter block;
    block.dwords(KEY);
    block.words(0);  // the handle, which only a metafile in memory has
    block.words(0, 0, placement.size.width, placement.size.height, placement.unitsPerInch);
    block.dwords(0);
    // Has to come exactly here: 4 + 2 + 10 + 4 bytes precede it, the twenty that are summed, and
    // the metafile must not be among them.
    block.words(placeableHeaderChecksum(block.bytes()));
    block.append(metafile);
    return block.take();
}

bool CPlaceableMetafile::Create(std::span<const std::uint8_t> metafile,
                                const MetafilePlacement& placement) {
    if (metafile.empty())
        return false;
    // An invalid placement drops the block held before, whereas an empty metafile has returned
    // above and left it alone.
    block_ = buildPlaceableMetafile(metafile, placement);
    return block_.has_value();
}

bool CPlaceableMetafile::Free() {
    return std::exchange(block_, std::nullopt).has_value();
}

bool CPlaceableMetafile::CopyToClipboard() const {
    // The clipboard call is given a duplicate to consume, so the held block remains usable.
    auto copy = DuplicateBlock();
    return copy && platform::setClipboardMetafile(std::move(*copy));
}

bool CPlaceableMetafile::Save(std::string_view path) const {
    return block_ && platform::writeFile(path, *block_);
}

}  // namespace vexal
