/*
 * Derives one set of tolerances from the caller's hint and half the diagonal of the model's box,
 * then applies it to the geometry library.
 */
#include "solids/wireframe/options.h"

#include "geometry/tolerances.h"
#include "solids/sat/diagnostics.h"

#include <cmath>

namespace vexal::solids {
namespace {

// Blends from the usual value towards one end: hint 5 gives usual, 3 lies halfway to tightest, as
// (3 - 5) / (1 - 5) = 0.5, and 10 gives loosest. std::lerp does not clamp, so the hint has to lie
// within 1 to 10.
double atHint(int hint, double tightest, double usual, double loosest) {
    using Options = GL_RenderOptions;
    const bool loose = hint > Options::DEFAULT_HINT;
    const double endHint = loose ? Options::LOOSEST_HINT : Options::TIGHTEST_HINT;
    return std::lerp(usual, loose ? loosest : tightest,
                     (hint - Options::DEFAULT_HINT) / (endHint - Options::DEFAULT_HINT));
}

}  // namespace

void setTolerances(int hint, const geometry::aBoundingBox& modelBox) {
    // Only vertices measure a model, and a round one may have them all in one place.
    const double measured = modelBox.diagonalLength() / 2;
    const double radius = measured < 0.1 ? 1 : measured;
    const double usual = radius * (radius < 10 ? 2.5e-4 : 4e-4);
    const double distance = atHint(hint, radius * 1e-6, usual, 25 * usual);
    // distanceSquared is (radius + distance) squared less radius squared: how much the square of a
    // length of radius grows when the length grows by distance.
    const geometry::Tolerances tolerances{
        .angle = atHint(hint, 1e-5, 1e-3, 6e-3),
        .distance = distance,
        .distanceSquared = distance * (distance + 2 * radius),
        .unit = atHint(hint, 1e-8, 1e-6, 1e-3),
        .coincidence = distance,
    };
    tolerances.apply();
    reportTolerances();
}

}  // namespace vexal::solids
