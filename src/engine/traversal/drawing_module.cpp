/*
 * Connects the drawing code to functions of higher layers through hooks in the shared drawing
 * state, and empties that state on termination.
 */
#include "engine/traversal/drawing_module.h"

#include "engine/traversal/clip_outlines.h"
#include "engine/traversal/inserts.h"
#include "entities/text/text_module.h"
#include "solids/bridge.h"

namespace vexal {

bool initDrawingModule() {
    // Has to precede the hooks, which it would wipe.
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
