/*
 * Fills attributes from the text and prints them. The colour readers take the chain pointers
 * first, then their own fields, in the order of the text; both kinds end in setRgb, so getRgb
 * answers alike for either.
 */
#include "solids/model/attributes.h"

#include "geometry/printing.h"
#include "math/palette.h"
#include "solids/sat/parser.h"

#include <algorithm>

namespace vexal::solids {

void acis_Attrib::readData(satParser& parser) {
    readPointerFields(parser, {&next, &previous, &owner});
}

void acis_RgbAttrib::print(std::ostream& out) const {
    acis_Attrib::print(out);
    out << " (r,g,b) = (" << toText(rgb_[0]) << ", " << toText(rgb_[1]) << ", " << toText(rgb_[2])
        << ')';
}

void acis_RgbColorAttrib::readData(satParser& parser) {
    acis_Attrib::readData(parser);
    Components rgb{};
    parser.readDoubles(rgb);
    setRgb(rgb);
}

void acis_IndexColorAttrib::readData(satParser& parser) {
    acis_Attrib::readData(parser);
    // A negative number becomes 0. One past the end of the palette wraps round for the lookup
    // alone: mIndex_ keeps it unwrapped, and print shows it so.
    mIndex_ = std::max(parser.readInt(), 0);
    const Rgb& color = ACI_PALETTE[static_cast<std::size_t>(mIndex_) % ACI_PALETTE.size()];
    setRgb({color.red / 255.0, color.green / 255.0, color.blue / 255.0});
}

void acis_IndexColorAttrib::print(std::ostream& out) const {
    acis_RgbAttrib::print(out);
    out << " mIndex = " << std::to_string(mIndex_);
}

}  // namespace vexal::solids
