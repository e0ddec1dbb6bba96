/*
 * Builds the two BMP headers in memory and writes them ahead of the picture's unchanged pixels.
 * `infoHeader` also appends the masks or the palette, so its length decides where the pixels
 * start. The steps of writing are chained, and the first that fails ends the work.
 */
#include "interface/writers/bmp_writer.h"

#include "platform/byte_writer.h"
#include "platform/files.h"

#include <limits>

namespace vexal {

namespace {

using platform::ByteWriter;
using platform::DibView;

// Stored low byte first, so that the "B" leads.
constexpr std::uint16_t SIGNATURE = 0x4D42;  // "BM"
constexpr std::uint32_t FILE_HEADER_SIZE = 14, INFO_HEADER_SIZE = 40;
constexpr std::uint32_t UNCOMPRESSED = 0, BIT_FIELDS = 3;

/// With the masks or the palette that follow it.
ByteWriter infoHeader(const DibView& picture) {
    const bool hasMasks = picture.bitsPerPixel == 16 || picture.bitsPerPixel == 32;
    // Eight bits make 256 entries and four bits make 16; deeper pictures have no palette.
    const std::size_t colorCount = picture.bitsPerPixel <= 8 ? 1U << picture.bitsPerPixel : 0;
    ByteWriter header;
    header.dwords(INFO_HEADER_SIZE, picture.size.width, picture.size.height);
    header.words(1, picture.bitsPerPixel);  // in one plane
    header.dwords(hasMasks ? BIT_FIELDS : UNCOMPRESSED, picture.byteCount());
    header.dwords(0, 0, 0, 0);  // no resolution; all colours are used and all are important
    if (hasMasks)
        header.dwords(picture.masks().red, picture.masks().green, picture.masks().blue);
    for (std::size_t i = 0; i < colorCount; ++i) {
        // A short palette is filled up with zeros, because a colour count of 0 in the header
        // promises the full table.
        const platform::Color color = i < picture.palette.size() ? picture.palette[i] : 0;
        // In the file this gives the bytes blue, green, red and zero.
        header.dwords(platform::redOf(color) << 16 | platform::greenOf(color) << 8 |
                      platform::blueOf(color));
    }
    return header;
}

bool writeBitmapFile(const DibView& picture, platform::OutputFile& file) {
    const ByteWriter info = infoHeader(picture);
    // With 24 bits the pixels start at 14 + 40 = 54, with 32 bits at 66 after three masks, and
    // with 8 bits at 1078 after the palette.
    const std::uint64_t pixelOffset = FILE_HEADER_SIZE + info.bytes().size();
    // Summed in 64 bits, so that a size too large for the header's 32-bit field is noticed before
    // anything is written.
    const std::uint64_t fileSize = pixelOffset + picture.byteCount();
    ByteWriter header;
    header.words(SIGNATURE);
    header.dwords(fileSize, 0, pixelOffset);
    return fileSize <= std::numeric_limits<std::uint32_t>::max() && file.reserve(fileSize) &&
           file.write(header.bytes()) && file.write(info.bytes()) && file.write(picture.bytes());
}

}  // namespace

bool saveBitmapFile(const DibView& picture, std::string_view path) {
    // Refused before the output file is opened.
    if (!picture.bits || !picture.hasKnownDepth())
        return false;
    auto file = platform::OutputFile::replace(path);
    return file && writeBitmapFile(picture, *file) && file->close();
}

}  // namespace vexal
