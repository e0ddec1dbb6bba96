// Rotations and general transforms. Both are stored row by row and multiply column vectors.
#pragma once

#include "geometry/point.h"

#include <array>

namespace vexal::geometry {

struct aMatrix3x3 {
    std::array<double, 9> elements;

    constexpr explicit aMatrix3x3(const std::array<double, 9>& rows) : elements(rows) {}
    /// The rotation about an axis; the identity for a zero axis.
    aMatrix3x3(double angle, const aVector& axis);
    /// The outer product u vᵀ.
    aMatrix3x3(const aVector& u, const aVector& v);

    /// The matrix that takes v to a × v.
    static aMatrix3x3 crossProductMatrix(const aVector& a);
};

inline constexpr aMatrix3x3 identityMatrix3x3{std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}};
inline constexpr aMatrix3x3 zeroMatrix3x3{std::array<double, 9>{}};

aVector operator*(const aMatrix3x3& m, const aVector& v);
aMatrix3x3 operator+(const aMatrix3x3& a, const aMatrix3x3& b);
aMatrix3x3 operator*(double factor, const aMatrix3x3& m);

/// The translation is the last column.
struct aMatrix4x4 {
    std::array<double, 16> elements{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr aMatrix4x4() = default;
    constexpr explicit aMatrix4x4(const std::array<double, 16>& rows) : elements(rows) {}
    aMatrix4x4(const aMatrix3x3& rotation, const aPoint& center);

    aPoint transformPoint(const aPoint& p) const;
    aVector transformVector(const aVector& v) const;
};

inline constexpr aMatrix4x4 identityMatrix4x4{};
inline constexpr aMatrix4x4 zeroMatrix4x4{std::array<double, 16>{}};

}  // namespace vexal::geometry
