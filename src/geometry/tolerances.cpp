/*
 * Copies the global tolerances into a set and back.
 */
#include "geometry/tolerances.h"

namespace vexal::geometry {

Tolerances Tolerances::current() {
    return {BasicAngleTol, BasicDistanceTol, BasicDistanceSquaredTol, BasicUnitTol, coincTol};
}

void Tolerances::apply() const {
    BasicAngleTol = angle;
    BasicDistanceTol = distance;
    BasicDistanceSquaredTol = distanceSquared;
    BasicUnitTol = unit;
    coincTol = coincidence;
}

// Scales the distance tolerances only, leaving angle and unit as they are. A negative or NaN
// factor fails the test and changes nothing.
ScopedTolerances widenTolerances(double factor) {
    Tolerances wide = Tolerances::current();
    if (factor >= 0) {
        wide.distance *= factor;
        wide.distanceSquared *= factor;
        wide.coincidence *= factor;
    }
    return ScopedTolerances(wide);
}

}  // namespace vexal::geometry
