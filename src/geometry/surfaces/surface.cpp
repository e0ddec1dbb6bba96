/*
 * Gives the answers of a surface that does not override these methods: intersection unsupported,
 * an empty old-style entity and a zero normal. Tracing only adds a message.
 */
#include "geometry/surfaces/surface.h"

#include "geometry/printing.h"

#include <iostream>

namespace vexal::geometry {

IntersectionStatus c_Surface::intersect(const c_Line& /*line*/,
                                        OldIntersectionList& /*list*/) const {
    if (trace.surface)
        std::cout << "c_Surface::intersect called.\n";
    // The list is left as it was, whereas c_Torus empties it.
    return IntersectionStatus::Unsupported;
}

OldStyleEntity c_Surface::makeOldStyleEntity() const {
    if (trace.surface)
        std::cerr << "c_Surface::makeOldStyleEntity making NULL entity (" << className() << ").\n";
    return {};
}

aVector c_Surface::normalAt(const aPoint& /*p*/) const {
    if (trace.surface)
        std::cerr << "c_Surface::normalAt returning a zero vector.\n";
    return zeroVector;
}

}  // namespace vexal::geometry
