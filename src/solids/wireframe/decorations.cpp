/*
 * Picks, by the kind of a face's surface, a colour and either a set of curves or a sphere to draw.
 */
#include "solids/wireframe/decorations.h"

namespace vexal::solids {

Decoration decorationOf(const acis_Face& face) {
    constexpr int CURVES = 8;
    const c_Surface* shape = face.getGeomSurface();
    switch (characterizeUnderlyingSurface(face)) {
    case SurfaceKind::NURBS:
        return {{1, 0, 0}, shape->generateIsoCurves(CURVES)};
    case SurfaceKind::Revolution:
        return {{0, 1, 0}, face.surface->getRevolution()->generateRotSurIsoCurves(CURVES)};
    case SurfaceKind::Torus:
        return {{0, 0, 1}, shape->as<c_Torus>()->generateCircles(CURVES)};
    case SurfaceKind::Sphere:
        // The pointer is to the face's shape, not to a copy, so the decoration must not outlive
        // it.
        return {.color = {1, 1, 0}, .sphere = shape->as<c_Sphere>()};
    case SurfaceKind::Ruled:
    case SurfaceKind::Other:
        break;
    }
    return {};
}

}  // namespace vexal::solids
