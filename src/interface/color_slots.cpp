/*
 * Looks up the pen and brush of a colour and, on a miss, makes them in place of an older pair.
 */
#include "interface/color_slots.h"

#include "math/palette.h"

#include <algorithm>

namespace vexal {

ColorSlots::ColorSlots(std::int32_t penWidth) : penWidth_(penWidth > 1 ? penWidth : 0) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i] = makeSlot(static_cast<Color>(i));
}

const ColorSlot& ColorSlots::slotFor(Color color) {
    if (const auto held = std::ranges::find(slots_, color, &ColorSlot::color); held != slots_.end())
        return *held;
    // A reference handed out earlier for this slot shows the new colour from here on.
    ColorSlot& slot = slots_[nextSlot_];
    slot = makeSlot(color);
    // Misses fill slots 8 to 15, then 8 again; a hit does not move the turn.
    if (++nextSlot_ == slots_.size())
        nextSlot_ = FIXED_SLOT_COUNT;
    return slot;
}

ColorSlot ColorSlots::makeSlot(Color color) const {
    const platform::Color rgb = ACI_PALETTE[static_cast<std::size_t>(color)].colorRef();
    return {color, platform::Pen(rgb, penWidth_), platform::Brush(rgb)};
}

}  // namespace vexal
