/*
 * Starts from the entity's plane, moves it to the insertion point, then turns it by the
 * direction's angle, measured against the still unturned axes, and scales last.
 */
#include "entities/placement.h"

namespace vexal {

Matrix4 buildPlacementMatrix(const EntityHeader& header, const Point3d& insertion,
                             const Point3d& xDirection, double scale) {
    Matrix4 placement = header.hasExtrusion() ? ocsMatrix(header.extrusion) : matrixIdentity();
    matrixPostTranslate(insertion, placement);
    if (const double angle = angleInPlane(xDirection, placement); angle != 0)
        matrixPreRotateZ(angle, placement);
    matrixPreScale({scale, scale, scale}, placement);
    return placement;
}

}  // namespace vexal
