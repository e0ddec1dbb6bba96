/*
 * Builds and combines transformations by working on whole rows, which the row-vector convention
 * makes natural: rows are the images of the axes and the origin. Operations before a matrix mix
 * its rows, while those after it change the entries within each row.
 */
#include "math/matrix.h"

#include <algorithm>
#include <utility>

namespace vexal {
namespace {

void addScaled(Matrix4::Row& target, const Matrix4::Row& source, double factor) {
    for (std::size_t c = 0; c < 4; ++c)
        target[c] += factor * source[c];
}

void scale(Matrix4::Row& row, double factor) {
    for (double& entry : row)
        entry *= factor;
}

bool isFinite(const Matrix4::Row& row) {
    return std::ranges::all_of(row, [](double entry) { return std::isfinite(entry); });
}

}  // namespace

Matrix4 matrixMultiply(const Matrix4& first, const Matrix4& second) {
    Matrix4 product;
    for (std::size_t r = 0; r < 4; ++r) {
        // Clears the identity a new matrix starts with. The separate product also lets an argument
        // be the matrix that is assigned to.
        product[r] = {};
        for (std::size_t k = 0; k < 4; ++k)
            addScaled(product[r], second[k], first[r][k]);
    }
    return product;
}

// Gauss-Jordan elimination in place, each row pivoting on its largest remaining entry.
std::optional<Matrix4> matrixInvert(const Matrix4& m) {
    Matrix4 work = m;
    std::array<std::size_t, 4> pivotColumn{};
    for (std::size_t i = 0; i < 4; ++i) {
        std::size_t best = i;
        for (std::size_t c = i + 1; c < 4; ++c)
            if (std::abs(work[i][c]) > std::abs(work[i][best]))
                best = c;
        pivotColumn[i] = best;
        // Columns are swapped in every row, finished ones included, and recorded for undoing at
        // the end.
        for (Matrix4::Row& row : work.rows)
            std::swap(row[i], row[best]);

        // The 1 left here becomes the inverse's entry once the row is divided: a pivot of 4 leaves
        // 0.25. Only an exact zero is rejected at this point.
        const double pivot = std::exchange(work[i][i], 1);
        if (pivot == 0)
            return std::nullopt;
        for (double& entry : work[i])
            entry /= pivot;
        for (std::size_t r = 0; r < 4; ++r)
            if (r != i)
                addScaled(work[r], work[i], -std::exchange(work[r][i], 0));
    }
    // Column swaps of the matrix are row swaps of its inverse, undone last to first.
    for (std::size_t i = 4; i-- > 0;)
        std::swap(work[i], work[pivotColumn[i]]);

    // Catches NaN input and overflow from tiny pivots.
    if (!std::ranges::all_of(work.rows, [](const Matrix4::Row& row) { return isFinite(row); }))
        return std::nullopt;
    return work;
}

void matrixPreTranslate(const Point3d& offset, Matrix4& m) {
    addScaled(m[3], m[0], offset.x);
    addScaled(m[3], m[1], offset.y);
    addScaled(m[3], m[2], offset.z);
}

void matrixPostTranslate(const Point3d& offset, Matrix4& m) {
    for (Matrix4::Row& row : m.rows)
        addScaled(row, {offset.x, offset.y, offset.z, 0}, row[3]);
}

void matrixPreScale(const Point3d& factors, Matrix4& m) {
    scale(m[0], factors.x);
    scale(m[1], factors.y);
    scale(m[2], factors.z);
}

void matrixPreRotateZ(double angle, Matrix4& m) {
    Matrix4 turn;
    rotationMatrix(std::sin(angle), std::cos(angle), turn, Axis::Z);
    m = turn * m;
}

void rotationMatrix(double sine, double cosine, Matrix4& m, Axis axis) {
    // Taken cyclically: Z turns column 0 towards 1, Y turns 2 towards 0. The rotation acts after
    // whatever `m` already holds, so a pure one needs the identity.
    const std::size_t from = (static_cast<std::size_t>(axis) + 1) % 3;
    const std::size_t to = (from + 1) % 3;
    for (Matrix4::Row& row : m.rows) {
        const Point2d turned = rotate({row[from], row[to]}, {cosine, sine});
        row[from] = turned.x;
        row[to] = turned.y;
    }
}

Matrix4 ocsMatrix(const Point3d& extrusion) {
    // Crossing with Z would degenerate for a normal close to Z, so Y steps in. The normal (0, 0,
    // 1) yields the identity. `extrusion` becomes the third row as given, so it should have unit
    // length.
    const bool nearWorldZ = std::abs(extrusion.x) < ARBITRARY_AXIS_LIMIT &&
                            std::abs(extrusion.y) < ARBITRARY_AXIS_LIMIT;
    const Point3d xAxis = unitCrossProduct(nearWorldZ ? Y_AXIS : Z_AXIS, extrusion);
    return matrixFromAxes(xAxis, unitCrossProduct(extrusion, xAxis), extrusion);
}

Point3d rotateAboutAxis(const Point3d& p, const Point3d& centre, const Point3d& axis,
                        double angle) {
    const Point3d unitAxis = normalizeVector(axis);
    const Point3d arm = p - centre;
    // The part along the axis stays fixed; only the remainder turns.
    const Point3d along = unitAxis * dot(arm, unitAxis);
    return centre + along + (arm - along) * std::cos(angle) +
           cross(unitAxis, arm) * std::sin(angle);
}

}  // namespace vexal
