// Which plot-style table a pass uses: the one that the layout on show names, if it wants one.
#pragma once

#include "engine/draw_context.h"
#include "engine/plotstyles/plot_style_table.h"

namespace vexal {

/// Copies the LAYOUT object of the space on show into `context.layout`. Without one the copy is
/// cleared, flags and all, and the result is false.
bool loadLayoutRecord(DrawContext& context);

/// Loads the table that `context.layout` names into `context.plotStyleTable`.
bool loadPlotStyleTable(DrawContext& context);

inline void freePlotStyleTable(DrawContext& context) {
    context.plotStyleTable.reset();
}

/// Gives each style the handle under which the drawing knows its name.
void assignPlotStyleHandles(const DrawingRecord& drawing, PlotStyleTable& table);

}  // namespace vexal
