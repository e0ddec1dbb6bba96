// External references. One that is met is only noted, with all that it inherits; it is opened and
// drawn when the list that names it is done, and may note further ones.
#pragma once

#include "engine/plotstyles/plot_style_table.h"
#include "traversal/block_level.h"

namespace vexal {

/// It holds copies, because what the insert was resolved from may be gone when its turn comes.
struct XrefRequest {
    std::string path;
    std::string blockName;
    XrefOrigin origin;
    Matrix4 blockMatrix;  ///< The reference's own base point is still to be applied.

    Color blockColor = COLOR_WHITE;
    LinetypeRecord blockLinetype;
    DrawingRecord* blockLinetypeOwner = nullptr;
    std::optional<PlotStyle> blockPlotStyle;
    Lineweight blockLineweight = 0;
    LayerRecord insertLayer;

    bool paperSpacePass = false;
    ViewportSet viewportOff;
    std::vector<Xclip> xclipFrames;  ///< From the outermost on.
    int xrefDepth = 0;               ///< Of the drawing that holds the insert.
    std::shared_ptr<const NameList> outerNames;
};

/// `level` is a copy of the block that stands for the reference. False when its file is missing,
/// or is being drawn already.
bool queueXref(const BlockLevel& level, const BlockBody& block);

/// A reference that is missing or damaged is reported to the host and left out.
void drawQueuedXrefs(Pass& pass);

}  // namespace vexal
