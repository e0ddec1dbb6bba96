// The quadtree that the display list is kept in. A primitive goes into the smallest cell that holds
// it, so that a view of a small part of the drawing decodes only a small part of the list.
#pragma once

#include "engine/device.h"
#include "filelayer/database/blob.h"

#include <array>
#include <bit>
#include <bitset>
#include <cstring>
#include <memory>

namespace vexal {

/// The longer side of the space that is recorded in.
inline constexpr std::int32_t DISPLAY_LIST_SPACE = 32000;

/// 64 leaves, then 16 and 4 cells above them, then the root.
inline constexpr std::size_t CELL_COUNT = 85;
inline constexpr std::size_t ROOT_CELL = CELL_COUNT - 1;

/// Each cell before its children, and these along a path that never jumps.
inline constexpr std::array<std::uint8_t, CELL_COUNT> REPLAY_ORDER{
    84, 80, 68, 17, 25, 24, 16, 64, 8,  0,  1,  9,  65, 10, 2,  3,  11, 69, 19, 27, 26, 18,
    81, 70, 21, 29, 28, 20, 66, 12, 4,  5,  13, 67, 14, 6,  7,  15, 71, 23, 31, 30, 22, 83,
    75, 46, 38, 39, 47, 79, 55, 63, 62, 54, 78, 53, 61, 60, 52, 74, 44, 36, 37, 45, 82, 73,
    42, 34, 35, 43, 77, 51, 59, 58, 50, 76, 49, 57, 56, 48, 72, 40, 32, 33, 41};

/// The nearest point that the cells cover.
DevicePoint clampToCells(DevicePoint point);

/// The smallest cell that holds both points.
std::size_t commonCell(DevicePoint a, DevicePoint b);

/// The same for points that `clampToCells` has already brought inside, which every line has been.
std::size_t commonCellInside(DevicePoint a, DevicePoint b);

/// The cells that meet the window between two corners.
std::bitset<CELL_COUNT> selectCellsInWindow(DevicePoint origin, DevicePoint corner);

/// The bits of the byte that each operation in a cell's stream starts with.
enum DisplayListOp : std::uint8_t {
    DL_MOVE = 0x01,
    DL_LINE = 0x02,
    DL_ABSOLUTE = 0x04,  ///< 16-bit coordinates follow, rather than 8-bit differences.
    DL_HAS_X = 0x08,
    DL_HAS_Y = 0x10,
    DL_EMBEDDED = 0x20,    ///< An `EmbeddedKind` and its record follow.
    DL_POLYGON = 0x40,     ///< Opens or closes a polygon, whose moves start its contours.
    DL_ATTRIBUTES = 0x80,  ///< A byte of `AttributeBits` follows, then a byte for each.
};

enum AttributeBits : std::uint8_t { DL_COLOR = 1, DL_LINEWEIGHT = 2 };

enum class EmbeddedKind : std::uint8_t { Stream, Image, Quad };

struct PenAttributes {
    std::int32_t color = 0, lineweight = 0;
};

/// The bytes of one cell. Nearly all of them are pen operations of up to five bytes, each appended
/// as one word: the buffer always keeps a word's room beyond its end.
class CellStream {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ByteSpan bytes() const { return {data_.get(), size_}; }
    operator ByteSpan() const { return bytes(); }

    /// The lowest `count` bytes of `word`, the lowest first.
    void appendWord(std::uint64_t word, std::size_t count) {
        if (capacity_ - size_ < sizeof word)
            grow(sizeof word);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(data_.get() + size_, &word, sizeof word);
        } else {
            for (std::size_t i = 0; i < sizeof word; ++i)
                data_[size_ + i] = static_cast<std::uint8_t>(word >> 8 * i);
        }
        size_ += count;
    }

    void push_back(std::uint8_t byte) { appendWord(byte, 1); }
    void append(ByteSpan bytes);

private:
    void grow(std::size_t room);

    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
};

template <typename Value>
requires std::is_trivially_copyable_v<Value>
void writeBlobValue(CellStream& stream, const Value& value) {
    stream.append({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
}

struct DisplayListCell {
    CellStream stream;

    // Where a reader of the stream has got to. At first nowhere that a primitive could be.
    DevicePoint last{-10000, -10000};
    PenAttributes attributes{-32000, -32000};

    /// Nearly every primitive asks, and most find the attributes as they were.
    void writeAttributes(PenAttributes wanted) {
        if (wanted.color != attributes.color || wanted.lineweight != attributes.lineweight)
            writeChangedAttributes(wanted);
    }
    void writeChangedAttributes(PenAttributes wanted);
    void writeMoveOp(DevicePoint to) { writePenOp(DL_MOVE, to); }
    void writeLineOp(DevicePoint to) { writePenOp(DL_LINE, to); }

private:
    /// Leaves out a coordinate that stays, and writes small steps as one byte. Every primitive
    /// comes this way, so it is worked out without branches.
    void writePenOp(DisplayListOp op, DevicePoint to) {
        const std::int32_t dx = to.x - last.x, dy = to.y - last.y;
        const bool hasX = dx != 0;
        const bool hasY = dy != 0 || !hasX;
        // A step fits a byte from -127 to 127.
        const bool absolute = static_cast<std::uint32_t>(dx + 127) > 254 ||
                              static_cast<std::uint32_t>(dy + 127) > 254;
        const std::size_t width = absolute ? 2 : 1;
        const std::uint64_t x =
            absolute ? static_cast<std::uint16_t>(to.x) : static_cast<std::uint8_t>(dx);
        const std::uint64_t y =
            absolute ? static_cast<std::uint16_t>(to.y) : static_cast<std::uint8_t>(dy);
        const std::size_t xWidth = hasX ? width : 0;
        std::uint64_t bytes =
            op | (absolute ? DL_ABSOLUTE : 0) | (hasX ? DL_HAS_X : 0) | (hasY ? DL_HAS_Y : 0);
        bytes |= (hasX ? x : 0) << 8;
        bytes |= (hasY ? y : 0) << 8 * (1 + xWidth);
        stream.appendWord(bytes, 1 + xWidth + (hasY ? width : 0));
        last = to;
    }
};

}  // namespace vexal
