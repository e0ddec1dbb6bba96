// Comparing and printing points in test expectations.
#pragma once

#include "math/points.h"

#include <gmock/gmock.h>

#include <ostream>

namespace vexal {

// Stands in the namespace of the points, where argument-dependent lookup finds it when a failed
// expectation is printed.
inline std::ostream& operator<<(std::ostream& out, Point2d p) {
    return out << '(' << p.x << ", " << p.y << ')';
}

inline std::ostream& operator<<(std::ostream& out, const Point3d& p) {
    return out << '(' << p.x << ", " << p.y << ", " << p.z << ')';
}

namespace test {

// Bounds the distance between the points, not each coordinate, and a distance equal to the
// tolerance still matches.
MATCHER_P2(IsWithin, tolerance, expected, "") {
    return pointDistance(arg, expected) <= tolerance;
}

inline auto IsAt(double x, double y) {
    return IsWithin(1e-9, Point2d{x, y});
}

inline auto IsAt(double x, double y, double z) {
    return IsWithin(1e-9, Point3d{x, y, z});
}

}  // namespace test
}  // namespace vexal
