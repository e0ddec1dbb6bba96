// 4x4 matrices for row vectors: a point maps as p × M, the translation is the last row, and
// "A, then B" is the product A × B.
#pragma once

#include "math/points.h"

#include <array>
#include <optional>

namespace vexal {

/// The identity unless told otherwise.
struct Matrix4 {
    using Row = std::array<double, 4>;
    std::array<Row, 4> rows{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    constexpr Row& operator[](std::size_t row) { return rows[row]; }
    constexpr const Row& operator[](std::size_t row) const { return rows[row]; }

    /// Rows 0 to 2 are the images of the axes, row 3 that of the origin.
    constexpr Point3d row(std::size_t r) const { return {rows[r][0], rows[r][1], rows[r][2]}; }

    friend bool operator==(const Matrix4&, const Matrix4&) = default;
};

enum class Axis { X, Y, Z };

constexpr Matrix4 matrixIdentity() {
    return {};
}

/// The matrix that takes the three axes and the origin to the given ones.
constexpr Matrix4 matrixFromAxes(const Point3d& x, const Point3d& y, const Point3d& z,
                                 const Point3d& origin = {}) {
    return {{{{x.x, x.y, x.z, 0},
              {y.x, y.y, y.z, 0},
              {z.x, z.y, z.z, 0},
              {origin.x, origin.y, origin.z, 1}}}};
}

Matrix4 matrixMultiply(const Matrix4& first, const Matrix4& second);

inline Matrix4 operator*(const Matrix4& first, const Matrix4& second) {
    return matrixMultiply(first, second);
}

/// Nothing for a singular matrix.
std::optional<Matrix4> matrixInvert(const Matrix4& m);

constexpr Point4d transformPoint(const Point4d& p, const Matrix4& m) {
    const auto column = [&](std::size_t c) {
        return p.x * m[0][c] + p.y * m[1][c] + p.z * m[2][c] + p.w * m[3][c];
    };
    return {column(0), column(1), column(2), column(3)};
}

constexpr Point3d transformVector(const Point3d& v, const Matrix4& m) {
    return v.x * m.row(0) + v.y * m.row(1) + v.z * m.row(2);
}

constexpr Point3d transformPoint(const Point3d& p, const Matrix4& m) {
    return transformVector(p, m) + m.row(3);
}

/// One number for how much a matrix enlarges: what it does to the diagonal of a cube.
inline double matrixScale(const Matrix4& m) {
    return length(transformVector({1, 1, 1}, m)) / std::numbers::sqrt3;
}

// The "pre" operations act on a point before `m` does, the others after it.
void matrixPreTranslate(const Point3d& offset, Matrix4& m);
void matrixPostTranslate(const Point3d& offset, Matrix4& m);
void matrixPreScale(const Point3d& factors, Matrix4& m);
void matrixPreRotateZ(double angle, Matrix4& m);
void rotationMatrix(double sine, double cosine, Matrix4& m, Axis axis);

/// Below this in both x and y a normal counts as lying along the world's Z axis.
inline constexpr double ARBITRARY_AXIS_LIMIT = 1.0 / 64;

/// From the object coordinate system of an extrusion direction to the world.
Matrix4 ocsMatrix(const Point3d& extrusion);

/// `p` turned counter-clockwise, seen against `axis`, about the line through `centre`.
Point3d rotateAboutAxis(const Point3d& p, const Point3d& centre, const Point3d& axis, double angle);

}  // namespace vexal
