/*
 * Writes messages to the standard error stream: errors unconditionally, warnings and tolerances
 * only while their switch in the shared `diagnostics` is on.
 */
#include "solids/sat/diagnostics.h"

#include "geometry/printing.h"
#include "geometry/tolerances.h"

#include <array>
#include <iostream>

namespace vexal::solids {

void reportError(std::string_view message) {
    // Joined into one string first, so that the line goes out in a single insertion.
    std::cerr << "*** ERROR: " + std::string(message) + '\n';
}

void reportWarning(std::initializer_list<std::string_view> parts) {
    if (!diagnostics.warnings)
        return;
    for (const std::string_view part : parts)
        std::cerr << part;
    std::cerr << '\n';
}

void reportTolerances() {
    if (!diagnostics.tolerances)
        return;
    const auto now = geometry::Tolerances::current();
    std::cerr << "Tolerances set to: ";
    geometry::printNumbers(std::cerr, std::array{now.angle, now.distance, now.distanceSquared,
                                                 now.unit, now.coincidence});
    std::cerr << '\n';
}

}  // namespace vexal::solids
