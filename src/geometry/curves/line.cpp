/*
 * Answers questions about a line by dot products along its direction, and crosses two segments by
 * way of their carrier lines. The old intersection routine finds where the endless lines meet,
 * then each segment is asked whether that point lies between its ends.
 */
#include "geometry/curves/line.h"

#include "geometry/intersect/old_routines.h"
#include "geometry/printing.h"

namespace vexal::geometry {
namespace {

OldLine lineAlong(const Segment& segment) {
    return {segment.start, directionOf(segment.end - segment.start, zAxis)};
}

bool isBetweenEnds(const aPoint& p, const Segment& segment, const aVector& direction) {
    // Measures only along the segment, so p must already be on its line. With ends at 0 and 5, a
    // point at 3 gives 3 and -2 and passes; the ends themselves count as inside.
    return dot(p - segment.start, direction) >= 0 && dot(p - segment.end, direction) <= 0;
}

}  // namespace

c_Line::c_Line(const aPoint& basePoint, const aVector& direction)
    : line_{basePoint, directionOf(direction, zAxis, directionTol())} {}

std::ostream& c_Line::print(std::ostream& out) const {
    return printFields(out, className(), line_.point, line_.direction);
}

bool c_Line::contains(const aPoint& p) const {
    return closestPoint(p).isCoincident(p);
}

double c_Line::getParameterOf(const aPoint& p) const {
    return dot(p - line_.point, line_.direction);
}

bool c_Line::isEqual(const c_Curve& other) const {
    const auto* line = other.as<c_Line>();
    // The base points may differ, as one line can be given by many.
    return line && contains(line->getBasePoint()) &&
           getDirection().isParallelTo(line->getDirection());
}

std::optional<aPoint> segmentsIntersect(const Segment& a, const Segment& b, double leniency) {
    const OldLine lineA = lineAlong(a);
    const OldLine lineB = lineAlong(b);
    const OldAnswer crossing = intersectOld(lineA, lineB, oldStyleZeroTol * leniency);
    if (crossing.items.empty())
        return std::nullopt;
    const aPoint p = std::get<aPoint>(crossing.items.front().geometry);
    if (isBetweenEnds(p, a, lineA.direction) && isBetweenEnds(p, b, lineB.direction))
        return p;
    return std::nullopt;
}

}  // namespace vexal::geometry
