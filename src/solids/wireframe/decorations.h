// An aid to debugging a face: the surface that it lies on, shown whole.
#pragma once

#include "solids/wireframe/surface_curve.h"

namespace vexal::solids {

struct Decoration {
    std::array<double, 3> color{};
    CurveList curves = {};
    /// For the device to draw in its own way.
    const c_Sphere* sphere = nullptr;
};

/// Nothing to draw for a plane, or for a ruled surface, which has no bounds of its own.
Decoration decorationOf(const acis_Face& face);

}  // namespace vexal::solids
