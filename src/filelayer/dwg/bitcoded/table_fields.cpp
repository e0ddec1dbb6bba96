/*
 * Splits the number off block names, and moves the texts of linetype dashes into and out of the
 * one area they share. Packing and unpacking are counterparts that pass each text's offset through
 * the dash's shapeNumber.
 */
#include "filelayer/dwg/bitcoded/table_fields.h"

#include "filelayer/database/standard_records.h"

namespace vexal::dwg::bitcoded {

std::optional<std::string_view> numberlessStem(std::string_view blockName) {
    // "*D12" gives "*D". For a name of digits alone the search finds nothing, and npos + 1 wraps
    // to 0, an empty stem.
    const std::string_view stem = blockName.substr(0, blockName.find_last_not_of("0123456789") + 1);
    const bool isAnonymous = stem.size() == 2 && stem[0] == '*';
    return isAnonymous || equalNamesNoCase(stem, PAPER_SPACE_NAME) ? std::optional(stem)
                                                                   : std::nullopt;
}

VmBlob packDashTexts(std::vector<LinetypeDash>& dashes) {
    VmBlob area;
    for (LinetypeDash& dash : dashes) {
        if (!dash.flags.has(DashFlag::Text))
            continue;
        // Taken before the text is appended: "A" and "BC" get the offsets 0 and 2, as each ends
        // with a zero byte.
        dash.shapeNumber = static_cast<std::int16_t>(area.size());
        writeBlobBytes(area, asBytes(dash.text));
        area.push_back(0);
    }
    return area;
}

void unpackDashTexts(ByteSpan area, FileVersion version, std::vector<LinetypeDash>& dashes) {
    // AC1012 may leave the first byte unused, and count from the second.
    if (version == FileVersion::AC1012 && !area.empty() && area[0] == 0)
        area = area.subspan(1);
    for (LinetypeDash& dash : dashes) {
        if (!dash.flags.has(DashFlag::Text))
            continue;
        // Read as unsigned, so that an offset above 32767 does not turn negative; shapeNumber goes
        // back to 0.
        const std::size_t offset = static_cast<std::uint16_t>(std::exchange(dash.shapeNumber, 0));
        // An offset past the end gives an empty text, and a text without a closing zero runs to
        // the end of the area.
        const ByteSpan rest = area.subspan(std::min(offset, area.size()));
        dash.text.assign(rest.begin(), std::ranges::find(rest, 0));
    }
}

}  // namespace vexal::dwg::bitcoded
