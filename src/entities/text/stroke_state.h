// The pen that writes one string, and where its strokes go: to the line drawer, or into a box.
#pragma once

#include "engine/line_context.h"
#include "engine/scoped_value.h"
#include "entities/text/font_record.h"

namespace vexal {

struct TextStrokeState;

using TextBox = Box2d;

/// The most points that a glyph hands on in one `strokeLinesHook`.
inline constexpr std::size_t MAX_RUN_POINTS = 32;
/// How deep the parts of a big font's character may nest.
inline constexpr std::size_t MAX_NESTED_PARTS = 16;

struct StrokeHooks {
    /// The lines between consecutive points, of which there are two or more.
    void (*strokeLinesHook)(TextStrokeState& state, std::span<const Point2d> points);
    /// Counter-clockwise, `end` being the larger angle.
    void (*strokeArcHook)(TextStrokeState& state, Point2d centre, double radius, double start,
                          double end);
    /// Takes a whole character of an installed font, and moves the pen past it.
    void (*osGlyphHook)(TextStrokeState& state, const Glyph& glyph);
};

/// The positions that shapes have put aside. One push too many is ignored, as is one pop too many.
class ShapeStack {
public:
    void push(Point2d position) {
        if (count_ < positions_.size())
            positions_[count_++] = position;
    }

    void pop(Point2d& position) {
        if (count_ > 0)
            position = positions_[--count_];
    }

private:
    std::array<Point2d, 5> positions_;
    std::size_t count_ = 0;
};

/// The lines of a text in a pass that only measures, gathered in shape units.
struct LineBox {
    TextBox box;
    std::size_t lines = 0;
    bool finite = true;
};

struct TextStrokeState {
    /// Draws in `line`, whose coordinates are shape units.
    static TextStrokeState forDrawing(const LineContext& line, const TextFonts& fonts,
                                      bool vertical);

    /// Widens `box`, to which `boxMatrix` leads from shape units.
    static TextStrokeState forMeasuring(const DrawingRecord& drawing, const TextFonts& fonts,
                                        bool vertical, const Matrix4& boxMatrix);

    bool drawFlag() const { return line != nullptr; }
    CodePage codePage() const { return drawing->header.dwgcodepage; }

    const DrawingRecord* drawing = nullptr;
    TextFonts fonts;
    bool vertical = false;
    StrokeHooks hooks;

    const LineContext* line = nullptr;
    Matrix4 boxMatrix;
    TextBox box;
    bool measureAdvance = false;  ///< The box takes in the room around the glyphs as well.
    LineBox lineBox;              ///< In place of the line drawer, when `gatherLines` chose so.

    Point2d pen;
    Point2d scale{1, 1};
    ShapeStack shapeStack;
    std::uint64_t workSpent = 0;  ///< On the glyphs that it has stroked.

    /// What each glyph's replay gathers and puts aside for a while: made once for the whole text
    /// rather than for each glyph.
    std::array<Point2d, MAX_RUN_POINTS> runPoints;
    std::array<Point2d, MAX_NESTED_PARTS> partOrigins;
};

inline void strokeLine(TextStrokeState& state, Point2d from, Point2d to) {
    state.hooks.strokeLinesHook(state, std::array{from, to});
}

inline void extendTextBox(Point2d a, Point2d b, TextBox& box, const Matrix4& matrix) {
    box.include(transformPoint(withZ(a, 0), matrix).xy());
    box.include(transformPoint(withZ(b, 0), matrix).xy());
}

/// Whether the lines of a text in `line` may be gathered into a box whose corners then count for
/// the extents, in place of sending each to the line drawer: in a pass that only measures, for a
/// shape font, and where that gives the very extents that each line would have given.
bool gatherLines(const LineContext& line, const TextFonts& fonts);

/// A state whose lines go into its `lineBox`; arcs and filled glyphs are drawn as ever.
TextStrokeState forGatheringLines(const LineContext& line, const TextFonts& fonts, bool vertical);

/// Counts the gathered lines as the line drawer would have counted them, and their box for the
/// extents. False, with nothing counted, when a line or a corner lies beyond the finite numbers:
/// each line must then be measured on its own.
bool measureGatheredLines(const TextStrokeState& state);

/// Strokes a text by `stroke`, into `line`.
template <typename Stroke>
void strokeGlyphs(const LineContext& line, const TextFonts& fonts, bool vertical, Stroke&& stroke) {
    if (gatherLines(line, fonts)) {
        auto state = forGatheringLines(line, fonts, vertical);
        stroke(state);
        if (measureGatheredLines(state))
            return;
    }
    auto state = TextStrokeState::forDrawing(line, fonts, vertical);
    stroke(state);
}

/// How far glyphs that are slanted by `oblique` lean per unit of their height. Drawing programs
/// keep the slant within 85° either way, and so does this: a steeper one would lay a text along its
/// baseline, and a right angle would stretch it without end.
double obliqueSlope(double oblique);

/// How the shape units of a string lie in the plane that it is written in.
struct GlyphPlacement {
    Point3d origin;
    Point2d scale{1, 1};
    double oblique = 0;
    double rotation = 0;

    Matrix4 matrix() const;
};

/// The context that glyphs are drawn in while it lasts: no linetype, filled from any side, and with
/// arcs cut as finely as their size calls for.
class GlyphLineContext : public LocalLineContext {
public:
    GlyphLineContext(const LineContext& plane, const GlyphPlacement& placement);

private:
    ScopedValue<double> curveScale_;
};

}  // namespace vexal
