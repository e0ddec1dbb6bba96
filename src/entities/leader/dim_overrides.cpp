/*
 * Makes one pass over an entity's extended data and gathers the key and value pairs of its DSTYLE
 * lists. The outer loop tracks which application owns the items, and the list reader advances the
 * same span, so the pass resumes where a list ended.
 */
#include "entities/leader/dim_overrides.h"

namespace vexal {
namespace {

/// A list that lacks its closing brace ends with the data of its application.
bool isAtEndOfList(std::span<const XdataItem> items) {
    return items.empty() || items.front().code == XDATA_APPLICATION ||
           (items.front().code == XDATA_CONTROL && items.front().text() == "}");
}

void readList(std::span<const XdataItem>& items, std::vector<DimOverride>& overrides) {
    while (!isAtEndOfList(items)) {
        const XdataItem& key = *readXdataItem(items);
        // The opening brace is no 16-bit integer, so it is dropped here like any other unfit key.
        // A key right before the end of the list is dropped too, as it has no value.
        if (key.code == XDATA_INT16 && !isAtEndOfList(items))
            overrides.push_back({DimCode{key.integer()}, *readXdataItem(items)});
    }
}

}  // namespace

std::vector<DimOverride> readDimOverrides(const DrawingRecord& drawing,
                                          const EntityHeader& header) {
    // These refer to items of the header's extended data, so they must not outlive it.
    std::vector<DimOverride> overrides;
    std::span<const XdataItem> items = header.xdata();
    bool isAcadData = false;
    while (const XdataItem* item = readXdataItem(items)) {
        if (item->code == XDATA_APPLICATION)
            isAcadData = item->handle() == drawing.acadApplication;
        else if (isAcadData && item->code == XDATA_TEXT && equalNamesNoCase(item->text(), "DSTYLE"))
            readList(items, overrides);
    }
    return overrides;
}

}  // namespace vexal
