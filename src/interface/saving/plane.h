// Drawers place things with matrices, and entities with a normal, a point, angles and factors.
#pragma once

#include "filelayer/database/entity.h"
#include "math/matrix.h"

#include <optional>

namespace vexal {

/// The XY plane of some local coordinates, as an object coordinate system.
class Plane {
public:
    /// Without `mayTilt` it is the block's own XY plane, and all is seen as from above.
    Plane(const Matrix4& localToBlock, bool mayTilt);

    const Point3d& normal() const { return normal_; }
    Point3d place(const Point3d& local) const { return transformPoint(local, toOcs_); }
    double thickness(const Point3d& local) const { return transformVector(local, toOcs_).z; }

    /// Nothing when circles do not stay circles.
    std::optional<ArcBody> placeArc(const Point3d& centre, double radius, double start,
                                    double sweep) const;

    /// The same text, set from its insertion point.
    TextBody placeText(TextBody text) const;

    InsertBody placeInsert(InsertBody insert) const;

private:
    Point2d placeVector(Point2d local) const {
        return transformVector(withZ(local, 0), toOcs_).xy();
    }
    bool isMirrored() const { return cross(toOcs_.row(0).xy(), toOcs_.row(1).xy()) < 0; }

    Point3d normal_;
    Matrix4 toOcs_;
};

}  // namespace vexal
