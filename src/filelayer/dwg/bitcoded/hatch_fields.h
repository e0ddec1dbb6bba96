// The fields of a HATCH.
#pragma once

#include "filelayer/dwg/bitcoded/entity_fields.h"

namespace vexal::dwg::bitcoded {

// The overloads of `describeEdge` hold the fields of one edge type each; `describeAnyEdge` picks
// among them by the variant's current alternative.
void describeEdge(auto& ar, HatchLineEdge& line) {
    ar.rd(line.start, line.end);
}

void describeEdge(auto& ar, HatchArcEdge& arc) {
    ar.rd(arc.centre);
    ar.bd(arc.radius, arc.startAngle, arc.endAngle);
    ar.b(arc.counterClockwise);
}

void describeEdge(auto& ar, HatchEllipseEdge& ellipse) {
    ar.rd(ellipse.centre, ellipse.majorAxis);
    ar.bd(ellipse.ratio, ellipse.startParameter, ellipse.endParameter);
    ar.b(ellipse.counterClockwise);
}

void describeEdge(auto& ar, HatchSplineEdge& spline) {
    ar.bl(spline.degree);
    ar.b(spline.rational, spline.periodic);
    // Both counts stand ahead of both lists, so they must be taken before either list is
    // described.
    const std::size_t knotCount = ar.blCount(spline.knots.size());
    const std::size_t pointCount = ar.blCount(spline.controlPoints.size());
    ar.bdList(spline.knots, knotCount);
    std::size_t index = 0;
    ar.list(spline.controlPoints, pointCount, [&](Point2d& point) {
        ar.rd(point);
        // Each weight directly follows its point. Reading appends to `weights`, which starts empty
        // in a blank edge; writing goes by `index`, so a rational edge needs at least as many
        // weights as control points.
        if (spline.rational)
            ar.bd(ar.reading() ? spline.weights.emplace_back() : spline.weights[index++]);
    });
}

void describeAnyEdge(auto& ar, HatchEdge& edge) {
    // The order must match the alternatives of `HatchEdge`, since the stored type is the variant
    // index plus one: a line is 1 and a spline 4.
    static const std::array<HatchEdge, 4> BLANKS{HatchLineEdge{}, HatchArcEdge{},
                                                 HatchEllipseEdge{}, HatchSplineEdge{}};
    std::size_t type = edge.index() + 1;
    ar.rc(type);
    // This also guards the index below: a stored 0 or 5 ends the description before `BLANKS` is
    // touched.
    if (type < 1 || type > BLANKS.size())
        return ar.fail();
    // The variant must hold the type just read before `visit` chooses the description.
    if (ar.reading())
        edge = BLANKS[type - 1];
    std::visit([&](auto& typed) { describeEdge(ar, typed); }, edge);
}

void describeLoop(auto& ar, HatchLoop& loop) {
    ar.bl(loop.flags);
    // The flags come first because they decide what follows: one list of vertices or one list of
    // typed edges. The sources come last in both cases.
    if (loop.flags.has(HatchLoopFlag::Polyline)) {
        ar.b(loop.hasBulges, loop.closed);
        ar.list(loop.vertices, ar.blCount(loop.vertices.size()), [&](HatchVertex& vertex) {
            ar.rd(vertex.point);
            // Without `hasBulges` the vertices are bare points, and any bulge in memory is left
            // out when writing.
            if (loop.hasBulges)
                ar.bd(vertex.bulge);
        });
    } else {
        ar.list(loop.edges, ar.blCount(loop.edges.size()),
                [&](HatchEdge& edge) { describeAnyEdge(ar, edge); });
    }
    ar.referenceList(Link::SoftPointer, loop.sources, ar.blCount(loop.sources.size()));
}

void describePattern(auto& ar, HatchBody& hatch) {
    ar.bd(hatch.patternAngle, hatch.patternScale);
    ar.b(hatch.patternDouble);
    ar.list(hatch.patternLines, ar.bsCount(hatch.patternLines.size()), [&](HatchPatternLine& line) {
        ar.bd(line.angle, line.basePoint, line.offset);
        ar.bdList(line.dashes, ar.bsCount(line.dashes.size()));
    });
}

void describe(auto& ar, HatchBody& hatch, const BodyContext& entity) {
    // The extrusion is kept in the entity header, but a hatch has it among its own fields, right
    // after the elevation.
    ar.bd(hatch.elevation, entity.header.extrusion);
    ar.t(hatch.patternName);
    ar.b(hatch.solidFill, hatch.associative);
    ar.list(hatch.loops, ar.blCount(hatch.loops.size()),
            [&](HatchLoop& loop) { describeLoop(ar, loop); });
    ar.bs(hatch.style, hatch.patternType);
    if (!hatch.solidFill)
        describePattern(ar, hatch);
    // The answer depends on the loops, so this may only be asked once they have been read.
    if (hatch.hasDerivedLoop())
        ar.bd(hatch.pixelSize);
    ar.rdList(hatch.seedPoints, ar.blCount(hatch.seedPoints.size()));
}

}  // namespace vexal::dwg::bitcoded
