// What a wireframe shows besides the edges, and how exact a model is taken to be.
#pragma once

#include "geometry/bounding_box.h"

#include <array>

namespace vexal::solids {

struct GL_RenderOptions {
    using Color = std::array<float, 3>;

    static constexpr int TIGHTEST_HINT = 1;
    static constexpr int DEFAULT_HINT = 5;
    static constexpr int LOOSEST_HINT = 10;

    // Which colour attributes to honour.
    bool adeskColors = true;
    bool tslColors = true;
    bool rgbColors = true;

    bool silhouettes = true;
    /// The rulings of a cone or a cylinder.
    int isoCurveCount = 0;
    // These four count the curves of one direction.
    int nurbsIsoCurveCount = 0;
    int rotSurCount = 0;
    int sphereCount = 0;
    int torusCount = 0;

    geometry::aVector viewDirection = geometry::zAxis;
    Color bodyColor{};
    Color silhouetteColor{};
    Color isoCurveColor{};
    int toleranceHint = DEFAULT_HINT;
};

/// Scales the geometry library's tolerances to the size of a model.
void setTolerances(int hint, const geometry::aBoundingBox& modelBox);

}  // namespace vexal::solids
