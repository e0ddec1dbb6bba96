/*
 * Turns a leader into geometry and then draws it. The dimension style is resolved first, with the
 * entity's overrides applied in order; the layout then builds the path, places the arrowhead on
 * its first segment and pulls the path back behind it. Drawing sends the arrowhead before the
 * path, because the path relies on the colour that the arrowhead leaves current. The helpers that
 * reshape the path need at least one vertex, or two for a spline, which the layout checks
 * beforehand.
 */
#include "entities/leader/leader.h"

#include "engine/line_drawer.h"
#include "engine/pen.h"
#include "entities/leader/dim_overrides.h"
#include "entities/spline.h"

namespace vexal {
namespace {

/// A style on its way through the overrides. The second arrow counts only with separate arrows,
/// which any later override may turn on or off.
struct StyleOverrider {
    const DrawingRecord& drawing;
    LeaderStyle style;
    std::int16_t separateArrows = 0;
    std::optional<Handle> secondArrow;
    ArrowheadKind secondArrowKind = ARROW_DEFAULT;

    // Overrides arrive in the order of the data, so a later one replaces an earlier one. A value
    // of the wrong type leaves what the style had.
    void apply(const DimOverride& change) {
        switch (change.code) {
        case DimCode::Scale:
            change.assignTo(style.scale);
            break;
        case DimCode::ArrowSize:
            change.assignTo(style.arrowSize);
            break;
        case DimCode::Gap:
            change.assignTo(style.gap);
            break;
        case DimCode::TextPosition:
            change.assignTo(style.textPosition);
            break;
        case DimCode::LineColor:
            change.assignTo(style.lineColor);
            break;
        case DimCode::SeparateArrows:
            change.assignTo(separateArrows);
            break;
        case DimCode::LeaderArrow:
        case DimCode::Arrow:
            change.assignTo(style.arrowBlock);
            break;
        case DimCode::FirstArrow:
        case DimCode::SecondArrow:
            if (Handle block; change.assignTo(block))
                secondArrow = block;
            break;
        default:
            if (change.value.code == XDATA_TEXT)
                applyName(change.code, change.value.text());
        }
    }

    // Serves overrides that give a block by name instead of by handle. For the second arrow the
    // kind is kept beside the handle, since the name is known only here.
    void applyName(DimCode code, std::string_view name) {
        if (code == DimCode::ArrowName) {
            style.arrowBlock = findBlockHandleByName(drawing, name);
        } else if (code == DimCode::SecondArrowName) {
            secondArrow = findBlockHandleByName(drawing, name);
            secondArrowKind = arrowheadKindFromName(name);
        }
    }

