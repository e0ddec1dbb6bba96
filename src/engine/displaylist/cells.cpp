/*
 * Finds the quadtree cell for a pair of points and the cells that a window needs, and grows the
 * byte streams that cells keep. Points are clamped, shifted down to a leaf number and looked up in
 * a table built at compile time. Cells are numbered from the leaves up and by rows within a level,
 * and the lookups and the window selection both depend on that.
 */
#include "engine/displaylist/cells.h"

#include <algorithm>

namespace vexal {
namespace {

// A leaf is 4096 units wide, so eight of them cover 32768, just over DISPLAY_LIST_SPACE.
constexpr int LEAF_SHIFT = 12;
constexpr std::size_t LEAVES_PER_SIDE = 8;
constexpr std::size_t LEAF_COUNT = LEAVES_PER_SIDE * LEAVES_PER_SIDE;
constexpr std::array<std::size_t, 4> FIRST_CELL_OF_LEVEL{0, 64, 80, ROOT_CELL};

/// The cell `level` levels above a leaf.
constexpr std::size_t ancestorOf(std::size_t leaf, std::size_t level) {
    // Halving row and column climbs one level: leaf 27 (row 3, column 3) lies in cell 64 + 1 * 4 +
    // 1 = 69.
    const std::size_t row = leaf / LEAVES_PER_SIDE >> level;
    const std::size_t column = leaf % LEAVES_PER_SIDE >> level;
    return FIRST_CELL_OF_LEVEL[level] + row * (LEAVES_PER_SIDE >> level) + column;
}

constexpr auto buildCellPairTable() {
    std::array<std::array<std::uint8_t, LEAF_COUNT>, LEAF_COUNT> table{};
    for (std::size_t a = 0; a < LEAF_COUNT; ++a) {
        for (std::size_t b = 0; b < LEAF_COUNT; ++b) {
            std::size_t level = 0;
            // Ends at level 3 at the latest, where all leaves share the root. Neighbours can need
            // it: leaves 27 and 28 differ at 69 and 70, then at 80 and 81.
            while (ancestorOf(a, level) != ancestorOf(b, level))
                ++level;
            table[a][b] = static_cast<std::uint8_t>(ancestorOf(a, level));
        }
    }
    return table;
}

constexpr auto cellPairTable = buildCellPairTable();

// A negative coordinate would become a huge index here, so points must be clamped first.
std::size_t leafOfInside(DevicePoint inside) {
    return static_cast<std::size_t>(inside.y >> LEAF_SHIFT) * LEAVES_PER_SIDE +
           static_cast<std::size_t>(inside.x >> LEAF_SHIFT);
}

std::size_t leafOf(DevicePoint point) {
    return leafOfInside(clampToCells(point));
}

}  // namespace

DevicePoint clampToCells(DevicePoint point) {
    constexpr std::int32_t last = (std::int32_t{LEAVES_PER_SIDE} << LEAF_SHIFT) - 1;
    return {std::clamp(point.x, 0, last), std::clamp(point.y, 0, last)};
}

std::size_t commonCell(DevicePoint a, DevicePoint b) {
    return cellPairTable[leafOf(a)][leafOf(b)];
}

std::size_t commonCellInside(DevicePoint a, DevicePoint b) {
    return cellPairTable[leafOfInside(a)][leafOfInside(b)];
}

std::bitset<CELL_COUNT> selectCellsInWindow(DevicePoint origin, DevicePoint corner) {
    const std::size_t first = leafOf(origin);
    const std::size_t last = leafOf(corner);
    std::bitset<CELL_COUNT> selected;
    for (std::size_t leaf = first; leaf <= last; ++leaf) {
        const std::size_t column = leaf % LEAVES_PER_SIDE;
        // The numbers from first to last also run through columns beside the window: from 9 to 18,
        // leaves 11 to 16 are left out. Ancestors are selected too, since they hold what crosses
        // leaf borders.
        if (column >= first % LEAVES_PER_SIDE && column <= last % LEAVES_PER_SIDE)
            for (std::size_t level = 0; level < FIRST_CELL_OF_LEVEL.size(); ++level)
                selected.set(ancestorOf(leaf, level));
    }
    return selected;
}

void CellStream::grow(std::size_t room) {
    const std::size_t capacity = std::max(2 * capacity_, size_ + std::max(room, std::size_t{64}));
    auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (size_ != 0)
        std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
}

void CellStream::append(ByteSpan bytes) {
    if (capacity_ - size_ < bytes.size() + sizeof(std::uint64_t))
        grow(bytes.size() + sizeof(std::uint64_t));
    if (!bytes.empty())
        std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

void DisplayListCell::writeChangedAttributes(PenAttributes wanted) {
    const bool newColor = wanted.color != attributes.color;
    const bool newLineweight = wanted.lineweight != attributes.lineweight;
    const auto byte = [](std::int32_t value) { return static_cast<std::uint8_t>(value); };
    stream.push_back(DL_ATTRIBUTES);
    stream.push_back((newColor ? DL_COLOR : 0) | (newLineweight ? DL_LINEWEIGHT : 0));
    if (newColor)
        stream.push_back(byte(wanted.color));
    if (newLineweight)
        stream.push_back(byte(wanted.lineweight));
    // The full values are kept for the next comparison, though the stream takes one byte of each.
    attributes = wanted;
}

}  // namespace vexal
