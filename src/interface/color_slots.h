// Pens and brushes for sixteen of the 256 colours at a time, so that a device context is not asked
// for new ones at every change. Colours 0 to 7 have theirs for good; the others take turns.
#pragma once

#include "filelayer/database/properties.h"
#include "platform/device_context.h"

#include <array>

namespace vexal {

struct ColorSlot {
    Color color = 0;
    platform::Pen pen;
    platform::Brush brush;
};

class ColorSlots {
public:
    static constexpr std::size_t COLOR_SLOT_COUNT = 16;

    explicit ColorSlots(std::int32_t penWidth);

    /// The slot that holds a colour from 0 to 255, if need be in place of the one that came first.
    const ColorSlot& slotFor(Color color);

private:
    static constexpr std::size_t FIXED_SLOT_COUNT = 8;

    ColorSlot makeSlot(Color color) const;

    std::int32_t penWidth_;
    std::array<ColorSlot, COLOR_SLOT_COUNT> slots_;
    std::size_t nextSlot_ = FIXED_SLOT_COUNT;
};

}  // namespace vexal
