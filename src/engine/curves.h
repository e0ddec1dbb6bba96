// Circles, arcs and ellipses as chains of chords.
#pragma once

#include "engine/line_drawer.h"

namespace vexal {

/// The points `centre + majorAxis·cos t + minor axis·sin t` for t from `start` over `sweep`.
struct PlanarArc {
    Point2d centre;
    Point2d majorAxis;
    double ratio = 1;
    double start = 0;
    double sweep = TWO_PI;  ///< Negative runs clockwise.

    static PlanarArc circular(Point2d centre, double radius, double start, double sweep) {
        return {centre, {radius, 0}, 1, start, sweep};
    }

    /// The arc of a polyline segment, whose bulge is the tangent of a quarter of its angle.
    static PlanarArc fromBulge(Point2d from, Point2d to, double bulge);
};

/// Calls `visit` with the `chords` + 1 points that divide the arc evenly.
template <typename Visitor>
void forEachArcPoint(const PlanarArc& arc, int chords, Visitor&& visit) {
    const Point2d minorAxis = perpendicular(arc.majorAxis) * arc.ratio;
    const Point2d step = polar(arc.sweep / chords);
    Point2d turn = polar(arc.start);
    for (int i = 0; i <= chords; ++i, turn = rotate(turn, step))
        visit(arc.centre + arc.majorAxis * turn.x + minorAxis * turn.y);
}

/// The counter-clockwise way from one angle to another: from 0 to a whole turn.
double sweepBetween(double start, double end);

/// The same for an ellipse, which is whole when it ends where it starts.
double ellipseSweep(const EllipseBody& ellipse);

int entityCurveResolution(const EntityHeader& header);

// How finely a curve is cut. A resolution above 0 asks for a fixed number of chords: so many for
// each quarter turn of an arc, or for each span of a spline. With 0 the picture decides: no chord
// strays further from its curve than `1 / curveScale` in the curve's units, which the resolution
// factor of the drawing view makes half a pixel. A pass that makes no picture (one that only
// measures the extents, or one that traces the geometry for saving) cuts as a fixed resolution of
// ten would, so that what it learns does not depend on the picture's size.

/// The resolution that a count follows: 0 when the picture decides.
int fixedCurveResolution(const DrawContext& context, int resolution);

/// The chords of a whole circle when the picture decides: a multiple of four, so that the circle
/// reaches its box, from 4 to `maxCircleSegments`.
int circleSegmentCount(const DrawContext& context, double radius);

int arcSegmentCount(const DrawContext& context, double sweep, double radius, int resolution);

/// An ellipse with even steps of its parameter strays no further from its chords than the circle
/// of its larger axis.
inline int arcSegmentCount(const DrawContext& context, const PlanarArc& arc, int resolution) {
    const double larger = length(arc.majorAxis) * std::max(std::abs(arc.ratio), 1.0);
    return arcSegmentCount(context, arc.sweep, larger, resolution);
}

/// The segments for a piece of curve whose second derivative is at most `bend` long over a
/// parameter range of `range`, in even steps of the parameter. Never more than a whole circle may
/// have. A fixed resolution does not look at `bend`.
int spanSegmentCount(const DrawContext& context, double range, double bend, int resolution);

/// In the plane z = `centre.z`, clockwise when `endAngle` is the smaller. The linetype is stretched
/// so that whole repetitions fill the arc.
void drawArc(const LineContext& line, const Point3d& centre, double radius, double startAngle,
             double endAngle);

/// `line` is in the coordinates of the centre and the axis; `normal` is that of the plane.
bool drawEllipse(const LineContext& line, const EllipseBody& ellipse, const Point3d& normal);

}  // namespace vexal
