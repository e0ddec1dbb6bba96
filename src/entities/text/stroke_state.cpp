#include "entities/text/stroke_state.h"

#include "engine/curves.h"
#include "entities/text/truetype_glyph.h"

namespace vexal {
namespace {

void drawLineCallback(TextStrokeState& state, Point2d from, Point2d to) {
    drawLine(*state.line, withZ(from, 0), withZ(to, 0));
}

void drawArcCallback(TextStrokeState& state, Point2d centre, double radius, double start,
                     double end) {
    drawArc(*state.line, withZ(centre, 0), radius, start, end);
}

void measureLineCallback(TextStrokeState& state, Point2d from, Point2d to) {
    extendTextBox(from, to, state.box, state.boxMatrix);
}

void measureArcCallback(TextStrokeState& state, Point2d centre, double radius, double start,
                        double end) {
    constexpr double STEP = PI / 32;
    const int steps = saturate<std::uint8_t>((end - start) / STEP);
    if (steps > 0)
        forEachArcPoint(PlanarArc::circular(centre, radius, start, end - start), steps,
                        [&](Point2d point) { measureLineCallback(state, point, point); });
}

}  // namespace

TextStrokeState TextStrokeState::forDrawing(const LineContext& line, const TextFonts& fonts,
                                            bool vertical) {
    return {.drawing = &line.drawing(),
            .fonts = fonts,
            .vertical = vertical,
            .hooks = {drawLineCallback, drawArcCallback, drawTrueTypeGlyph},
            .line = &line};
}

TextStrokeState TextStrokeState::forMeasuring(const DrawingRecord& drawing, const TextFonts& fonts,
                                              bool vertical, const Matrix4& boxMatrix) {
    return {.drawing = &drawing,
            .fonts = fonts,
            .vertical = vertical,
            .hooks = {measureLineCallback, measureArcCallback, drawTrueTypeGlyph},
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
