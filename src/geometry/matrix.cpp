#include "geometry/matrix.h"

#include <algorithm>
#include <functional>

namespace vexal::geometry {
namespace {

/// The first three elements of a row.
template <std::size_t Size>
aVector rowAt(const std::array<double, Size>& elements, std::size_t first) {
    return {elements[first], elements[first + 1], elements[first + 2]};
}

aMatrix3x3 rotationAbout(const aVector& axis, double angle) {
    const aVector a = directionOf(axis, zeroVector, directionTol());
    if (a == zeroVector)
        return identityMatrix3x3;
    const double cosine = std::cos(angle);
    return cosine * identityMatrix3x3 + (1 - cosine) * aMatrix3x3(a, a) +
           std::sin(angle) * aMatrix3x3::crossProductMatrix(a);
}

}  // namespace

aMatrix3x3::aMatrix3x3(double angle, const aVector& axis)
    : aMatrix3x3(rotationAbout(axis, angle)) {}

aMatrix3x3::aMatrix3x3(const aVector& u, const aVector& v)
    : elements{u.x * v.x, u.x * v.y, u.x * v.z,  //
               u.y * v.x, u.y * v.y, u.y * v.z,  //
               u.z * v.x, u.z * v.y, u.z * v.z} {}

aMatrix3x3 aMatrix3x3::crossProductMatrix(const aVector& a) {
    return aMatrix3x3(std::array<double, 9>{0, -a.z, a.y, a.z, 0, -a.x, -a.y, a.x, 0});
}

aVector operator*(const aMatrix3x3& m, const aVector& v) {
    const auto& e = m.elements;
    return {dot(rowAt(e, 0), v), dot(rowAt(e, 3), v), dot(rowAt(e, 6), v)};
}

aMatrix3x3 operator+(const aMatrix3x3& a, const aMatrix3x3& b) {
    aMatrix3x3 sum = a;
    std::ranges::transform(a.elements, b.elements, sum.elements.begin(), std::plus());
    return sum;
}

aMatrix3x3 operator*(double factor, const aMatrix3x3& m) {
    aMatrix3x3 product = m;
    for (double& element : product.elements)
        element *= factor;
    return product;
}

aMatrix4x4::aMatrix4x4(const aMatrix3x3& rotation, const aPoint& center) {
    const aVector shift = aVector(center) - rotation * aVector(center);
    const auto& r = rotation.elements;
    elements = {r[0], r[1], r[2], shift.x,  //
                r[3], r[4], r[5], shift.y,  //
                r[6], r[7], r[8], shift.z,  //
                0,    0,    0,    1};
}

aPoint aMatrix4x4::transformPoint(const aPoint& p) const {
    const auto row = [&](std::size_t first) {
        return dot(rowAt(elements, first), aVector(p)) + elements[first + 3];
    };
    return aHPoint(row(0), row(4), row(8), row(12)).toFinitePoint();
}

aVector aMatrix4x4::transformVector(const aVector& v) const {
    return {dot(rowAt(elements, 0), v), dot(rowAt(elements, 4), v), dot(rowAt(elements, 8), v)};
}

}  // namespace vexal::geometry
