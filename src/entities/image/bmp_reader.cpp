/*
 * Turns the bytes of a BMP file into pixels that can be read one at a time. The header is checked
 * against the file's size before anything is sliced by it. Uncompressed rows are then copied as
 * they stand, while run-length data is expanded to a byte a pixel, after which the kept header
 * describes the expanded rows and not the file. Size checks and pixel lookups both go through a
 * view built from that header.
 */
#include "entities/image/bmp_reader.h"

#include "platform/bitmap.h"

#include <algorithm>

namespace vexal {
namespace {

#pragma pack(push, 1)
// Packed, this is 18 bytes: the 14 of the file header and the first 4 of the header after it.
struct FileHeader {
    char signature[2];
    std::uint32_t fileSize, reserved, dataOffset;
    std::uint32_t headerSize;  ///< Counted from this field on.
};

struct CoreHeader {
    std::uint16_t width, height, planes, bitCount;
};

/// A shorter header leaves its last fields 0; a longer one adds nothing that we need.
struct InfoHeader {
    std::int32_t width, height;
    std::uint16_t planes, bitCount;
    BmpCompression compression;
};
#pragma pack(pop)

constexpr std::uint32_t FILE_HEADER_SIZE = 14, CORE_HEADER_SIZE = 12, MAX_HEADER_SIZE = 64;
constexpr std::size_t MAX_PALETTE_SIZE = 256;

// A few bytes of run-length data can claim any size.
constexpr std::int32_t MAX_EXPANDED_ROWS = 1 << 16;
constexpr std::uint64_t MAX_EXPANDED_BYTES = 1 << 26;

bool isOs2Signature(std::string_view signature) {
    constexpr std::string_view KNOWN[]{"BA", "CI", "CP", "IC", "PT"};
    return std::ranges::count(KNOWN, signature) != 0;
}

// `fields` begins behind the size field, so the smallest header leaves 12 - 4 = 8 bytes, just one
// CoreHeader, and that read can't fail.
InfoHeader readInfoHeader(ByteSpan fields, bool isCore) {
    if (isCore) {
        const CoreHeader core = *BlobStream(fields).read<CoreHeader>();
        return {core.width, core.height, core.planes, core.bitCount, BmpCompression::None};
    }
    InfoHeader info{};
    // A header of 40 bytes offers 36, of which the first 16 are taken; one of 16 offers 12, and
    // `compression` stays None.
    std::memcpy(&info, fields.data(), std::min(fields.size(), sizeof info));
    return info;
}

std::vector<platform::Color> readPalette(ByteSpan entries, std::size_t entrySize) {
    std::vector<platform::Color> palette;
    // Entries are blue, green, red, and in the longer form a fourth byte that is skipped.
    // `entries` is all that lies between header and pixels, so the limit keeps a wide gap from
    // becoming a huge palette. An incomplete last entry is dropped.
    for (; entries.size() >= entrySize && palette.size() < MAX_PALETTE_SIZE;
         entries = entries.subspan(entrySize))
        palette.push_back(platform::makeColor(entries[2], entries[1], entries[0]));
    return palette;
}

platform::DibView viewOf(const BmpHeader& header, const std::uint8_t* rows = nullptr) {
    return {{header.width, header.height}, header.bitCount, rows, header.palette};
}

bool hasKnownEncoding(const BmpHeader& header) {
    switch (header.compression) {
    case BmpCompression::None:
        return viewOf(header).hasKnownDepth();
    case BmpCompression::Rle8:
        return header.bitCount == 8;
    case BmpCompression::Rle4:
        return header.bitCount == 4;
    }
    // The value comes straight from the file and may match no enumerator.
    return false;
}

/// Writes run-length data into rows of one byte a pixel, dropping what falls outside them.
class RunLengthDecoder {
public:
    RunLengthDecoder(ByteSpan data, BmpCompression compression, std::span<std::uint8_t> rows,
                     std::size_t stride)
        : stream_(data), nibbles_(compression == BmpCompression::Rle4), rows_(rows),
          stride_(stride) {}

    void decode() {
        // The row is checked before each code, and only escapes that write no pixels change it, so
        // put() needs to check just the column. Running out of data ends the picture early without
        // an error.
        while (row_ < rows_.size() / stride_) {
            const auto code = stream_.readBlobBytes(2);
            if (!code)
                return;
            const std::uint8_t count = (*code)[0], value = (*code)[1];
            // A run of 3 with value 0x12 gives 1, 2, 1 at four bits a pixel, and 0x12 three times
            // at eight.
            for (std::size_t i = 0; i < count; ++i)
                put(value, i);
            if (count == 0 && !followEscape(value))
                return;
        }
    }

private:
    enum Escape : std::uint8_t { END_OF_LINE = 0, END_OF_BITMAP = 1, DELTA = 2 };

