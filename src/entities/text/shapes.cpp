/*
 * Draws single shapes and the shapes or texts within linetypes, and lists the shapes of a font
 * file. Each drawing path looks up a text style, loads the font it names and works out a placement
 * that carries shape units into the plane of the entity or line. A glyph context built from that
 * placement then takes the strokes. A missing style is passed over for a shape entity but reported
 * as false for a linetype element.
 */
#include "entities/text/shapes.h"

#include "entities/text/builtin_fonts.h"
#include "entities/text/font_file.h"
#include "entities/text/font_manager.h"
#include "entities/text/shape_interpreter.h"
#include "entities/text/text_strokes.h"

namespace vexal {
namespace {

/// A letter of SIMPLEX is no stand-in for a symbol, so a shape whose file is missing is not drawn.
bool strokeShape(const LineContext& plane, const GlyphPlacement& placement, const FontRecord* font,
                 std::int16_t number) {
    // A missing font counts as done, while a loaded font without a glyph for the number gives
    // false.
    if (!font)
        return true;
    // The state keeps a pointer to this context, which must therefore outlive the stroking.
    const GlyphLineContext line(plane, placement);
    auto state = TextStrokeState::forDrawing(line, {font}, false);
    return strokeCharacter(state, {static_cast<std::uint8_t>(number)}, {});
}

const TextStyleRecord* findElementStyle(const LineContext& line, Handle handle) {
    const TextStyleRecord* style = getTextStyleByHandle(line.drawing(), handle);
    // The drawing at hand comes first; only inside a nested context is the linetype's own drawing
    // asked as well.
    if (!style && !line.context->isRoot() && line.linetype.owner)
        return getTextStyleByHandle(*line.linetype.owner, handle);
    return style;
}

GlyphPlacement placementOf(const LinetypeElement& element) {
    const LinetypeDash& dash = element.dash;
    // The offset is measured along the line, even when the rotation is absolute: (2, 0) at scale 3
    // on a line at 90° becomes (0, 6).
    const Point2d offset = rotate(dash.offset * element.scale, polar(element.angle));
    const double size = dash.scale * element.scale;
    // A dash rotation of 30° on a line at 90° gives 120°, or 30° when it is absolute.
    const bool turnsWithLine = !dash.flags.has(DashFlag::AbsoluteRotation);
    return {.origin = element.position + withZ(offset, 0),
            .scale = {size, size},
            .rotation = dash.rotation + (turnsWithLine ? element.angle : 0)};
}

bool strokeElement(const LineContext& plane, const LinetypeElement& element,
                   const TextStyleRecord& style) {
    const LinetypeDash& dash = element.dash;
    const FontRecord* font =
        loadFont(plane.drawing(), style.fontFile, MAIN_FONTS, nullptr, faceOf(style));
    GlyphPlacement placement = placementOf(element);
    if (!dash.flags.has(DashFlag::Text))
        return strokeShape(plane, placement, font, dash.shapeNumber);

    // Unlike a shape, a text falls back on the built-in font. Its size is a text height, hence the
    // division: size 3 with a cell height of 6 makes each shape unit 0.5.
    const TextFonts fonts{font ? font : &builtinSimplexFont()};
    placement.scale = placement.scale / fonts.cellHeight();
    placement.scale.x *= style.widthFactor;
    const GlyphLineContext line(plane, placement);
    auto state = TextStrokeState::forDrawing(line, fonts, false);
    return strokeTextString(state, dash.text);
}

}  // namespace

bool drawShape(const EntityContext& entity, const ShapeBody& shape) {
    const TextStyleRecord* style = getTextStyleByHandle(entity.drawing(), shape.style);
    if (!style)
        return true;
    // Shapes are not divided by a cell height: size 2 with a width factor of 1.5 makes one shape
    // unit 3 wide and 2 high.
    const GlyphPlacement placement{.origin = shape.insertion,
                                   .scale = {shape.size * shape.widthFactor, shape.size},
                                   .oblique = shape.oblique,
                                   .rotation = shape.rotation};
    return catchAllocationFailure(Error::AllocShapeMatrices, [&] {
        const FontRecord* font = loadFont(entity.drawing(), style->fontFile, MAIN_FONTS, nullptr);
        strokeShape(entity.inOcs(), placement, font, shape.number);
    });
}

bool drawLinetypeElement(const LineContext& line, const LinetypeElement& element) {
    const TextStyleRecord* style = findElementStyle(line, element.dash.style);
    // The test of `style` comes first, as the lambda dereferences it.
    return style && catchAllocationFailure(Error::AllocLinetypeElementMatrices,
                                           [&] { return strokeElement(line, element, *style); });
}

// Entries numbered 0 are left out, and the names are copied, so the list does not depend on the
// font's memory.
std::vector<ShapeName> listShapes(DrawingRecord& drawing, const TextStyleRecord& style) {
    std::vector<ShapeName> shapes;
    if (const FontRecord* font = loadFont(drawing, style.fontFile, SHAPE_FONTS, nullptr))
        for (const ShapeIndexEntry& entry : font->shapeIndex)
            if (entry.number != 0)
                shapes.push_back({static_cast<std::int16_t>(entry.number),
                                  std::string(shapeName(*font, entry))});
    return shapes;
}

}  // namespace vexal
