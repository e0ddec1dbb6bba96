#include "entities/text/text.h"

#include "engine/line_drawer.h"
#include "engine/tracer.h"
#include "entities/text/font_manager.h"
#include "entities/text/text_chars.h"
#include "entities/text/text_strokes.h"
#include "math/angles.h"

namespace vexal {
namespace {

/// A Type 1 font is never loaded, and its capitals fill about half of the height that it is given.
constexpr double TYPE1_HEIGHT_FACTOR = 0.5;

bool namesType1Font(std::string_view fontFile) {
    return fontFile.find(".pfb") != fontFile.npos || fontFile.find(".PFB") != fontFile.npos;
}

const TextStyleRecord* styleOf(const DrawingRecord& drawing, const TextBody& body) {
    return body.style ? getTextStyleByHandle(drawing, body.style)
                      : findTextStyleByName(drawing, "Standard");
}

double heightIn(const TextStyleRecord& style, double height) {
    return namesType1Font(style.fontFile) ? height * TYPE1_HEIGHT_FACTOR : height;
}

/// What the glyphs of a text in that style are drawn with.
TextParams glyphParams(const TextStyleRecord& style, TextParams params) {
    params.height = heightIn(style, params.height);
    params.generation.set(style.generation);
    return params;
}

/// What stands for a text that is not spelt out.
struct TextOutline {
    Point3d start, along, up;
};

TextOutline outlineOf(const Point3d& insertion, std::size_t charCount, const TextParams& params,
                      bool vertical) {
    const double width = params.horizontal == HorizontalJustification::Fit
                             ? pointDistance(insertion.xy(), params.alignmentPoint)
                             : static_cast<double>(charCount) * params.height * params.widthFactor;
    const Point2d direction = polar(params.rotation + (vertical ? 3 * HALF_PI : 0));
    return {insertion, withZ(direction * width * mirrorSign(params, TextGeneration::Backward), 0),
            withZ(perpendicular(direction) * params.height *
                      mirrorSign(params, TextGeneration::UpsideDown),
                  0)};
}

void drawOutline(const LineContext& line, const TextOutline& outline, bool baselineOnly) {
    const Point3d start = outline.start, end = start + outline.along;
    drawLine(line, start, end);
    if (baselineOnly)
        return;
    drawLine(line, start, start + outline.up);
    drawLine(line, start + outline.up, end + outline.up);
    drawLine(line, end + outline.up, end);
}

void drawGlyphs(const LineContext& plane, const Point3d& insertion, std::string_view text,
                const TextStyleRecord& style, const TextParams& params) {
    const TextFonts fonts = loadStyleFonts(plane.drawing(), style);
    GlyphPlacement placement = glyphPlacement(glyphParams(style, params), fonts);
    placement.origin = insertion;
    placement.rotation = params.rotation;

    const GlyphLineContext line(plane, placement);
    strokeGlyphs(line, fonts, style.flags.has(TextStyleFlag::Vertical),
                 [&](TextStrokeState& state) { strokeTextString(state, text); });
}

/// The room before the first stroke of a centred text is taken to follow its last as well.
double justifiedWidth(const TextBox& box, HorizontalJustification horizontal) {
    const bool hasMargin = horizontal == HorizontalJustification::Centre && box.min.x > 0;
    return hasMargin ? box.max.x + box.min.x : box.width();
}

/// From the start of the text to its alignment point, before it is turned.
Point2d alignmentOffset(const TextMeasure& measure, const TextParams& params) {
    const TextBox& box = measure.box;
    const double width = justifiedWidth(box, params.horizontal);
    if (params.horizontal == HorizontalJustification::Middle)
        return {width / 2, box.centre().y};

    Point2d offset;
    if (params.horizontal == HorizontalJustification::Centre)
        offset.x = width / 2;
    else if (params.horizontal == HorizontalJustification::Right)
        offset.x = width;
    if (params.vertical == VerticalJustification::Bottom)
        offset.y = measure.descender;
    else if (params.vertical == VerticalJustification::Middle)
        offset.y = box.max.y / 2;
    else if (params.vertical == VerticalJustification::Top)
        offset.y = box.max.y;
    return offset;
}

/// A mirrored text is justified first, and then mirrored about its alignment point.
TextParams unmirrored(TextParams params) {
    params.generation = {};
    return params;
}

/// Where a text starts that has this measure when it is not mirrored.
Point2d justifiedStart(const TextMeasure& measure, const TextParams& params) {
    if (measure.box.isEmpty())
        return params.alignmentPoint;
    const Point2d offset = alignmentOffset(measure, params);
    const Point2d mirrored{offset.x * mirrorSign(params, TextGeneration::Backward),
                           offset.y * mirrorSign(params, TextGeneration::UpsideDown)};
    return params.alignmentPoint - rotate(mirrored, polar(params.rotation));
}

/// Such a text runs from its insertion point to its alignment point.
bool isStretched(const TextParams& params) {
    return params.horizontal == HorizontalJustification::Aligned ||
           params.horizontal == HorizontalJustification::Fit;
}

/// How far a text reaches from its first glyph to its last: along its baseline, or down its column.
double runLength(const TextBox& box, bool vertical) {
    return vertical ? box.height() : box.width();
}

void stretch(TextParams& params, const Point3d& insertion, const TextMeasure& measure,
             bool vertical) {
    const double length = runLength(measure.box, vertical);
    if (length <= 0)
        return;
    const double factor = pointDistance(insertion.xy(), params.alignmentPoint) / length;
    if (params.horizontal == HorizontalJustification::Aligned) {
        params.height *= factor;
    } else if (vertical) {
        // A fitted column grows only down its length: its glyphs keep their width.
        params.height *= factor;
        params.widthFactor /= factor;
    } else {
        params.widthFactor *= factor;
    }
}

/// The way that the glyphs follow each other from the first point. Mirroring in x reverses a line
/// of them, but only turns each glyph of a column; mirroring in y reverses the column.
Point2d runDirection(const TextParams& params, bool vertical) {
    const Point2d baseline = polar(params.rotation);
    if (vertical)
        return perpendicular(baseline) * -mirrorSign(params, TextGeneration::UpsideDown);
    return baseline * mirrorSign(params, TextGeneration::Backward);
}

/// Its writer stored the second point, and left its turn to the reader.
bool isTurnedAway(const Point3d& insertion, const TextParams& params, bool vertical) {
    constexpr double ROUNDED_ANGLE = 0.01;
    const Point2d span = params.alignmentPoint - insertion.xy();
    const Point2d run = runDirection(params, vertical);
    return std::abs(cross(run, span)) > ROUNDED_ANGLE * length(span) || dot(run, span) < 0;
}

/// The rotation that runs the text towards its second point.
double turnedRotation(const Point3d& insertion, const TextParams& params, bool vertical) {
    const double towards = directionAngle(insertion.xy(), params.alignmentPoint);
    if (vertical)
        return towards + HALF_PI * mirrorSign(params, TextGeneration::UpsideDown);
    return params.generation.has(TextGeneration::Backward) ? towards + PI : towards;
}

bool isVertical(const TextStyleRecord& style) {
    return style.flags.has(TextStyleFlag::Vertical);
}

/// Whether the text is placed here as it is drawn. An aligned or fitted text always is, to span
/// its two points in the fonts that draw it: many writers store the points and not the size that
/// fills them. A justified one is placed by its alignment point, of which its first point is only
/// derived: scripts often write the one and leave the other at a default. Not so a justified
/// column, which each program lays out in its own way: where the writer's program worked out its
/// first point, that point is the one record of where the column stood.
bool isPlacedWhenDrawn(const TextBody& body, const TextStyleRecord& style) {
    const TextParams& params = body.params;
    const bool hasSpan = params.alignmentPoint != body.insertion.xy();
    if (isStretched(params))
        return hasSpan;
    return params.isJustified() && !(isVertical(style) && hasSpan);
}

/// `text` is the string of the body that is drawn.
TextPlacement placedAsDrawn(DrawingRecord& drawing, const TextBody& body,
                            const TextStyleRecord& style, std::string_view text) {
    const TextPlacement stored{body.insertion, body.params};
    if (!isPlacedWhenDrawn(body, style))
        return stored;
    const TextParams drawn = glyphParams(style, body.params);
    const bool vertical = isVertical(style);
    const TextMeasure measure =
        measureText(drawing, text, unmirrored(drawn), vertical, loadStyleFonts(drawing, style));

    TextPlacement placed = stored;
    if (isStretched(drawn)) {
        stretch(placed.params, body.insertion, measure, vertical);
        if (isTurnedAway(body.insertion, drawn, vertical))
            placed.params.rotation = turnedRotation(body.insertion, drawn, vertical);
    } else {
        placed.insertion = withZ(justifiedStart(measure, drawn), body.insertion.z);
    }
    const bool isSound =
        isFinite(placed.insertion) &&
        std::isfinite(placed.params.height + placed.params.widthFactor + placed.params.rotation);
    return isSound ? placed : stored;
}

}  // namespace

bool drawText(const EntityContext& entity, const TextBody& body, std::string_view text) {
    DrawingRecord& drawing = entity.drawing();
    const TextStyleRecord* style = styleOf(drawing, body);
    if (!style)
        return true;
    return catchAllocationFailure(Error::AllocTextMatrices, [&] {
        auto [insertion, params] = placedAsDrawn(drawing, body, *style, text);
        if (drawingState().recomputeTextPlacement && entity.header.kind != EntityKind::Attdef &&
            !isPlacedWhenDrawn(body, *style))
            placeJustifiedText(drawing, text, insertion, params, style->fontFile,
                               style->bigFontFile);
        return drawText(entity.inOcs(), insertion, text, *style, params,
                        entity.context().pixelTolerance);
    });
}

bool drawText(const LineContext& plane, const Point3d& insertion, std::string_view text,
              const TextStyleRecord& style, TextParams params, double minimumHeight) {
    if (isBlankText(text))
        return true;
    if (Tracer* tracer = plane.context->tracer) {
        tracer->text(plane, insertion, text, style, params);
        return true;
    }
    const DrawingHeader& header = plane.drawing().header;
    const bool tooSmall = std::abs(params.height) < minimumHeight;
    return catchAllocationFailure(Error::AllocTextMatrices, [&] {
        if (!tooSmall && header.qtextmode == 0)
            return drawGlyphs(plane, insertion, text, style, params);
        params.height = heightIn(style, params.height);
        const TextOutline outline = outlineOf(insertion, countTextChars(text, header.dwgcodepage),
                                              params, style.flags.has(TextStyleFlag::Vertical));
        drawOutline(plane.continuous(), outline, tooSmall);
    });
}

bool placeJustifiedText(DrawingRecord& drawing, std::string_view text, Point3d& insertion,
                        TextParams& params, std::string_view fontFile,
                        std::string_view bigFontFile) {
    if (!params.isJustified())
        return true;
    const auto measure =
        measureText(drawing, text, unmirrored(params), false, FontNames{fontFile, bigFontFile});
    if (!measure)
        return false;

    if (isStretched(params))
        stretch(params, insertion, *measure, false);
    else
        insertion = withZ(justifiedStart(*measure, params), insertion.z);
    return true;
}

TextPlacement textPlacement(DrawingRecord& drawing, EntityKind kind, const TextBody& body) {
    const TextStyleRecord* style = styleOf(drawing, body);
    if (!style)
        return {body.insertion, body.params};
    return placedAsDrawn(drawing, body, *style, kind == EntityKind::Attdef ? body.tag : body.text);
}

}  // namespace vexal