    // Call this after the last override: the flag for separate arrows may come after the arrow
    // that depends on it.
    LeaderStyle result() {
        if (secondArrow && separateArrows != 0) {
            style.arrowBlock = *secondArrow;
            style.secondArrowKind = secondArrowKind;
        }
        return style;
    }
};

// Separate arrows take precedence over the version. Otherwise files before AC1015 use the general
// arrow block, and later ones the block meant for leaders.
Handle leaderArrowOf(const DimVariables& variables, FileVersion version) {
    if (variables.dimsah != 0)
        return variables.dimblk1;
    return version < FileVersion::AC1015 ? variables.dimblk : variables.dimldrblk;
}

/// The scale at which a leader in model space has its nominal size on the sheet.
double scaleOfViewport(const LineContext& line) {
    const std::vector<ViewportRecord>& viewports = line.context->viewports;
    if (!isSeenThroughViewports(line) || viewports.size() < 2)
        return 1;
    // With device scales of 2 for the first viewport and 8 for the second, the result is 0.25. A
    // second scale of 0 gives infinity or NaN, which the next line turns into 1.
    const double scale = viewports[0].deviceScale / viewports[1].deviceScale;
    return std::isfinite(scale) ? scale : 1;
}

void addHookAndUnderline(std::vector<Point3d>& path, const LeaderBody& leader, double hookLength,
                         double underlineLength) {
    // This is a copy, because the insertions below may move the vector's storage.
    const Point3d last = path.back();
    // With a horizontal direction of (1, 0, 0) and the flag set, the text lies towards -x. A last
    // vertex at (5, 2) and a hook of 0.18 then put the hook point at (5.18, 2), and an underline
    // of 1 ends at (4, 2).
    const Point3d towardsText = leader.horizontalDirection * (leader.hookAlongHorizontal ? -1 : 1);
    if (leader.hasHookLine && path.size() > 1)
        path.insert(path.end() - 1, last - towardsText * hookLength);
    if (underlineLength != 0 && leader.annotationType == LeaderAnnotation::Text)
        path.push_back(last + towardsText * underlineLength);
}

/// Bends a spline that would meet its text steeply towards the horizontal.
void flattenEnd(std::vector<Point3d>& path, double arrowSize) {
    constexpr double STEEP = 0.75;
    const Point3d last = path.back();
    // Needs two points in the path; the caller comes here only with three or more.
    const Point3d step = last - path[path.size() - 2];
    // A step without any x is left alone, which also keeps the division defined. For a step of (1,
    // 2) the ratio is 2, so with an arrow size of 0.18 a fit point goes in at (0.18, 0.09) before
    // the last one.
    if (step.x != 0 && std::abs(step.y / step.x) > STEEP)
        path.insert(path.end() - 1, last - Point3d{step.x > 0 ? arrowSize : -arrowSize,
                                                   (step.y > 0 ? arrowSize : -arrowSize) / 2, 0});
}

// The sign of the gap is the request and its size is the distance: -0.09 asks for a frame at 0.09,
// without the style's scale.
FrameRequest frameRequestOf(const LeaderBody& leader, const LeaderStyle& style) {
    if (style.gap < 0 && leader.annotationType == LeaderAnnotation::Text)
        return {leader.annotation, -style.gap};
    return {};
}

bool drawPath(const LineContext& line, const LeaderShape& shape) {
    if (shape.isSpline)
        return drawSpline(line, {.fitPoints = shape.path}, getCurveResolution());
    // A path of a single point draws nothing and still counts as success.
    for (std::size_t i = 1; i < shape.path.size(); ++i)
        drawLine(line, shape.path[i - 1], shape.path[i], {.fitLength = RUN_ON});
    return true;
}

}  // namespace

std::optional<LeaderStyle> resolveLeaderStyle(const DrawingRecord& drawing,
                                              const EntityHeader& header, Handle dimStyle) {
    const DimStyleRecord* variables = getDimStyleByHandle(drawing, dimStyle);
    // Without a style the overrides are not read either, and the caller chooses the defaults.
    if (!variables)
        return std::nullopt;
    StyleOverrider overrider{.drawing = drawing,
                             .style = {.scale = variables->dimscale,
                                       .arrowSize = variables->dimasz,
                                       .gap = variables->dimgap,
                                       .textPosition = variables->dimtad,
                                       .arrowBlock = leaderArrowOf(*variables, drawing.version),
                                       .lineColor = variables->dimclrd},
                             .separateArrows = variables->dimsah};
    for (const DimOverride& change : readDimOverrides(drawing, header))
        overrider.apply(change);
    return overrider.result();
}

LeaderShape layoutLeader(const DrawingRecord& drawing, const EntityHeader& header,
                         const LeaderBody& leader, const LeaderStyle& style) {
    // Three points are enough for the curve to bend through the middle one.
    constexpr std::size_t MIN_SPLINE_VERTICES = 3;
    // The steps below read the first and last points of the path, so it must not be empty.
    if (leader.vertices.empty())
        return {};
    const double arrowSize = style.arrowSize * style.scale;
    const bool underlined = style.textPosition != 0 && leader.textWidth != 0;

    LeaderShape shape{.path = leader.vertices,
                      .isSpline = leader.pathType == LeaderPath::Spline &&
                                  leader.vertices.size() >= MIN_SPLINE_VERTICES};
    if (shape.isSpline)
        flattenEnd(shape.path, arrowSize);
    else
        addHookAndUnderline(shape.path, leader, arrowSize,
                            underlined ? style.gap * style.scale + leader.textWidth : 0);

    // The count is that of the leader's own vertices, as an underline can give a single vertex a
    // second point. The path is already reshaped here, so the arrowhead points along the first
    // segment that is really drawn.
    if (leader.hasArrowhead && leader.vertices.size() > 1) {
        shape.arrowhead = placeArrowhead(drawing, header, style.arrowBlock,
                                         {shape.path[0], shape.path[1], arrowSize, shape.isSpline});
        // Moved only now, since the arrowhead needed the original first point as its tip.
        shape.path[0] = shape.arrowhead.lineStart;
    }
    return shape;
}

bool drawLeader(const EntityContext& entity, const LeaderBody& leader) {
    return catchAllocationFailure(Error::LeaderMemory, [&] {
        LeaderStyle style = resolveLeaderStyle(entity.drawing(), entity.header, leader.dimStyle)
                                .value_or(LeaderStyle{});
        // Must come before the layout, where a scale of 0 would shrink the arrowhead and the hook
        // to nothing.
        if (style.scale == 0)
            style.scale = scaleOfViewport(entity.line);
        const Color color = resolveDimColor(entity, style.lineColor);
        setMappedColor(entity.context(), color);

        const LeaderShape shape = layoutLeader(entity.drawing(), entity.header, leader, style);
        drawArrowhead(entity, shape.arrowhead, color);
        // Set for each leader, so that one without a frame clears the request of an earlier one.
        entity.context().frameRequest = frameRequestOf(leader, style);
        return drawPath(entity.line, shape);
    });
}

}  // namespace vexal
