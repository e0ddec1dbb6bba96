#include "engine/traversal/drawing_module.h"

#include "engine/drawing_state.h"

namespace vexal {

bool initDrawingModule() {
    drawingState() = {};
    return true;
}

void termDrawingModule() {
    drawingState() = {};
}

}  // namespace vexal
