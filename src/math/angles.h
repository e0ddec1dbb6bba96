// Directions in the plane, and the circles and ellipses that drawings describe indirectly.
#pragma once

#include "math/points.h"

namespace vexal {

/// The angle of `v`, from -π (inclusive) to π; π/2 for the zero vector.
double vectorAngle(Point2d v);

/// The angle of the direction from `a` to `b`, from -π/2 to 3π/2; π/2 when they coincide.
double directionAngle(Point2d a, Point2d b);

/// The angle at `b` between the directions to `a` and to `c`, from 0 to π.
double angleAtVertex(Point2d a, Point2d b, Point2d c);

/// False when the direction from `a` to `b` lies within 15° of the horizontal. One of the vector
/// operations offered to hosts of the engine; nothing in the library needs it.
bool isNotNearHorizontal(Point2d a, Point2d b);

struct Circle {
    Point2d centre;
    double radius = 0;
};

/// The circle of the arc from `start` to `end` that turns counter-clockwise by `includedAngle`.
/// Where there is none, as for a chord of no length, it is the point `start`.
Circle arcCenterFromChord(Point2d start, Point2d end, double includedAngle);

/// The centre of the circle through three points in the plane of `normal`; the middle of `a` and
/// `b` when they lie on one line.
Point3d circleCenterThroughPoints(const Point3d& a, const Point3d& b, const Point3d& c,
                                  const Point3d& normal);

/// The polar angle of the point with `parameter` on an ellipse of the given axis ratio.
double ellipseParameterToAngle(double parameter, double ratio);
double ellipseAngleToParameter(double angle, double ratio);

}  // namespace vexal
