#include "engine/curves.h"

#include "engine/line_drawer.h"
#include "engine/tracer.h"
#include "math/angles.h"

namespace vexal {
namespace {

constexpr int DEFAULT_MAX_CIRCLE_SEGMENTS = 64;

/// The linetype scale at which a whole number of repetitions fills `length`.
double fittedLinetypeScale(const LineContext& line, double length) {
    if (!line.linetype.hasPattern())
        return line.linetypeScale;
    const double period =
        line.drawing().header.ltscale * line.linetypeScale * line.linetype.record->patternLength;
    const double whole = std::floor(length / period);
    const double leftover = length - whole * period;
    if (!(period > 0.00001 && whole >= 1 && leftover > 0.0001))
        return line.linetypeScale;
    const double repetitions = leftover >= period / 4 || whole == 1 ? whole + 1 : whole;
    return line.linetypeScale * length / (repetitions * period);
}

void drawChords(const LineContext& line, const PlanarArc& arc, double z, double fitLength) {
    const SegmentOptions curve{.primitiveId = line.context->nextPrimitiveId(),
                               .fitLength = fitLength};
    const int chords = arcSegmentCount(*line.context, arc, line.curveResolution);
    if (!drawsPlainLines(line)) {
        std::optional<Point3d> previous;
        forEachArcPoint(arc, chords, [&](Point2d point) {
            if (previous)
                drawLine(line, *previous, withZ(point, z), curve);
            previous = withZ(point, z);
        });
        return;
    }
    // Nothing on the way draws another arc.
    Contour& points = drawingState().chordScratch;
    points.clear();
    forEachArcPoint(arc, chords, [&](Point2d point) { points.push_back(point); });
    drawConnectedLines(line, points, z);
}

}  // namespace

PlanarArc PlanarArc::fromBulge(Point2d from, Point2d to, double bulge) {
    const double sweep = 4 * std::atan(bulge);
    const Circle circle = arcCenterFromChord(from, to, sweep);
    return circular(circle.centre, circle.radius, directionAngle(circle.centre, from), sweep);
}

double sweepBetween(double start, double end) {
    return end >= start ? std::min(end - start, TWO_PI) : normalizeAngle(end - start);
}

double ellipseSweep(const EllipseBody& ellipse) {
    const double sweep = sweepBetween(ellipse.startParameter, ellipse.endParameter);
    return sweep > 0 ? sweep : TWO_PI;
}

int entityCurveResolution(const EntityHeader& header) {
    return header.flags.has(EntityFlag::AltCurveResolution) ? getAltCurveResolution()
                                                            : getCurveResolution();
}

int circleSegmentCount(const DrawContext& context, double radius) {
    const int limit = drawingState().maxCircleSegments;
    const int bySize = saturate<int>(std::sqrt(std::abs(radius) * context.curveScale) * TWO_PI);
    return std::min(std::max(bySize / 4 * 4, 4), limit > 0 ? limit : DEFAULT_MAX_CIRCLE_SEGMENTS);
}

int arcSegmentCount(const DrawContext& context, double sweep, double radius, int resolution) {
    const int perTurn = resolution != 0 ? 4 * resolution : circleSegmentCount(context, radius);
    const double turns = std::min(std::abs(sweep) / TWO_PI, 2.0);  // more can only be a fault
    return std::max(saturate<int>(turns * perTurn + 0.5), 2);
}

void drawArc(const LineContext& line, const Point3d& centre, double radius, double startAngle,
             double endAngle) {
    const double sweep = std::clamp(endAngle - startAngle, -TWO_PI, TWO_PI);
    if (Tracer* tracer = line.context->tracer;
        tracer && tracer->arc(line, centre, radius, startAngle, sweep))
        return;
    const double arcLength = std::abs(radius * sweep);
    LineContext fitted = line;
    fitted.linetypeScale = fittedLinetypeScale(line, arcLength);
    drawChords(fitted, PlanarArc::circular(centre.xy(), radius, startAngle, sweep), centre.z,
               arcLength);
}

bool drawEllipse(const LineContext& line, const EllipseBody& ellipse, const Point3d& normal) {
    return catchAllocationFailure(Error::AllocEllipseMatrices, [&] {
        Matrix4 plane = ocsMatrix(normal);
        const PlanarArc arc{.majorAxis = {dot(ellipse.majorAxis, plane.row(0)),
                                          dot(ellipse.majorAxis, plane.row(1))},
                            .ratio = ellipse.ratio,
                            .start = ellipse.startParameter,
                            .sweep = ellipseSweep(ellipse)};
        matrixPostTranslate(ellipse.centre, plane);
        drawChords(LocalLineContext(line, plane), arc, 0, length(arc.majorAxis) * arc.sweep);
    });
}

}  // namespace vexal
