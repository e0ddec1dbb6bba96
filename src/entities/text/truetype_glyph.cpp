#include "entities/text/truetype_glyph.h"

#include "engine/fills.h"

namespace vexal {
namespace {

/// Leads back from the end of the last loop to the end of the first, over the edges that led from
/// each loop to the next. Walked both ways, these enclose nothing.
void appendBridges(std::vector<Point3d>& points, std::span<const std::size_t> counts) {
    std::size_t end = points.size();
    for (std::size_t loop = counts.size() - 1; loop > 0; --loop) {
        const std::size_t start = end - counts[loop];
        if (points[start] != points[end - 1])
            points.push_back(points[start]);
        points.push_back(points[start - 1]);
        end = start;
    }
}

void strokeLoops(TextStrokeState& state, std::span<const Contour> loops) {
    for (const Contour& loop : loops)
        for (std::size_t i = 1; i < loop.size(); ++i)
            state.hooks.strokeLineHook(state, loop[i], loop[i - 1]);
}

}  // namespace

void drawTrueTypeGlyph(TextStrokeState& state, const Glyph& glyph) {
    const TrueTypeGlyphCallback trace = drawingState().trueTypeGlyph;
    GlyphOutline outline;
    if (!trace ||
        trace(glyph.code, state.pen, glyph.font->request, outline, state.drawing->userData) != 0)
        return;

    if (state.drawFlag() && outline.flags.has(GLYPH_DRAW_FILLED))
        fillLoops(*state.line, outline.contours);
    else if (!state.drawFlag() || outline.flags.has(GLYPH_DRAW_OUTLINE))
        strokeLoops(state, outline.contours);
    state.pen.x += outline.advance;
}

void fillLoops(const LineContext& line, std::span<const Contour> loops) {
    std::vector<Point3d> points;
    std::vector<std::size_t> counts;
    for (const Contour& loop : loops) {
        for (const Point2d& point : loop)
            points.push_back(withZ(point, 0));
        if (!loop.empty())
            counts.push_back(loop.size());
    }
    if (points.empty())
        return;
    if (!drawingState().hostFillMultiPolygon) {
        appendBridges(points, counts);
        counts = {points.size()};
    }
    fillPolygonSet(line, points, counts);
}

}  // namespace vexal
