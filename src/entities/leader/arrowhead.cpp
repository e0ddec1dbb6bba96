/*
 * Places arrowheads and draws them in two steps. Placing finds where the line has to start and
 * fills in either an outline, scaled from a shape of size 1, or a block with its matrix; drawing
 * then works from that result. An arrowhead that doesn't fit on its line comes back with neither,
 * and drawing it leaves no mark.
 */
#include "entities/leader/arrowhead.h"

#include "engine/curves.h"
#include "engine/fills.h"
#include "engine/pen.h"
#include "entities/placement.h"

namespace vexal {
namespace {

constexpr std::string_view NO_ARROW = "_NONE";

/// An arrowhead takes no more than half of its line.
bool fitsOnLine(const ArrowSeat& seat) {
    // Size 3 needs a line of at least 6. With a size above 0, a line of no length never fits, so
    // the code behind this check has a direction to work with.
    return pointDistance(seat.tip, seat.lineEnd) >= 2 * seat.size;
}

/// Blocks that mark the tip without covering the line.
bool letsLineReachTip(std::string_view blockName) {
    constexpr std::string_view MARKS[]{NO_ARROW, "_OBLIQUE", "_ARCHTICK", "_DOTSMALL", "_INTEGRAL"};
    return std::ranges::any_of(
        MARKS, [&](std::string_view mark) { return equalNamesNoCase(mark, blockName); });
}

/// Of an arrowhead of size 1 with its tip at the origin and its line along the x axis.
struct UnitShape {
    Contour outline;
    // How far behind the tip the line starts when it is pulled back.
    double length = 0;
    // False for open shapes, whose line runs on to the tip unless the seat demands otherwise.
    bool coversLine = true;
};

Contour unitDot(int chords) {
    Contour circle;
    forEachArcPoint(PlanarArc::circular({}, 0.5, HALF_PI, -TWO_PI), chords,
                    [&](Point2d point) { circle.push_back(point); });
    return circle;
}

/// `dotChords` is for a dot of the size that the arrowhead has.
UnitShape unitShapeOf(ArrowheadKind kind, int dotChords) {
    constexpr double BARB = 1.0 / 6;
    constexpr double WIDE_BARB = 2.777777 / 6;
    constexpr double WIDE_LENGTH = 2 * WIDE_BARB;
    switch (kind) {
    case ARROW_DEFAULT:
    case ARROW_CLOSED:
        return {{{0, 0}, {1, BARB}, {1, -BARB}, {0, 0}}, 1};
    case ARROW_OPEN:
        return {{{1, BARB}, {0, 0}, {1, -BARB}}, 1, false};
    case ARROW_OPEN90:
        return {{{WIDE_LENGTH, WIDE_BARB}, {0, 0}, {WIDE_LENGTH, -WIDE_BARB}}, WIDE_LENGTH, false};
    case ARROW_DOT:
    case ARROW_ORIGIN:
        return {unitDot(dotChords), 0.5};
    case ARROW_OBLIQUE:
        return {{{0.5, 0.5}, {-0.5, -0.5}}};
    default:
        return {};
    }
}

}  // namespace

ArrowheadKind arrowheadKindFromName(std::string_view name) {
    constexpr std::pair<std::string_view, ArrowheadKind> KINDS[]{
        {"", ARROW_DEFAULT},   {NO_ARROW, ARROW_NONE},     {"_CLOSED", ARROW_CLOSED},
        {"_DOT", ARROW_DOT},   {"_ORIGIN", ARROW_ORIGIN},  {"_OPEN90", ARROW_OPEN90},
        {"_OPEN", ARROW_OPEN}, {"_OBLIQUE", ARROW_OBLIQUE}};
    // Whole names are compared, so "_OPEN" doesn't catch "_OPEN90", and a name that isn't listed
    // counts as a block.
    for (const auto& [known, kind] : KINDS)
        if (equalNamesNoCase(known, name))
            return kind;
    return ARROW_BLOCK;
}

Arrowhead builtinArrowhead(const DrawContext& context, ArrowheadKind kind, const ArrowSeat& seat,
                           const Point3d& normal) {
    Arrowhead arrowhead{.tip = seat.tip, .lineStart = seat.tip};
    if (!fitsOnLine(seat))
        return arrowhead;

    const Point3d along = normalizeVector(seat.lineEnd - seat.tip);
    const Point3d across = unitCrossProduct(normal, along);
    // The dot has radius 0.5 at size 1, hence half the size here.
    const int dotChords = arcSegmentCount(context, TWO_PI, seat.size / 2, getCurveResolution());
    const UnitShape shape = unitShapeOf(kind, dotChords);
    // With the tip at (10, 0), a line along +x, normal +z and size 3, the corner (1, 1/6) lands at
    // (13, 0.5), and a closed arrowhead moves the start of the line to (13, 0).
    for (const Point2d point : shape.outline)
        arrowhead.outline.push_back(seat.tip + (along * point.x + across * point.y) * seat.size);
    arrowhead.filled = kind == ARROW_DEFAULT || kind == ARROW_DOT;
    if (shape.coversLine || seat.alwaysPullBack)
        arrowhead.lineStart += along * (shape.length * seat.size);
    return arrowhead;
}

Arrowhead placeArrowhead(const DrawingRecord& drawing, const EntityHeader& leader, Handle block,
                         const ArrowSeat& seat) {
    const BlockHeader* found = getBlockByHandle(drawing, block);
    if (!found || found->name.empty())
        return builtinArrowhead(*drawing.drawContext, ARROW_DEFAULT, seat,
                                leader.hasExtrusion() ? leader.extrusion : Z_AXIS);

    Arrowhead arrowhead{.tip = seat.tip, .lineStart = seat.tip};
    double pullBack = 0;
    // This pull-back counts only with `alwaysPullBack`, as the name is one of those that let the
    // line reach the tip.
    if (found->name == NO_ARROW) {
        pullBack = seat.size / 2;
    } else if (fitsOnLine(seat)) {
        pullBack = seat.size;
        arrowhead.block = found;
        arrowhead.placement =
            buildPlacementMatrix(leader, seat.tip, seat.tip - seat.lineEnd, seat.size);
    }
    if (seat.alwaysPullBack || !letsLineReachTip(found->name))
        arrowhead.lineStart = movePointToward(seat.tip, seat.lineEnd, pullBack);
    return arrowhead;
}

void drawBuiltinArrow(const LineContext& line, const Arrowhead& arrowhead) {
    // A copy, so that the fill policy applies to the faces and not to the lines.
    LineContext face = line;
    face.fill = FillPolicy::InAnyView;
    for (std::size_t i = 1; i < arrowhead.outline.size(); ++i) {
        const Point3d &from = arrowhead.outline[i - 1], &to = arrowhead.outline[i];
        drawLine(line, from, to, {.fitLength = RUN_ON});
        // The faces fan out from the tip, and a segment that touches it would add no area. A
        // filled triangle thus gets one face, while a dot, whose tip is its centre, gets one for
        // each chord. `to` is repeated to make four corners.
        if (arrowhead.filled && from != arrowhead.tip && to != arrowhead.tip)
            drawSolidFace(face, {arrowhead.tip, from, to, to});
    }
}

void drawArrowhead(const EntityContext& leader, const Arrowhead& arrowhead, Color color) {
    if (!arrowhead.block)
        return drawBuiltinArrow(leader.line, arrowhead);
    if (const auto drawBlock = drawingState().layers.drawArrowBlock)
        drawBlock(leader, *arrowhead.block, arrowhead.placement * leader.line.matrices->toWorld(),
                  color);
    // Drawing the block may have changed the colour, so it is set again for what follows.
    setMappedColor(leader.context(), color);
}

}  // namespace vexal
