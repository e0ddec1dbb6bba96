/*
 * Treats a viewport as a rectangle on the sheet, to be drawn as a border and counted in the
 * extents. Both tasks leave out the viewport that isSheetOfWalk takes for the sheet itself. Its
 * answer is false once sheetViewportSeen is set, so it has to be asked before the walk marks the
 * sheet as seen.
 */
#include "traversal/viewport_entities.h"

#include "engine/line_drawer.h"
#include "engine/views.h"

namespace vexal {
namespace {

std::array<Point3d, 4> cornersOf(const ViewportBody& viewport) {
    const Point3d across = X_AXIS * viewport.width, up = Y_AXIS * viewport.height;
    // Half the diagonal back from the centre: 4 by 2 about the origin starts at (-2, -1). The
    // corners go round, which puts 0 and 2 opposite each other, as measureViewport needs.
    const Point3d first = viewport.centre - (across + up) / 2;
    return {first, first + across, first + across + up, first + up};
}

void drawViewportBorder(const LineContext& line, const ViewportBody& viewport) {
    drawQuadOutline(line.continuous(), cornersOf(viewport));
}

}  // namespace

bool isSheetOfWalk(const BlockLevel& level, const ViewportBody& viewport) {
    return level.depth == 0 && !level.walk.sheetViewportSeen && isSheetViewport(viewport);
}

void measureViewport(const ResolvedEntity& entity, const ViewportBody& viewport) {
    const BlockLevel& level = *entity.level;
    if (level.isNested() || isSheetOfWalk(level, viewport))
        return;
    const DrawContext& context = entity.context();
    const bool borderHidden =
        entity.layer->isOff() || entity.layer->isFrozen() || context.viewportOff.contains(0);
    // A hidden border is measured in any case, a visible one only while viewport 0 is active.
    if (!borderHidden && !context.viewportActive.contains(0))
        return;

    const auto corners = cornersOf(viewport);
    const std::array diagonal{projectPointToDevice(corners[0], level.matrices[0]),
                              projectPointToDevice(corners[2], level.matrices[0])};
    measureExtents(context, 0, diagonal);
}

void drawViewport(const ResolvedEntity& entity, const ViewportBody& viewport) {
    // The entity that clips a viewport is its border.
    if (!isSheetOfWalk(*entity.level, viewport) &&
        !viewport.flags.has(ViewportFlag::NonRectangularClip))
        drawViewportBorder(entity.line, viewport);
}

}  // namespace vexal