    /// False when nothing more follows.
    bool followEscape(std::uint8_t escape) {
        if (escape == END_OF_LINE) {
            column_ = 0;
            ++row_;
            return true;
        }
        // From 3 up, the escape is itself the count of pixels that follow one by one.
        return escape != END_OF_BITMAP && (escape == DELTA ? move() : copyPixels(escape));
    }

    bool move() {
        const auto delta = stream_.readBlobBytes(2);
        if (delta) {
            column_ += (*delta)[0];
            row_ += (*delta)[1];
        }
        return delta.has_value();
    }

    bool copyPixels(std::size_t count) {
        const std::size_t perByte = nibbles_ ? 2 : 1, perWord = 2 * perByte;
        // These pixels are padded to 16-bit words: 5 of them take (5 + 3) / 4 * 2 = 4 bytes at
        // four bits, and (5 + 1) / 2 * 2 = 6 at eight. When fewer bytes are left, none is written.
        const auto bytes = stream_.readBlobBytes((count + perWord - 1) / perWord * 2);
        for (std::size_t i = 0; bytes && i < count; ++i)
            put((*bytes)[i / perByte], i);
        return bytes.has_value();
    }

    /// The pixel at that place in a run, from the byte that holds it.
    void put(std::uint8_t byte, std::size_t place) {
        if (nibbles_)
            byte = place % 2 == 0 ? byte >> 4 : byte & 0xF;
        if (column_ < stride_)
            rows_[row_ * stride_ + static_cast<std::size_t>(column_++)] = byte;
    }

    BlobStream stream_;
    bool nibbles_;
    std::span<std::uint8_t> rows_;
    std::size_t stride_, row_ = 0;
    std::uint64_t column_ = 0;
};

}  // namespace

BmpHeader readBmpHeader(ByteSpan file) {
    const std::string_view signature = asText(file).substr(0, 2);
    if (signature != "BM")
        return {isOs2Signature(signature) ? BmpError::Os2Resource : BmpError::NotUsable};

    const auto start = BlobStream(file).read<FileHeader>();
    if (!start || start->headerSize < CORE_HEADER_SIZE || start->headerSize > MAX_HEADER_SIZE)
        return {BmpError::NotUsable};
    const std::uint32_t paletteOffset = FILE_HEADER_SIZE + start->headerSize;
    // These bounds let the spans below be cut without further checks: header, palette and pixels
    // follow each other inside the file.
    if (start->dataOffset < paletteOffset || start->dataOffset > file.size())
        return {BmpError::NotUsable};

    const bool isCore = start->headerSize == CORE_HEADER_SIZE;
    const InfoHeader info =
        readInfoHeader(file.first(paletteOffset).subspan(sizeof(FileHeader)), isCore);
    // INT32_MIN has no positive counterpart, so std::abs below couldn't turn it into a height.
    if (info.width < 1 || info.height == 0 || info.height == INT32_MIN)
        return {BmpError::NotUsable};

    BmpHeader header{.dataOffset = start->dataOffset,
                     .width = info.width,
                     .height = std::abs(info.height),
                     .topDown = info.height < 0,
                     .bitCount = info.bitCount,
                     .compression = info.compression,
                     .palette = readPalette(file.first(start->dataOffset).subspan(paletteOffset),
                                            isCore ? 3 : 4)};
    if (!hasKnownEncoding(header))
        header.error = BmpError::NotUsable;
    return header;
}

std::optional<BmpPicture> BmpPicture::read(ByteSpan file) {
    BmpPicture picture;
    BmpHeader& header = picture.header_ = readBmpHeader(file);
    if (header.error != BmpError::None)
        return std::nullopt;
    const ByteSpan data = file.subspan(header.dataOffset);

    if (header.compression == BmpCompression::None) {
        if (viewOf(header).byteCount() > data.size())
            return std::nullopt;
        picture.rows_.assign(data.begin(), data.end());
    } else {
        // Set before the view is made, so that stride and size are those of the expanded rows.
        // `compression` keeps its value, from which the decoder learns whether a byte holds two
        // pixels.
        header.bitCount = 8;
        const platform::DibView expanded = viewOf(header);
        if (header.height > MAX_EXPANDED_ROWS || expanded.byteCount() > MAX_EXPANDED_BYTES)
            return std::nullopt;
        picture.rows_.resize(static_cast<std::size_t>(expanded.byteCount()));
        RunLengthDecoder(data, header.compression, picture.rows_,
                         static_cast<std::size_t>(expanded.stride()))
            .decode();
    }
    if (picture.isBilevel())
        header.palette = {platform::BLACK, platform::WHITE};
    return picture;
}

Rgb BmpPicture::readBmpPixel(std::int32_t column, std::int32_t row) const {
    // The view isn't told which way the rows run, so the row is adapted here: of 10 rows, row 2 is
    // asked for as 7 in a bottom-up file and as 2 in a top-down one.
    const platform::Color color =
        viewOf(header_, rows_.data()).pixel(column, header_.topDown ? row : height() - 1 - row);
    return {platform::redOf(color), platform::greenOf(color), platform::blueOf(color)};
}

}  // namespace vexal
