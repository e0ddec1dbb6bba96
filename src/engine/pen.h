// The only way to change the host's colour and lineweight. Each is sent only when it changes.
#pragma once

#include "engine/draw_context.h"

namespace vexal {

/// Sends nothing, and makes the next colour go out whatever it is.
inline constexpr Color FORGET_COLOR = -1;

void setDrawColor(DrawContext& context, Color color);

/// Sends an entity's colour through the colour map. One outside the map draws as 7.
void setMappedColor(DrawContext& context, Color color);

/// In millimetres, by the plot-style table when there is one.
double mapLineweight(const DrawContext& context, Lineweight lineweight);

/// In device units.
double scaleLineweight(const DrawContext& context, Lineweight lineweight);

void setDrawLineweight(DrawContext& context, Lineweight lineweight);

}  // namespace vexal
