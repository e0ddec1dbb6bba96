#include "engine/curves.h"

#include "engine/line_drawer.h"
#include "engine/tracer.h"
#include "math/angles.h"

namespace vexal {
namespace {

/// A circle of 1024 chords is round to half a pixel up to a radius of some hundred thousand pixels,
/// far beyond any picture; a hostile size gets no more.
constexpr int DEFAULT_MAX_CIRCLE_SEGMENTS = 1024;

/// Without a picture: a circle then reaches its box, and an arc comes within a third of a percent
/// of its radius of its own, at any size.
constexpr int RESOLUTION_WITHOUT_PICTURE = 10;

/// What a count that is worked out in doubles may be above a whole number, and still be that.
constexpr double ROUNDING = 1e-9;

bool makesPicture(const DrawContext& context) {
    return !context.tracer && !context.root().measuringOnly;
}

int mostCircleSegments() {
    const int limit = drawingState().maxCircleSegments;
    return limit > 0 ? limit : DEFAULT_MAX_CIRCLE_SEGMENTS;
}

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

int fixedCurveResolution(const DrawContext& context, int resolution) {
    if (resolution > 0)
        return resolution;
    return makesPicture(context) ? 0 : RESOLUTION_WITHOUT_PICTURE;
}

int circleSegmentCount(const DrawContext& context, double radius) {
    constexpr int FEWEST = 4;
    // A chord of angle a strays r (1 - cos a/2) = 2r sin²(a/4) from its arc: the tolerance, as a
    // share of the radius, bounds the angle. Sizes that no double can tell give the bounds.
    const double share = 1 / (std::abs(radius) * context.curveScale);
    if (!(share < 2))
        return std::min(FEWEST, mostCircleSegments());
    const double angle = 4 * std::asin(std::sqrt(share / 2));
    const double quarters = std::ceil(TWO_PI / angle / 4 - ROUNDING);
    return std::min(std::max(saturate<int>(4 * quarters), FEWEST), mostCircleSegments());
}

int arcSegmentCount(const DrawContext& context, double sweep, double radius, int resolution) {
    constexpr int FEWEST = 2;
    const double turns = std::min(std::abs(sweep) / TWO_PI, 2.0);  // more can only be a fault
    if (const int fixed = fixedCurveResolution(context, resolution); fixed > 0)
        return std::max(saturate<int>(turns * 4 * fixed + 0.5), FEWEST);
    // Rounded up, so that no chord turns further than one of the circle's.
    const double chords = std::ceil(turns * circleSegmentCount(context, radius) - ROUNDING);
    return std::max(saturate<int>(chords), FEWEST);
}

int spanSegmentCount(const DrawContext& context, double range, double bend, int resolution) {
    if (const int fixed = fixedCurveResolution(context, resolution); fixed > 0)
        return fixed;
    // Over a step h of the parameter, a curve strays at most h² bend / 8 from its chord.
    const double segments = std::ceil(range * std::sqrt(bend * context.curveScale / 8) - ROUNDING);
    if (std::isnan(segments))
        return mostCircleSegments();  // nothing bounds it
    return std::clamp(saturate<int>(segments), 1, std::max(mostCircleSegments(), 1));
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
