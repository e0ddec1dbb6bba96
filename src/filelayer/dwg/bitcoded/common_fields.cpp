/*
 * Converts a lineweight to and from its stored index: 0 to 23 pick a table entry, 29 to 31 the
 * special settings.
 */
#include "filelayer/dwg/bitcoded/common_fields.h"

namespace vexal::dwg::bitcoded {
namespace {

constexpr std::array<Lineweight, 24> WEIGHTS{0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                             53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
constexpr std::uint8_t INDEX_BY_LAYER = 29, INDEX_BY_BLOCK = 30, INDEX_DEFAULT = 31;

}  // namespace

std::uint8_t lineweightToIndex(Lineweight lineweight) {
    if (lineweight == LINEWEIGHT_BY_LAYER)
        return INDEX_BY_LAYER;
    if (lineweight < 0)
        return lineweight == LINEWEIGHT_BY_BLOCK ? INDEX_BY_BLOCK : INDEX_DEFAULT;
    // The last entry is left out of the search, so anything above 200 gets index 23. Between
    // entries the higher wins: 22 becomes 25, index 7.
    const auto atLeast = std::lower_bound(WEIGHTS.begin(), WEIGHTS.end() - 1, lineweight);
    return static_cast<std::uint8_t>(atLeast - WEIGHTS.begin());
}

Lineweight lineweightFromIndex(unsigned index) {
    if (index < WEIGHTS.size())
        return WEIGHTS[index];
    if (index == INDEX_DEFAULT)
        return LINEWEIGHT_DEFAULT;
    // Unassigned indices such as 24 also count as by layer.
    return index == INDEX_BY_BLOCK ? LINEWEIGHT_BY_BLOCK : LINEWEIGHT_BY_LAYER;
}

}  // namespace vexal::dwg::bitcoded
