// What the host has asked of all its pictures. Each render call takes a copy.
#pragma once

#include "platform/graphics.h"

namespace vexal {

inline constexpr double DEFAULT_ZOOM_FACTOR = 0.95;

struct RenderSettings {
    /// Off: everything is black on white.
    bool colorMode = true;
    platform::Color backColor = platform::BLACK;
    std::int32_t penWidth = 0;
    /// The view is the extents divided by this.
    double zoomFactor = DEFAULT_ZOOM_FACTOR;
};

inline constinit RenderSettings renderSettings;

}  // namespace vexal
