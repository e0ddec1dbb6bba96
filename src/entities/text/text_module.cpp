/*
 * Connects the text drawers to the shared kit and drawing state through two hooks, and clears
 * these again before the built-in fonts are freed.
 */
#include "entities/text/text_module.h"

#include "entities/text/builtin_fonts.h"
#include "entities/text/shapes.h"

namespace vexal {

bool initTextModule() {
    kit().shapeListHook = listShapes;
    drawingState().layers.drawLinetypeElement = [](const LineContext& line,
                                                   const LinetypeElement& element) {
        drawLinetypeElement(line, element);
    };
    return createBuiltinFonts();
}

void termTextModule() {
    kit().shapeListHook = nullptr;
    drawingState().layers.drawLinetypeElement = nullptr;
    freeBuiltinFonts();
}

}  // namespace vexal
