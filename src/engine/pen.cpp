/*
 * Turns entity colours and lineweights into what the host's callbacks expect, and calls them only
 * on a change. The last values sent are kept in the root context, so nested contexts share them. A
 * value set on the host by another way would leave that record stale.
 */
#include "engine/pen.h"

#include "engine/plotstyles/plot_style_table.h"
#include "engine/tracer.h"

#include <utility>

namespace vexal {

// The record is updated even for FORGET_COLOR, so the colours 3, 3, FORGET_COLOR, 3 reach the host
// as two calls.
void setDrawColor(DrawContext& context, Color color) {
    if (std::exchange(context.root().lastColorSent, color) != color && color != FORGET_COLOR)
        drawingState().setColor(color, context.userData());
}

void setMappedColor(DrawContext& context, Color color) {
    if (context.tracer)
        return context.tracer->color(color);
    const ColorMap& colorMap = drawingState().colorMap;
    const bool isMapped = color >= 0 && std::cmp_less(color, colorMap.size());
    setDrawColor(context, colorMap[static_cast<std::size_t>(isMapped ? color : COLOR_WHITE)]);
}

double mapLineweight(const DrawContext& context, Lineweight lineweight) {
    // A lineweight that is not in the standard list takes the first entry. The custom table is
    // read with the same index, so both must keep one order.
    const auto standard = std::ranges::find(STANDARD_LINEWEIGHTS, lineweight);
    const auto index = static_cast<std::size_t>(
        standard == STANDARD_LINEWEIGHTS.end() ? 0 : standard - STANDARD_LINEWEIGHTS.begin());
    return context.plotStyleTable ? context.plotStyleTable->customLineweights[index]
                                  : STANDARD_LINEWEIGHTS[index] / 100.0;
}

double scaleLineweight(const DrawContext& context, Lineweight lineweight) {
    constexpr double millimetresPerInch = 25.4;
    const DrawingState& state = drawingState();
    const double millimetres = mapLineweight(context, lineweight);
    // Model space knows no paper units; a negative scale there counts as 1.
    if (!context.layoutMode)
        return millimetres * (state.modelLineweightScale >= 0 ? state.modelLineweightScale : 1);

    const double perPaperUnit = context.viewports.front().paperLineweightFactor;
    switch (context.root().layout.paperUnits) {
    case PaperUnits::Inches:
        return millimetres / millimetresPerInch * perPaperUnit;
    case PaperUnits::Millimetres:
        return millimetres * perPaperUnit;
    default:
        return millimetres * state.paperLineweightScale;
    }
}

void setDrawLineweight(DrawContext& context, Lineweight lineweight) {
    const DrawingState& state = drawingState();
    if (!state.setLineweight)
        return;
    const std::int32_t deviceUnits =
        state.rawLineweights ? lineweight
                             : saturate<std::int32_t>(scaleLineweight(context, lineweight));
    // Compared after conversion, so two lineweights that come to the same device number are sent
    // once.
    if (std::exchange(context.root().lastLineweightSent, deviceUnits) != deviceUnits)
        state.setLineweight(deviceUnits, context.userData());
}

}  // namespace vexal
