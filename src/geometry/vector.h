// Directions and displacements in space.
#pragma once

#include "geometry/tolerances.h"

#include <cmath>
#include <iosfwd>
#include <span>

namespace vexal::geometry {

struct aPoint;
struct Decomposition;

struct aVector {
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr aVector() = default;
    constexpr aVector(double dx, double dy, double dz) : x(dx), y(dy), z(dz) {}
    constexpr explicit aVector(std::span<const double, 3> c) : x(c[0]), y(c[1]), z(c[2]) {}
    explicit aVector(const aPoint& position);

    /// 0 for any index but 0, 1 and 2.
    constexpr double operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : 0; }
    constexpr aVector& operator+=(const aVector& v) { return *this = {x + v.x, y + v.y, z + v.z}; }
    bool operator==(const aVector&) const = default;

    constexpr double lengthSquared() const { return x * x + y * y + z * z; }
    double length() const { return std::sqrt(lengthSquared()); }

    /// Returns the former length. A vector too short to have a direction stays as it is.
    double normalize();
    aVector getUnitVector() const;
    /// Opposite directions are parallel too.
    bool isParallelTo(const aVector& other) const;
    /// Rounds the components that are nearly 0, 1 or -1.
    void snapComponents(double tolerance);
    /// Not normalised.
    aVector perpendicular() const;
    /// Splits `v` against this unit vector.
    Decomposition decompose(const aVector& v) const;
};

struct Decomposition {
    aVector parallel;
    aVector rest;
};

inline constexpr aVector xAxis{1, 0, 0};
inline constexpr aVector yAxis{0, 1, 0};
inline constexpr aVector zAxis{0, 0, 1};
inline constexpr aVector zeroVector{0, 0, 0};

constexpr aVector operator+(const aVector& a, const aVector& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

constexpr aVector operator-(const aVector& a, const aVector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

constexpr aVector operator-(const aVector& v) {
    return zeroVector - v;
}

constexpr aVector operator*(double factor, const aVector& v) {
    return {factor * v.x, factor * v.y, factor * v.z};
}

constexpr aVector operator/(const aVector& v, double divisor) {
    return {v.x / divisor, v.y / divisor, v.z / divisor};
}

constexpr double dot(const aVector& a, const aVector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr aVector cross(const aVector& a, const aVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The direction of a vector, however short it is; `fallback` when it is no longer than `least`.
aVector directionOf(const aVector& v, const aVector& fallback = zeroVector, double least = 0);

/// Three orthogonal unit axes.
struct Frame {
    aVector u = xAxis;
    aVector v = yAxis;
    aVector w = zAxis;

    /// The vector to the point at `angle` of the ellipse with the semi-axes `a` and `b`.
    aVector radial(double angle, double a = 1, double b = 1) const {
        return a * std::cos(angle) * u + b * std::sin(angle) * v;
    }
};

/// The right-handed frame about `w` whose first axis is nearest to `u`. Any perpendicular stands in
/// for a `u` that is zero or parallel to `w`; a zero `w` gives the global axes.
Frame makeOrthonormalFrame(const aVector& u, const aVector& w);

std::ostream& operator<<(std::ostream& out, const aVector& v);

}  // namespace vexal::geometry
