// The bodies of the entities that are geometry and nothing else.
#pragma once

#include "filelayer/database/flags.h"
#include "filelayer/database/handle.h"
#include "math/points.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vexal {

/// LINE and 3DLINE.
struct LineBody {
    Point3d start, end;
};

struct PointBody {
    Point3d position;
    double angle = 0;  ///< of the x axis of the coordinate system that the point was made in
};

struct CircleBody {
    Point3d centre;
    double radius = 0;
};

struct ArcBody {
    Point3d centre;
    double radius = 0;
    double startAngle = 0, endAngle = 0;
};

struct EllipseBody {
    Point3d centre;
    Point3d majorAxis = X_AXIS;  ///< from the centre
    double ratio = 1;
    double startParameter = 0, endParameter = TWO_PI;
};

/// RAY and XLINE.
struct RayBody {
    Point3d basePoint;
    Point3d direction = X_AXIS;
};

/// SOLID and TRACE, whose outline runs through corners 0, 1, 3, 2; and 3DFACE.
struct FaceBody {
    std::array<Point3d, 4> corners;
    std::int16_t invisibleEdges = 0;  ///< 3DFACE: bit k hides the edge that starts at corner k

    bool isEdgeInvisible(std::size_t edge) const { return (invisibleEdges >> edge & 1) != 0; }
};

enum class SplineFlag : std::uint16_t {
    Closed = 1,
    Periodic = 2,
    Rational = 4,
    Planar = 8,
    Linear = 16
};

struct SplineBody {
    std::int16_t degree = 3;
    Flags<SplineFlag> flags;
    std::vector<double> knots;
    std::vector<Point3d> controlPoints;
    std::vector<double> weights;  ///< one for each control point when rational, else none
    std::vector<Point3d> fitPoints;
    Point3d startTangent, endTangent;  ///< zero when free
    Point3d normal;                    ///< zero unless planar
    double knotTolerance = 1e-7, controlTolerance = 1e-7, fitTolerance = 1e-10;
};

enum class PolylineFlag : std::uint16_t {
    Closed = 1,  ///< for a polygon mesh: in M
    CurveFit = 2,
    SplineFit = 4,
    Polyline3d = 8,
    PolygonMesh = 16,
    ClosedInN = 32,
    PolyfaceMesh = 64,
    LinetypeGeneration = 128,
};

/// VERTEX entities and a SEQEND follow it in its list.
struct PolylineBody {
    double elevation = 0;
    double startWidth = 0, endWidth = 0;  ///< of the vertices that give none
    std::int16_t surfaceType = 0;
    std::int16_t mDensity = 0, nDensity = 0;
    std::int16_t mCount = 0, nCount = 0;  ///< for a polyface mesh: vertices and faces
    Flags<PolylineFlag> flags;

    /// Whether the vertices lie in the entity's own plane rather than in the world.
    bool is2d() const {
        return !flags.has(
            {PolylineFlag::Polyline3d, PolylineFlag::PolygonMesh, PolylineFlag::PolyfaceMesh});
    }
};

enum class VertexFlag : std::uint16_t {
    CurveFitExtra = 1,
    HasTangent = 2,
    SplineVertex = 8,
    SplineFrame = 16,
    Polyline3d = 32,
    Mesh = 64,
    Polyface = 128,  ///< with `Mesh` a corner, without it a face
};

struct VertexBody {
    Point3d point;  ///< in a 2-D polyline z is the polyline's elevation
    Flags<VertexFlag> flags;
    bool startWidthGiven = false, endWidthGiven = false;
    double startWidth = 0, endWidth = 0;
    double bulge = 0;
    double tangentDirection = 0;
    /// Corners counted from 1, negative where the edge that starts there is hidden, 0 when unused.
    std::array<std::int16_t, 4> faceIndices{};

    std::size_t faceIndexCount() const {
        std::size_t count = 0;
        while (count < faceIndices.size() && faceIndices[count] != 0)
            ++count;
        return count;
    }
};

enum class LwpolylineFlag : std::uint16_t {
    ConstantWidth = 4,
    HasBulges = 16,
    HasWidths = 32,
    LinetypeGeneration = 256,
    Closed = 512,
};

struct LwpolylineVertex {
    Point2d point;
    double bulge = 0;
    double startWidth = 0, endWidth = 0;
};

struct LwpolylineBody {
    Flags<LwpolylineFlag> flags;  ///< the first three follow from the data when a drawing opens
    double elevation = 0;
    double constantWidth = 0;
    std::vector<LwpolylineVertex> vertices;
};

enum class MlineFlag : std::uint16_t {
    HasVertices = 1,
    Closed = 2,
    NoStartCaps = 4,
    NoEndCaps = 8
};

struct MlineElementParameters {
    /// The offset along the miter, the distance to the start, then where the line stops and
    /// resumes.
    std::vector<double> segment;
    std::vector<double> areaFill;
};

struct MlineVertex {
    Point3d position, direction, miter;
    std::vector<MlineElementParameters> elements;  ///< equally many at every vertex
};

struct MlineBody {
    Flags<MlineFlag> flags;
    Handle style;
    double scale = 1;
    std::int16_t justification = 0;
    Point3d start;
    std::vector<MlineVertex> vertices;

    std::size_t elementCount() const { return vertices.empty() ? 0 : vertices[0].elements.size(); }
};

}  // namespace vexal
