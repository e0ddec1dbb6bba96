// The groups of a HATCH: loops of edges or vertices, then the lines of the pattern.
#pragma once

#include "filelayer/dxf/common_fields.h"
#include "math/angles.h"

namespace vexal::dxf {

// Maps a hatch to its group codes for both directions: `Io` reads or writes, and `Io::READING`
// marks the places where the two differ. Control enters at describeBody, which hands loops to
// describeLoop and pattern lines to describePatternLine; a loop that is no polyline goes on to
// describeEdges, where std::visit picks the describeEdge overload. Flags that choose a branch are
// described before the test on them.
template <typename Io>
void describeEdge(Io& io, Of<Io, HatchLineEdge>& edge) {
    io.field(10, edge.start);
    io.field(11, edge.end);
}

template <typename Io>
void describeEdge(Io& io, Of<Io, HatchArcEdge>& edge) {
    io.field(10, edge.centre);
    io.field(40, edge.radius);
    io.angle(50, edge.startAngle);
    io.angle(51, edge.endAngle);
    io.field(73, edge.counterClockwise);
}

/// Takes both ends of an elliptic arc from parameters to angles or back; a whole turn stays whole.
inline std::pair<double, double> convertArcEnds(double start, double end, double ratio,
                                                double (*convert)(double, double)) {
    if (!std::isfinite(start) || !std::isfinite(end))
        return {start, end};
    // The end is rebuilt as start plus sweep, so an arc across zero keeps its direction: on a
    // circle, 270 to 90 degrees gives a sweep of 180 and hence 270 to 450.
    const double first = normalizeAngle(convert(start, ratio));
    const double sweep = normalizeAngle(convert(end, ratio) - first);
    // The ends of a full ellipse fall on one angle once normalised, so the distance between the
    // ends as given is tested as well. Equal ends count as a whole turn too.
    const bool isWhole = std::abs(end - start) >= TWO_PI - 1e-7 || sweep == 0;
    return {first, first + (isWhole ? TWO_PI : sweep)};
}

template <typename Io>
void describeEdge(Io& io, Of<Io, HatchEllipseEdge>& edge) {
    io.field(10, edge.centre);
    io.field(11, edge.majorAxis);
    io.field(40, edge.ratio);
    // When reading, these are the angles of the parameters held so far, and 50 and 51 replace them
    // before the way back below. Both conversions use the ratio, so 40 has to come first.
    auto angles =
        convertArcEnds(edge.startParameter, edge.endParameter, edge.ratio, ellipseParameterToAngle);
    io.angle(50, angles.first);
    io.angle(51, angles.second);
    if constexpr (Io::READING)
        std::tie(edge.startParameter, edge.endParameter) =
            convertArcEnds(angles.first, angles.second, edge.ratio, ellipseAngleToParameter);
    io.field(73, edge.counterClockwise);
}

/// Files have each weight behind its point, or all of them before or after the points.
template <typename Io, typename Spline>
void describeControlPoints(Io& io, Spline& spline, int weightCode) {
    if constexpr (Io::READING) {
        io.list(10, spline.controlPoints);
        io.list(weightCode, spline.weights);
    } else {
        for (std::size_t i = 0; i < spline.controlPoints.size(); ++i) {
            io.field(10, spline.controlPoints[i]);
            if (i < spline.weights.size())
                io.field(weightCode, spline.weights[i]);
        }
    }
}

template <typename Io>
void describeEdge(Io& io, Of<Io, HatchSplineEdge>& edge) {
    io.field(94, edge.degree);
    io.field(73, edge.rational);
    io.field(74, edge.periodic);
    io.constant(95, edge.knots.size());
    io.constant(96, edge.controlPoints.size());
    io.list(40, edge.knots);
    describeControlPoints(io, edge, 42);
}

template <typename Io>
void describeEdges(Io& io, Of<Io, std::vector<HatchEdge>>& edges) {
    io.constant(93, edges.size());
    if constexpr (Io::READING) {
        io.forEachItem(72, [&](Io item) {
            const HatchEdge kinds[] = {HatchLineEdge{}, HatchArcEdge{}, HatchEllipseEdge{},
                                       HatchSplineEdge{}};
            std::uint8_t type = 0;
            item.field(72, type);
            // Type 1 is `kinds[0]`, a line, and type 4 is `kinds[3]`, a spline. An edge of type 0
            // or above 4 is dropped, as it would index outside the array.
            if (type >= 1 && type <= std::size(kinds))
                std::visit([&](auto& edge) { describeEdge(item, edge); },
                           edges.emplace_back(kinds[type - 1]));
        });
    } else {
        for (const HatchEdge& edge : edges) {
            // The type is the variant's index plus one, so the alternatives of HatchEdge must
            // stand in the same order as `kinds` above.
            io.constant(72, edge.index() + 1);
            std::visit([&](auto& held) { describeEdge(io, held); }, edge);
        }
    }
}

template <typename Io>
void describeLoop(Io& io, Of<Io, HatchLoop>& loop) {
    // The flags come first because 72, 73 and 93 mean one thing in a polyline and another among
    // edges.
    io.field(92, loop.flags);
    if (loop.flags.has(HatchLoopFlag::Polyline)) {
        io.field(72, loop.hasBulges);
        io.field(73, loop.closed);
        io.constant(93, loop.vertices.size());
        io.list(10, loop.vertices, [&](Io& item, auto& vertex) {
            item.field(10, vertex.point);
            if (item.when(loop.hasBulges))
                item.field(42, vertex.bulge);
        });
    } else {
        describeEdges(io, loop.edges);
    }
    io.constant(97, loop.sources.size());
    io.list(330, loop.sources);
}

template <typename Io>
void describePatternLine(Io& io, Of<Io, HatchPatternLine>& line) {
    io.angle(53, line.angle);
    splitPoint(io, 43, 44, line.basePoint);
    splitPoint(io, 45, 46, line.offset);
    io.constant(79, line.dashes.size());
    io.list(49, line.dashes);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, HatchBody>& hatch) {
    io.subclass("AcDbHatch");
    // Code 10 comes back in edges, vertices and seed points, so the elevation is sought only ahead
    // of the loops.
    auto&& beforeLoops = io.upTo(91);
    elevationPoint(beforeLoops, hatch.elevation);
    io.field(210, header.extrusion);
    io.field(2, hatch.patternName);
    io.field(70, hatch.solidFill);
    io.field(71, hatch.associative);
    io.constant(91, hatch.loops.size());
    // The window ends at the style or the seed points. Otherwise the last loop would run on, and a
    // polyline would take the seed points for vertices.
    io.from(91).upTo(75).upTo(98).list(92, hatch.loops, describeLoop<Io>);
    io.field(75, hatch.style);
    io.field(76, hatch.patternType);
    if (io.when(!hatch.solidFill)) {
        io.angle(52, hatch.patternAngle);
        io.field(41, hatch.patternScale);
        io.field(77, hatch.patternDouble);
        io.constant(78, hatch.patternLines.size());
        io.list(53, hatch.patternLines, describePatternLine<Io>);
    }
    if (io.when(hatch.hasDerivedLoop()))
        io.field(47, hatch.pixelSize);
    io.constant(98, hatch.seedPoints.size());
    // Starting at 98 passes by the points 10 of the elevation and the loops.
    io.from(98).list(10, hatch.seedPoints);
}

}  // namespace vexal::dxf
