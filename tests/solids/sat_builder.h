// Writes SAT text of version 400 for one body of one shell, and holds the shapes that tests draw.
#pragma once

#include "math/points.h"

#include <string>
#include <vector>

namespace vexal::test {

/// The three coordinates, each after a blank.
std::string fields(const Point3d& p);
std::string fields(std::initializer_list<double> numbers);

/// Entities are known by their record numbers.
class SatBuilder {
public:
    struct Use {
        int edge;
        bool reversed = false;
    };
    using Loop = std::vector<Use>;

    int add(const std::string& type, const std::string& data);
    int vertex(const Point3d& p);
    int edge(int start, int end, int curve, bool reversed = false);
    int straightEdge(int start, int end);
    int circle(const Point3d& centre, const Point3d& normal, const Point3d& radius);
    /// Counter-clockwise about the normal, from `centre + radius`.
    int circleEdge(const Point3d& centre, const Point3d& normal, const Point3d& radius);
    int plane(const Point3d& root, const Point3d& normal);
    void face(int surface, const std::vector<Loop>& loops, bool reversed = false);
    void transform(const std::string& thirteenNumbers);

    std::string text() const;

private:
    int nextNumber() const;

    std::vector<std::string> records_;
    std::vector<std::pair<int, Point3d>> vertices_;
    int firstFace_ = -1;
    int transform_ = -1;
};

namespace shapes {

/// The flat face with these corners.
SatBuilder polygon(const std::vector<Point3d>& corners);
/// From z = 0 to 2, about the z axis. A top of radius 0 is an apex.
SatBuilder frustum(double bottomRadius, double topRadius);
/// The half with y ≥ 0 of the side of a cylinder of radius 1 and height 2.
SatBuilder halfCylinder();
/// A cylinder of radius 1 from z = 0 to the plane z = 2 + x / 2, whose top is a free-form curve.
SatBuilder slantedCylinder();
SatBuilder sphere(double radius);
/// The half with z ≥ 0. A negative radius makes it a hollow.
SatBuilder hemisphere(double radius);
/// The half with z ≥ 0 of a sphere of radius 2, whose rim is two half circles.
SatBuilder hemisphereWithSplitRim();
/// A sphere of radius 2 with a hole of radius 1 through it along the z axis.
SatBuilder drilledSphere();
SatBuilder torus(double majorRadius, double minorRadius);
/// The part with x ≥ 0 and y ≥ 0 of a torus of radii 3 and 1.
SatBuilder quarterTorus();
/// z = x · y, over the triangle (0, 0), (1, 0), (0, 1). The two sides that are borders of the
/// surface need not be edges.
SatBuilder saddle(bool withBorderEdges = true);
/// The radius 1 + z - z² / 2, from z = 0 to 2, turned about the z axis.
SatBuilder barrel();

}  // namespace shapes
}  // namespace vexal::test
