/*
 * Turns the bytes of a compiled shape file into a `FontRecord` that owns them. `readFontFile`
 * finds the form in the opening text, and a reader for that form fills `shapeIndex` with shape
 * numbers and positions in `font.data`; the definitions stay where they are. The index is then
 * sorted by number, and shape 0 gives the metrics. The readers share one stream, so each must
 * leave it where the next one starts.
 */
#include "entities/text/font_file.h"

#include "filelayer/database/kit.h"

#include <algorithm>

namespace vexal {
namespace {

constexpr char END_OF_HEADER = 0x1A;
constexpr std::size_t SHORTEST_HEADER = 24, LONGEST_HEADER = 41;
constexpr std::size_t LONGEST_DEFINITION = 2000;
constexpr std::uint16_t FONT_INFORMATION = 0;
constexpr int DEFAULT_BIGFONT_HEIGHT = 8;

struct ShapeEntry {
    std::uint16_t number, length;
};

struct BigfontIndexEntry {
    std::uint16_t code, length;
    std::uint32_t offset;
};

struct EscapeRange {
    std::uint16_t low, high;
};

// A word missing at the end of the file counts as 0, so a count cut off there gives an empty
// index.
std::uint16_t readWord(BlobStream& file) {
    return file.read<std::uint16_t>().value_or(0);
}

// The result includes the 0x1A and has at least 24 bytes if one is found, as the search starts at
// index 23. Without one it is the first 41 bytes. Its length is also where the binary part begins.
std::string_view headerText(std::string_view file) {
    const std::string_view head = file.substr(0, LONGEST_HEADER);
    const std::size_t end = head.find(END_OF_HEADER, SHORTEST_HEADER - 1);
    return end == head.npos ? head : head.substr(0, end + 1);
}

// The order matters: "unifont 1.0" contains "1.0" too, and would pass for a shape font if that
// were tried first.
std::optional<FontKind> identifyFontFile(std::string_view header) {
    constexpr std::pair<std::string_view, FontKind> FORMS[]{{"bigfont", FONT_BIGFONT},
                                                            {"unifont 1.0", FONT_UNIFONT},
                                                            {"1.0", FONT_SHAPES_10},
                                                            {"1.1", FONT_SHAPES_11}};
    for (const auto& [mark, kind] : FORMS)
        if (header.find(mark) != header.npos)
            return kind;
    return std::nullopt;
}

// A position past the end is moved to the end, where `substr` gives an empty text; further on it
// would throw.
void addShape(FontRecord& font, std::uint16_t number, std::uint64_t position) {
    const std::uint64_t inside = std::min<std::uint64_t>(position, font.data.size());
    font.shapeIndex.push_back({number, static_cast<std::size_t>(inside)});
}

const ShapeIndexEntry* firstEntry(const FontRecord& font, std::uint16_t number) {
    const auto entry = std::ranges::find(font.shapeIndex, number, &ShapeIndexEntry::number);
    return entry == font.shapeIndex.end() ? nullptr : &*entry;
}

/// Gives the number of shapes.
std::size_t readShapeFontHeader(BlobStream& file, FontRecord& font) {
    if (!font.kind.has(FONT_UNIFONT)) {
        font.firstShape = readWord(file);
        font.lastShape = readWord(file);
    }
    return readWord(file);
}

void readShapeFontIndex(BlobStream& file, std::size_t shapeCount, FontRecord& font) {
    // Definitions lie behind the whole index, in the order of its entries. With the stream at 30
    // and two entries of 4 bytes, the first starts at 38 and, if its length is 10, the second at
    // 48.
    std::uint64_t position = file.tellBlobReader() + shapeCount * sizeof(ShapeEntry);
    for (; shapeCount > 0; --shapeCount) {
        const auto entry = file.read<ShapeEntry>();
        if (!entry)
            break;
        addShape(font, entry->number, position);
        position += entry->length;
    }
    // A shape at both codes overrides the kind that the header gave.
    if (firstEntry(font, degreeCharCode(FONT_SHAPES_10)) &&
        firstEntry(font, degreeCharCode(FONT_PC_CODEPAGE)))
        font.kind = FONT_PC_CODEPAGE;
}

/// A unifont has no index: each definition follows its own entry.
void readUnifontIndex(BlobStream& file, std::size_t shapeCount, FontRecord& font) {
    for (; shapeCount > 0; --shapeCount) {
        const auto entry = file.read<ShapeEntry>();
        if (!entry)
            break;
        // Shape 0 counts only as the very first entry; a later one is left out, but its bytes must
        // still be passed over.
        if (entry->number != FONT_INFORMATION || font.shapeIndex.empty())
            addShape(font, entry->number, file.tellBlobReader());
        if (!file.readBlobBytes(entry->length))
            break;
    }
}

/// Gives the number of index entries.
std::size_t readBigfontHeader(BlobStream& file, FontRecord& font) {
    font.bigfontHeaderWord = readWord(file);
    const std::size_t bigfontEntryCount = readWord(file);
    const std::size_t escapeRangeCount = readWord(file);
    for (std::size_t i = 0; i < escapeRangeCount; ++i) {
        const auto range = file.read<EscapeRange>();
        if (!range)
            break;
        // Both ends belong to the range. The counter is wider than the words in the file, so a
        // `high` of 65535 cannot make it wrap.
        for (std::size_t byte = range->low; byte <= range->high && byte <= UINT8_MAX; ++byte)
            font.escapeRanges.set(byte);
    }
    return bigfontEntryCount;
}

/// The file's index is a hash table, whose unused places point nowhere.
void readBigfontIndex(BlobStream& file, std::size_t bigfontEntryCount, FontRecord& font) {
    for (; bigfontEntryCount > 0; --bigfontEntryCount) {
        const auto entry = file.read<BigfontIndexEntry>();
        if (!entry)
            break;
        if (entry->offset != 0)
            addShape(font, entry->code, entry->offset);
    }
}

bool readIndex(BlobStream& file, FontRecord& font) {
    if (font.kind.has(FONT_BIGFONT))
        return catchAllocationFailure(Error::AllocBigfontIndex, [&] {
            readBigfontIndex(file, readBigfontHeader(file, font), font);
        });
    return catchAllocationFailure(Error::AllocShapeIndex, [&] {
        const auto read = font.kind.has(FONT_UNIFONT) ? readUnifontIndex : readShapeFontIndex;
        read(file, readShapeFontHeader(file, font), font);
    });
}

void readFontInformation(const ShapeIndexEntry& entry, FontRecord& font) {
    // The metrics start after the name and its 0: a definition at 100 with a name of 10 characters
    // has them at 111.
    Glyph information{&font, entry.number, entry.position + shapeName(font, entry).size() + 1};
    const int first = nextGlyphByte(information);
    const int second = nextGlyphByte(information);
    font.modes = static_cast<std::int8_t>(nextGlyphByte(information));
    if (font.kind.has(FONT_BIGFONT)) {
        font.bigfontHeight = first != 0 ? first : DEFAULT_BIGFONT_HEIGHT;
        // A second byte of 0 puts the width in the fourth byte, so `modes` must have been taken
        // before this.
        font.bigfontWidth = second != 0 ? second : nextGlyphByte(information);
    } else {
        font.above = first;
        font.below = second;
    }
}

}  // namespace

std::optional<FontRecord> readFontFile(VmBlob bytes) {
    FontRecord font{.data = std::move(bytes)};
    const std::string_view header = headerText(asText(font.data));
    const auto kind = identifyFontFile(header);
    if (!kind)
        return std::nullopt;
    font.kind = *kind;

    BlobStream file(font.data);
    file.seekBlobReader(header.size());
    if (!readIndex(file, font))
        return std::nullopt;
    // Stable, so that of several shapes with one number the first in the file stays first, and is
    // the one `firstEntry` finds.
    std::ranges::stable_sort(font.shapeIndex, {}, &ShapeIndexEntry::number);
    indexFirstShapes(font);
    if (const ShapeIndexEntry* information = firstEntry(font, FONT_INFORMATION))
        readFontInformation(*information, font);
    return font;
}

// Without a 0 in the next 2000 bytes, or before the data ends, the name is that whole stretch.
std::string_view shapeName(const FontRecord& font, const ShapeIndexEntry& entry) {
    const std::string_view definition =
        asText(font.data).substr(entry.position, LONGEST_DEFINITION);
    return definition.substr(0, definition.find('\0'));
}

}  // namespace vexal
