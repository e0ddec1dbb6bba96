// Points and vectors of two, three and four coordinates.
#pragma once

#include "math/numbers.h"

#include <cmath>

namespace vexal {

// Equality here and in the types below is exact, coordinate by coordinate, so a point holding a
// NaN does not even equal itself. Computed points need `nearlyEqual` instead.
struct Point2d {
    double x = 0, y = 0;

    friend bool operator==(const Point2d&, const Point2d&) = default;
};

struct Point3d {
    double x = 0, y = 0, z = 0;

    constexpr Point2d xy() const { return {x, y}; }
    friend bool operator==(const Point3d&, const Point3d&) = default;
};

/// A homogeneous point: w is 1 for a position and 0 for a direction.
struct Point4d {
    double x = 0, y = 0, z = 0, w = 0;

    // Drops w without dividing by it: {2, 4, 6, 2} gives {2, 4, 6}, not {1, 2, 3}.
    constexpr Point3d xyz() const { return {x, y, z}; }
    friend bool operator==(const Point4d&, const Point4d&) = default;
};

inline constexpr Point3d X_AXIS{1, 0, 0};
inline constexpr Point3d Y_AXIS{0, 1, 0};
inline constexpr Point3d Z_AXIS{0, 0, 1};

// clang-format off
constexpr Point3d withZ(Point2d p, double z) { return {p.x, p.y, z}; }
// With w at 1 the translation part of a 4x4 matrix moves the point; the 0 that `asDirection` sets
// keeps a direction clear of it.
constexpr Point4d asPosition(const Point3d& p) { return {p.x, p.y, p.z, 1}; }
constexpr Point4d asDirection(const Point3d& v) { return {v.x, v.y, v.z, 0}; }

constexpr Point2d operator+(Point2d a, Point2d b) { return {a.x + b.x, a.y + b.y}; }
constexpr Point2d operator-(Point2d a, Point2d b) { return {a.x - b.x, a.y - b.y}; }
constexpr Point2d operator-(Point2d v) { return {-v.x, -v.y}; }
constexpr Point2d operator*(Point2d v, double s) { return {v.x * s, v.y * s}; }
constexpr Point2d operator*(double s, Point2d v) { return v * s; }
// The divisor is not tested. At run time a zero yields infinities or NaN, which is why
// `normalizeVector` checks the length first.
constexpr Point2d operator/(Point2d v, double s) { return {v.x / s, v.y / s}; }
constexpr Point2d& operator+=(Point2d& a, Point2d b) { return a = a + b; }
constexpr Point2d& operator-=(Point2d& a, Point2d b) { return a = a - b; }

constexpr Point3d operator+(const Point3d& a, const Point3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Point3d operator-(const Point3d& a, const Point3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Point3d operator-(const Point3d& v) { return {-v.x, -v.y, -v.z}; }
constexpr Point3d operator*(const Point3d& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Point3d operator*(double s, const Point3d& v) { return v * s; }
constexpr Point3d operator/(const Point3d& v, double s) { return {v.x / s, v.y / s, v.z / s}; }
// The sum is complete before it is assigned, so `a += a` reads unchanged coordinates although `b`
// is a reference to the same point.
constexpr Point3d& operator+=(Point3d& a, const Point3d& b) { return a = a + b; }
constexpr Point3d& operator-=(Point3d& a, const Point3d& b) { return a = a - b; }

constexpr double dot(Point2d a, Point2d b) { return a.x * b.x + a.y * b.y; }
constexpr double dot(const Point3d& a, const Point3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The squares are formed before the root, so coordinates beyond roughly 1e154 give infinity.
inline double length(Point2d v) { return std::sqrt(dot(v, v)); }
inline double length(const Point3d& v) { return std::sqrt(dot(v, v)); }
inline double pointDistance(Point2d a, Point2d b) { return length(b - a); }
inline double pointDistance(const Point3d& a, const Point3d& b) { return length(b - a); }

constexpr Point2d lerp(Point2d a, Point2d b, double t) { return a + (b - a) * t; }
constexpr Point3d lerp(const Point3d& a, const Point3d& b, double t) { return a + (b - a) * t; }
constexpr Point2d midpoint(Point2d a, Point2d b) { return (a + b) / 2; }
constexpr Point3d midpoint(const Point3d& a, const Point3d& b) { return (a + b) / 2; }

inline bool isFinite(Point2d p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline bool isFinite(const Point3d& p) { return isFinite(p.xy()) && std::isfinite(p.z); }
// clang-format on

/// Positive when `b` points to the left of `a`.
constexpr double cross(Point2d a, Point2d b) {
    // Equals both lengths times the sine of the angle from `a` to `b`, so it is zero for parallel
    // vectors: {1, 0} and {0, 1} give 1, and swapped they give -1.
    return a.x * b.y - a.y * b.x;
}

constexpr Point3d cross(const Point3d& a, const Point3d& b) {
    // Right-handed: X_AXIS with Y_AXIS gives Z_AXIS. Swapping the operands reverses the result.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// `v` turned a quarter turn to the left.
constexpr Point2d perpendicular(Point2d v) {
    return {-v.y, v.x};
}

// The angle is in radians. With the default radius the result is a unit vector, fit to be the
// `turn` of `rotate`.
inline Point2d polar(double angle, double radius = 1) {
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

/// `v` turned counter-clockwise by the angle whose unit vector is `turn`.
constexpr Point2d rotate(Point2d v, Point2d turn) {
    // `turn` holds the cosine and sine, so no trigonometry is needed here, but any other length
    // than 1 scales the result as well. {2, 0} turned by {0, 1} gives {0, 2}.
    return v * turn.x + perpendicular(v) * turn.y;
}

/// The unit vector along `v`; the zero vector stays as it is.
inline Point2d normalizeVector(Point2d v) {
    const double size = length(v);
    // Dividing a zero vector would give NaN in both coordinates. Callers therefore cannot count on
    // a result of length 1.
    return size != 0 ? v / size : v;
}

inline Point3d normalizeVector(const Point3d& v) {
    const double size = length(v);
    return size != 0 ? v / size : v;
}

inline Point3d unitCrossProduct(const Point3d& a, const Point3d& b) {
    // Parallel operands whose product is exactly zero give the zero vector, not a unit vector.
    return normalizeVector(cross(a, b));
}

constexpr Point4d crossProductHomogeneous(const Point4d& a, const Point4d& b) {
    // The w of both operands is ignored, and that of the result is 1.
    return asPosition(cross(a.xyz(), b.xyz()));
}

/// The unit normal of a triangle, on the side from which a, b, c run counter-clockwise.
inline Point3d triangleNormal(const Point3d& a, const Point3d& b, const Point3d& c) {
    // Both edges start at `b`. For (0,0,0), (1,0,0), (0,1,0) they are (-1,1,0) and (-1,0,0), whose
    // product is (0,0,1). Corners on one line have no normal and can give the zero vector.
    return unitCrossProduct(c - b, a - b);
}

}  // namespace vexal
