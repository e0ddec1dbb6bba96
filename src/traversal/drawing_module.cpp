/*
 * Joins the engine to the drawers and the solid modeller by filling in its callbacks, and clears
 * them again at the end.
 */
#include "traversal/drawing_module.h"

#include "entities/text/text_module.h"
#include "solids/bridge.h"
#include "traversal/clip_outlines.h"
#include "traversal/inserts.h"

namespace vexal {

bool initDrawingModule() {
    // The reset comes first, or it would wipe the callbacks set below.
    drawingState() = {};
    drawingState().layers.drawArrowBlock = drawArrowBlock;
    drawingState().layers.viewportClipOutline = viewportClipOutline;
    setAcisBodyDrawer(solids::drawAcisBody);
    return initTextModule();
}

void termDrawingModule() {
    termTextModule();
    drawingState() = {};
}

}  // namespace vexal
