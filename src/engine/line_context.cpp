/*
 * Combines one coordinate system with each viewport's matrix and marks the viewports that look
 * along its Z axis. The context must have at least one viewport.
 */
#include "engine/line_context.h"

namespace vexal {

ViewportMatrices::ViewportMatrices(const DrawContext& context, const Matrix4& toWorld)
    : toWorld_(toWorld), first_(toWorld * context.viewports.front().viewportMatrix) {
    const std::size_t count = context.viewportCount();
    others_.reserve(count - 1);
    for (std::size_t i = 1; i < count; ++i)
        others_.push_back(toWorld * context.viewports[i].viewportMatrix);

    const Point3d zAxis = toWorld.row(2);
    for (std::size_t i = 0; i < count; ++i) {
        const Point3d tilt = cross(zAxis, context.viewports[i].direction);
        // The product also vanishes for opposite directions, so a view from behind counts. Scaling
        // the limit by the axis's squared length cancels the matrix's scale.
        if (dot(tilt, tilt) <= 2e-12 * dot(zAxis, zAxis))
            orViewportBits(topViewBits_, ViewportSet::only(i));
    }
}

}  // namespace vexal
