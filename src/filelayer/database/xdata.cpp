/*
 * Classifies group codes by the type of their value and by whether they begin a point, and gives
 * attachments data that can be changed. The ranges are spread at compile time into an array with
 * one entry per code, so finding a type is a single index.
 */
#include "filelayer/database/xdata.h"

#include <array>

namespace vexal {
namespace {

struct GroupRange {
    int first, last;
    GroupType type;
};

constexpr GroupRange GROUP_RANGES[] = {
    {10, 59, GroupType::Real},     {60, 79, GroupType::Int16},     {90, 99, GroupType::Int32},
    {105, 105, GroupType::Handle}, {110, 149, GroupType::Real},    {160, 169, GroupType::Int64},
    {170, 179, GroupType::Int16},  {210, 239, GroupType::Real},    {270, 279, GroupType::Int16},
    {280, 299, GroupType::Int8},   {310, 319, GroupType::Bytes},   {320, 369, GroupType::Handle},
    {370, 389, GroupType::Int16},  {390, 399, GroupType::Handle},  {400, 409, GroupType::Int16},
    {420, 429, GroupType::Int32},  {440, 459, GroupType::Int32},   {460, 469, GroupType::Real},
    {480, 481, GroupType::Handle}, {1004, 1004, GroupType::Bytes}, {1005, 1005, GroupType::Handle},
    {1010, 1059, GroupType::Real}, {1060, 1070, GroupType::Int16}, {1071, 1071, GroupType::Int32},
};

constexpr auto GROUP_TYPES = [] {
    std::array<GroupType, XDATA_INT32 + 1> types{};
    for (const GroupRange& range : GROUP_RANGES)
        for (int code = range.first; code <= range.last; ++code)
            types[static_cast<std::size_t>(code)] = range.type;
    return types;
}();

}  // namespace

GroupType groupType(int code) {
    // A negative code becomes a huge index and so counts as text, as codes past the array do.
    const auto index = static_cast<std::size_t>(code);
    return index < GROUP_TYPES.size() ? GROUP_TYPES[index] : GroupType::Text;
}

bool startsPoint(int code) {
    return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) ||
           (code >= 210 && code <= 213) || (code >= 1010 && code <= 1013);
}

// Copies on write: data shared with other holders is cloned first, so that they do not see the
// change. Where there is none yet, it is created empty.
Attachments::Data& Attachments::edit() {
    if (!data_)
        data_ = std::make_shared<Data>();
    else if (data_.use_count() > 1)
        data_ = std::make_shared<Data>(*data_);
    return *data_;
}

}  // namespace vexal
