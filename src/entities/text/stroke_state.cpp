#include "entities/text/stroke_state.h"

#include "engine/curves.h"
#include "entities/text/truetype_glyph.h"

namespace vexal {
namespace {

void drawLinesCallback(TextStrokeState& state, std::span<const Point2d> points) {
    drawConnectedLines(*state.line, points);
}

void drawArcCallback(TextStrokeState& state, Point2d centre, double radius, double start,
                     double end) {
    drawArc(*state.line, withZ(centre, 0), radius, start, end);
}

void measurePoint(TextStrokeState& state, Point2d point) {
    state.box.include(transformPoint(withZ(point, 0), state.boxMatrix).xy());
}

/// Each point is taken in once: a box that has just taken in the end of one line is not widened by
/// the start of the next.
void measureLinesCallback(TextStrokeState& state, std::span<const Point2d> points) {
    for (const Point2d point : points)
        measurePoint(state, point);
}

void measureArcCallback(TextStrokeState& state, Point2d centre, double radius, double start,
                        double end) {
    constexpr double STEP = PI / 32;
    const int steps = saturate<std::uint8_t>((end - start) / STEP);
    if (steps > 0)
        forEachArcPoint(PlanarArc::circular(centre, radius, start, end - start), steps,
                        [&](Point2d point) { measurePoint(state, point); });
}

void gatherLinesCallback(TextStrokeState& state, std::span<const Point2d> points) {
    LineBox& lines = state.lineBox;
    bool finite = true;
    Box2d box = lines.box;
    for (const Point2d point : points) {
        finite &= std::isfinite(point.x) && std::isfinite(point.y);
        box.include(point);
    }
    lines.box = box;
    lines.finite = lines.finite && finite;
    lines.lines += points.size() - 1;
}

/// Whether device x follows shape x alone and device y shape y alone, or each the other alone, and
/// no zero's sign can tell in either. Each device coordinate is then a monotonic function of one
/// shape coordinate, rounding and all, so that the extremes of any set of points map to the
/// extremes of their images, to the last bit.
bool mapsBoxesExactly(const Matrix4& m) {
    for (const std::size_t row : {0, 1, 2, 3})
        if (!std::isfinite(m[row][0]) || !std::isfinite(m[row][1]))
            return false;
    const bool straight = m[1][0] == 0 && m[0][1] == 0;
    const bool turned = m[0][0] == 0 && m[1][1] == 0;
    return (straight || turned) && m[3][0] != 0 && m[3][1] != 0;
}

}  // namespace

bool gatherLines(const LineContext& line, const TextFonts& fonts) {
    const DrawContext& context = *line.context;
    return context.measuringOnly && !context.tracer && !fonts.font->isOs() &&
           !line.linetype.hasPattern() && line.thickness == Point3d{} && !line.ownClipRegion &&
           mapsBoxesExactly((*line.matrices)[0]);
}

TextStrokeState forGatheringLines(const LineContext& line, const TextFonts& fonts, bool vertical) {
    TextStrokeState state = TextStrokeState::forDrawing(line, fonts, vertical);
    state.hooks.strokeLinesHook = gatherLinesCallback;
    return state;
}

bool measureGatheredLines(const TextStrokeState& state) {
    const LineBox& lines = state.lineBox;
    const LineContext& line = *state.line;
    std::array<Point2d, 4> corners{};
    if (lines.lines > 0) {
        const auto boxCorners = lines.box.corners();
        for (std::size_t i = 0; i < corners.size(); ++i)
            corners[i] = projectPointToDevice(withZ(boxCorners[i], 0), (*line.matrices)[0]);
        if (!lines.finite || !std::ranges::all_of(corners, [](Point2d p) { return isFinite(p); }))
            return false;
    }
    for (const std::size_t viewport : drawnViewports(line)) {
        countPrimitives(*line.context, lines.lines);
        if (viewport == 0 && lines.lines > 0)
            measureExtents(*line.context, viewport, corners);
    }
    return true;
}

TextStrokeState TextStrokeState::forDrawing(const LineContext& line, const TextFonts& fonts,
                                            bool vertical) {
    return {.drawing = &line.drawing(),
            .fonts = fonts,
            .vertical = vertical,
            .hooks = {drawLinesCallback, drawArcCallback, drawTrueTypeGlyph},
            .line = &line};
}

TextStrokeState TextStrokeState::forMeasuring(const DrawingRecord& drawing, const TextFonts& fonts,
                                              bool vertical, const Matrix4& boxMatrix) {
    return {.drawing = &drawing,
            .fonts = fonts,
            .vertical = vertical,
            .hooks = {measureLinesCallback, measureArcCallback, drawTrueTypeGlyph},
            .boxMatrix = boxMatrix};
}

double obliqueSlope(double oblique) {
    if (oblique == 0)
        return 0;
    constexpr double STEEPEST = toRadians(85);
    // Half a turn leans the same way, so every slant has an angle within a quarter turn of upright.
    double angle = std::remainder(oblique, TWO_PI);
    if (angle > HALF_PI)
        angle -= PI;
    else if (angle < -HALF_PI)
        angle += PI;
    return std::tan(std::clamp(angle, -STEEPEST, STEEPEST));
}

Matrix4 GlyphPlacement::matrix() const {
    const Point2d along = rotation != 0 ? polar(rotation) : Point2d{1, 0};
    const Point2d up = perpendicular(along) + along * obliqueSlope(oblique);
    return matrixFromAxes(withZ(along * scale.x, 0), withZ(up * scale.y, 0), Z_AXIS, origin);
}

GlyphLineContext::GlyphLineContext(const LineContext& plane, const GlyphPlacement& placement)
    : LocalLineContext(plane.continuous(), placement.matrix()),
      curveScale_(context->curveScale, context->curveScale * std::abs(placement.scale.y)) {
    fill = FillPolicy::Always;
}

}  // namespace vexal
