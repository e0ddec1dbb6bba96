// The plane of something flat that is given by a point and a direction: a multiline text, a
// tolerance, an arrowhead's block, the cap of a multiline.
#pragma once

#include "filelayer/database/entity.h"
#include "math/angles.h"
#include "math/matrix.h"

namespace vexal {

/// From the x axis of the plane, whose axes are of length 1.
inline double angleInPlane(const Point3d& direction, const Matrix4& plane) {
    return vectorAngle({dot(direction, plane.row(0)), dot(direction, plane.row(1))});
}

/// From that plane to the block. Unlike the points of most flat entities, `insertion` and
/// `xDirection` are in block coordinates.
Matrix4 buildPlacementMatrix(const EntityHeader& header, const Point3d& insertion,
                             const Point3d& xDirection, double scale = 1);

}  // namespace vexal
