// Positions in space: Cartesian, homogeneous, and the weighted form in which control points are
// kept.
#pragma once

#include "geometry/vector.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vexal::geometry {

/// A control point: x·w, y·w, z·w and the weight w.
struct sFloatHPoint {
    float x;
    float y;
    float z;
    float w;
};

bool areFinite(std::span<const sFloatHPoint> points);

struct aPoint {
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr aPoint() = default;
    constexpr aPoint(double px, double py, double pz) : x(px), y(py), z(pz) {}
    constexpr explicit aPoint(const aVector& v) : x(v.x), y(v.y), z(v.z) {}
    /// Divides by the weight, unless that is zero.
    explicit aPoint(const sFloatHPoint& weighted);

    /// Index -1 is the weight, 1; any other index but 0, 1 and 2 gives 0.
    constexpr double operator[](int i) const { return i == -1 ? 1 : aVector(x, y, z)[i]; }
    bool operator==(const aPoint&) const = default;

    constexpr double distanceSquaredTo(const aPoint& p) const {
        return aVector(p.x - x, p.y - y, p.z - z).lengthSquared();
    }
    double distanceTo(const aPoint& p) const { return std::sqrt(distanceSquaredTo(p)); }
    bool isCoincident(const aPoint& p) const { return distanceTo(p) < coincTol; }

    sFloatHPoint toFloatHPoint(float weight) const;

    static double getCoincTol() { return coincTol; }
    /// Ignores a negative tolerance.
    static void setCoincTol(double tolerance);
};

inline constexpr aPoint originPoint{0, 0, 0};
inline constexpr aPoint xUnitPoint{1, 0, 0};
inline constexpr aPoint yUnitPoint{0, 1, 0};
inline constexpr aPoint zUnitPoint{0, 0, 1};

constexpr aVector operator-(const aPoint& a, const aPoint& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

constexpr aPoint operator+(const aPoint& p, const aVector& v) {
    return {p.x + v.x, p.y + v.y, p.z + v.z};
}

constexpr aPoint operator-(const aPoint& p, const aVector& v) {
    return {p.x - v.x, p.y - v.y, p.z - v.z};
}

/// Appends `p` unless the list holds `max` points already, or one that coincides with it.
void addUniquePoint(const aPoint& p, std::vector<aPoint>& points, std::size_t max);

struct aHPoint {
    double x = 0;
    double y = 0;
    double z = 0;
    double w = 1;

    constexpr aHPoint() = default;
    constexpr aHPoint(double hx, double hy, double hz, double hw) : x(hx), y(hy), z(hz), w(hw) {}
    constexpr explicit aHPoint(const sFloatHPoint& p) : x(p.x), y(p.y), z(p.z), w(p.w) {}

    /// Index -1 is the weight; any other index but 0, 1 and 2 gives 0.
    constexpr double operator[](int i) const { return i == -1 ? w : weighted()[i]; }
    bool operator==(const aHPoint&) const = default;

    constexpr aVector weighted() const { return {x, y, z}; }
    /// Divides by the weight, whatever it is.
    constexpr aPoint toPoint() const { return {x / w, y / w, z / w}; }
    /// Divides by the weight, unless that is zero.
    aPoint toFinitePoint() const;
    sFloatHPoint toFloatHPoint() const;
};

/// Where a sum of homogeneous points starts.
inline constexpr aHPoint zeroHPoint{0, 0, 0, 0};

constexpr aHPoint operator+(const aHPoint& a, const aHPoint& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

constexpr aHPoint operator*(double factor, const aHPoint& p) {
    return {factor * p.x, factor * p.y, factor * p.z, factor * p.w};
}

/// `a` at t = 0, `b` at t = 1.
constexpr aHPoint interpolate(const aHPoint& a, const aHPoint& b, double t) {
    return (1 - t) * a + t * b;
}

std::string toText(const aHPoint& p, int digits = 6);
std::ostream& operator<<(std::ostream& out, const aPoint& p);
std::ostream& operator<<(std::ostream& out, const aHPoint& p);

}  // namespace vexal::geometry
