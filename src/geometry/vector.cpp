/*
 * Turns vectors into directions, compares and splits them, and builds right-handed frames. Unit
 * vectors and frame axes go through directionOf, which returns a fallback when a length is too
 * small or not finite. The frame builder chains it with decompose and perpendicular.
 */
#include "geometry/vector.h"

#include "geometry/point.h"
#include "geometry/printing.h"

namespace vexal::geometry {

aVector::aVector(const aPoint& position) : x(position.x), y(position.y), z(position.z) {}

double aVector::normalize() {
    const double former = length();
    if (former > directionTol())
        *this = *this / former;
    return former;
}

aVector aVector::getUnitVector() const {
    return directionOf(*this, *this, directionTol());
}

// With the tolerance at 1e-6 this admits about 0.0014 radians, since 1 - cos(a) is nearly a * a /
// 2.
bool aVector::isParallelTo(const aVector& other) const {
    return std::abs(1 - std::abs(dot(getUnitVector(), other.getUnitVector()))) < BasicUnitTol;
}

void aVector::snapComponents(double tolerance) {
    // With a tolerance of 0.01, (0.004, -0.995, 0.5) becomes (0, -1, 0.5).
    for (double* component : {&x, &y, &z}) {
        const double size = std::abs(*component);
        if (size < tolerance)
            *component = 0;
        else if (std::abs(1 - size) < tolerance)
            *component = std::copysign(1, *component);
    }
}

// Dropping the smallest component keeps the result as long as it can be.
aVector aVector::perpendicular() const {
    const double ax = std::abs(x);
    const double ay = std::abs(y);
    const double az = std::abs(z);
    if (ax > az && ay > az)
        return ax > ay ? aVector(y, -x, 0) : aVector(-y, x, 0);
    // The near-zero test on x settles the sign for the z axis: (0, 0, 1) gives (1, 0, 0), not its
    // opposite.
    if (ax >= ay)
        return ax > az || ax < directionTol() ? aVector(z, 0, -x) : aVector(-z, 0, x);
    return ay > az ? aVector(0, z, -y) : aVector(0, -z, y);
}

Decomposition aVector::decompose(const aVector& v) const {
    const aVector parallel = dot(v, *this) * *this;
    return {parallel, v - parallel};
}

aVector directionOf(const aVector& v, const aVector& fallback, double least) {
    const double length = v.length();
    // Components near 1e200 square to infinity, and dividing by that would give zero, not a
    // direction.
    return length > least && std::isfinite(length) ? v / length : fallback;
}

Frame makeOrthonormalFrame(const aVector& u, const aVector& w) {
    const aVector axis = directionOf(w, zeroVector, directionTol());
    if (axis == zeroVector)
        return {};
    // For w = (0, 0, 2) and u = (1, 0, 5) the rest is (1, 0, 0), and the second axis becomes (0,
    // 1, 0).
    const aVector first =
        directionOf(axis.decompose(u).rest, directionOf(axis.perpendicular()), directionTol());
    return {first, directionOf(cross(axis, first)), axis};
}

std::ostream& operator<<(std::ostream& out, const aVector& v) {
    return out << '(' << toText(v.x) << ',' << toText(v.y) << ',' << toText(v.z) << ')';
}

}  // namespace vexal::geometry
