/*
 * Builds a plane from a point and a normal and makes the normal a unit vector on construction.
 */
#include "geometry/surfaces/plane.h"

#include "geometry/printing.h"

#include <iostream>

namespace vexal::geometry {

c_Plane::c_Plane(const aPoint& point, const aVector& normal) : plane_{point, normal} {
    validateData();
}

void c_Plane::validateData() {
    const double length = plane_.normal.length();
    if (trace.plane && length <= directionTol()) {
        std::cerr << "c_Plane::validateData: vectorLength=" << toText(length) << '\n'
                  << "Attempt to create a plane with a zero normal vector.";
    }
    // The fallback applies whether or not tracing is on. Three collinear points also end here,
    // because their cross product vanishes.
    plane_.normal = directionOf(plane_.normal, zAxis, directionTol());
}

std::ostream& c_Plane::print(std::ostream& out) const {
    return printFields(out, className(), plane_.point, plane_.normal);
}

}  // namespace vexal::geometry
