/*
 * Asks the host for a glyph's outline, then fills or strokes its contours and moves the pen on.
 * fillLoops can also be called by itself with any set of loops.
 */
#include "entities/text/truetype_glyph.h"

#include "engine/fills.h"

namespace vexal {
namespace {

/// Loops as `fillPolygonSet` takes them.
struct FlatLoops {
    std::vector<Point3d> points;
    std::vector<std::size_t> counts;
};

/// For a host that fills one polygon at a time they are joined into one.
FlatLoops flatten(std::span<const Contour> loops) {
    FlatLoops flat;
    for (const Contour& loop : loops) {
        for (const Point2d& point : loop)
            flat.points.push_back(withZ(point, 0));
        // Empty loops get no count, so the counts always add up to the number of points.
        if (!loop.empty())
            flat.counts.push_back(loop.size());
    }
    if (flat.counts.size() > 1 && !drawingState().hostFillMultiPolygon) {
        joinContours(flat.points, flat.counts);
        flat.counts = {flat.points.size()};
    }
    return flat;
}

void strokeLoops(TextStrokeState& state, std::span<const Contour> loops) {
    // No line is added from the last point back to the first; a loop closes only where its points
    // do.
    for (const Contour& loop : loops)
        for (std::size_t i = 1; i < loop.size(); ++i)
            strokeLine(state, loop[i], loop[i - 1]);
}

}  // namespace

void drawTrueTypeGlyph(TextStrokeState& state, const Glyph& glyph) {
    const TrueTypeGlyphCallback trace = drawingState().trueTypeGlyph;
    GlyphOutline outline;
    // Without a callback, or when it returns anything but 0, nothing is drawn and the pen stays.
    if (!trace ||
        trace(glyph.code, state.pen, glyph.font->request, outline, state.drawing->userData) != 0)
        return;

    // When measuring, the contours are stroked whatever the flags say. When drawing, filling goes
    // before outlining, and with neither flag only the pen moves.
    if (state.drawFlag() && outline.flags.has(GLYPH_DRAW_FILLED))
        fillLoops(*state.line, outline.contours);
    else if (!state.drawFlag() || outline.flags.has(GLYPH_DRAW_OUTLINE))
        strokeLoops(state, outline.contours);
    state.pen.x += outline.advance;
}

void fillLoops(const LineContext& line, std::span<const Contour> loops) {
    FlatLoops flat;
    try {
        flat = flatten(loops);
    } catch (const std::bad_alloc&) {
        return;  // the rest of the text may still be drawn
    }
    if (!flat.points.empty())
        fillPolygonSet(line, flat.points, flat.counts);
}

}  // namespace vexal
