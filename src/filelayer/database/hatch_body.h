// The body of a HATCH: boundary loops in the entity's plane, and the pattern that fills them.
#pragma once

#include "filelayer/database/flags.h"
#include "filelayer/database/handle.h"
#include "math/points.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vexal {

struct HatchLineEdge {
    Point2d start, end;
};

/// The angles of a clockwise edge count clockwise.
struct HatchArcEdge {
    Point2d centre;
    double radius = 0;
    double startAngle = 0, endAngle = TWO_PI;
    bool counterClockwise = true;
};

struct HatchEllipseEdge {
    Point2d centre;
    Point2d majorAxis{1, 0};  ///< from the centre
    double ratio = 1;
    double startParameter = 0, endParameter = TWO_PI;  ///< the end is above the start
    bool counterClockwise = true;
};

struct HatchSplineEdge {
    std::int32_t degree = 3;
    bool rational = false, periodic = false;
    std::vector<double> knots;
    std::vector<Point2d> controlPoints;
    std::vector<double> weights;  ///< one for each control point when rational, else none
};

/// In the order of the files' edge types 1 to 4.
using HatchEdge = std::variant<HatchLineEdge, HatchArcEdge, HatchEllipseEdge, HatchSplineEdge>;

enum class HatchLoopFlag : std::uint32_t {
    External = 1,
    Polyline = 2,
    Derived = 4,
    TextBox = 8,
    Outermost = 16,
    NotClosed = 32,
};

struct HatchVertex {
    Point2d point;
    double bulge = 0;
};

/// A polyline loop has vertices, any other loop edges.
struct HatchLoop {
    Flags<HatchLoopFlag> flags;
    bool hasBulges = false;
    bool closed = true;
    std::vector<HatchVertex> vertices;
    std::vector<HatchEdge> edges;
    std::vector<Handle> sources;  ///< the entities that the loop was made from
};

/// One family of parallel lines, already turned and scaled.
struct HatchPatternLine {
    double angle = 0;
    Point2d basePoint;
    Point2d offset;              ///< from one line to the next
    std::vector<double> dashes;  ///< negative for a gap, 0 for a dot
};

enum class HatchStyle : std::uint8_t { Normal, Outermost, Ignore };

struct HatchBody {
    double elevation = 0;
    std::string patternName;
    bool associative = false;
    bool solidFill = false;
    std::vector<HatchLoop> loops;
    HatchStyle style = HatchStyle::Normal;
    std::int16_t patternType = 1;
    double patternAngle = 0, patternScale = 1;
    bool patternDouble = false;
    std::vector<HatchPatternLine> patternLines;
    double pixelSize = 0;
    std::vector<Point2d> seedPoints;

    /// Files hold the pixel size only then.
    bool hasDerivedLoop() const {
        for (const HatchLoop& loop : loops)
            if (loop.flags.has(HatchLoopFlag::Derived))
                return true;
        return false;
    }
};

}  // namespace vexal
