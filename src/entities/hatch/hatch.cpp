#include "entities/hatch/hatch.h"

#include "engine/fills.h"
#include "engine/line_drawer.h"
#include "engine/scoped_value.h"
#include "entities/hatch/pattern_fill.h"
#include "entities/hatch/solid_fill.h"
#include "filelayer/database/kit.h"

namespace vexal {
namespace {

/// Whether it is filled with lines. So is a solid hatch whose last loop is marked as open.
bool isPatternFilled(const HatchBody& hatch) {
    return !hatch.solidFill ||
           (!hatch.loops.empty() && hatch.loops.back().flags.has(HatchLoopFlag::NotClosed));
}

/// What a hatch is drawn with: lines and faces at its elevation, in its own plane.
struct HatchSinks {
    HatchLineSink line;
    HatchFaceSink face;
};

HatchView viewOfPlane(const LineContext& line, std::size_t viewport, double elevation) {
    const Matrix4& toDevice = (*line.matrices)[viewport];
    return {.origin = projectPointToDevice({0, 0, elevation}, toDevice),
            .xStep = transformVector(X_AXIS, toDevice).xy(),
            .yStep = transformVector(Y_AXIS, toDevice).xy(),
            .window = line.context->viewports[viewport].clipRect};
}

Box2d boundsOfLoops(std::span<const SegmentLoop> loops) {
    Box2d bounds;
    for (const SegmentLoop& loop : loops) {
        bounds.include(loop.bounds.min);
        bounds.include(loop.bounds.max);
    }
    return bounds;
}

bool showsWhole(const HatchView& view, const Box2d& plane) {
    return std::ranges::all_of(plane.corners(), [&](Point2d corner) {
        return view.window.contains(view.origin + view.xStep * corner.x + view.yStep * corner.y);
    });
}

/// One end of every segment of the loops, as viewport 0 sees it, into the extents.
void measureSegmentEnds(const LineContext& line, std::span<const SegmentLoop> loops,
                        Point2d HatchSegment::*end, double elevation) {
    std::size_t count = 0;
    for (const SegmentLoop& loop : loops)
        count += loop.segments.size();
    Contour points;
    points.reserve(count);
    for (const SegmentLoop& loop : loops)
        for (const HatchSegment& segment : loop.segments)
            points.push_back(
                projectPointToDevice(withZ(segment.*end, elevation), (*line.matrices)[0]));
    measureExtents(*line.context, 0, points);
}

/// Lines that are not drawn because they are not seen still belong to the extents.
void measureBoundary(const LineContext& line, std::span<const SegmentLoop> loops,
                     double elevation) {
    if (!line.ownClipRegion)
        measureSegmentEnds(line, loops, &HatchSegment::start, elevation);
}

/// The faces of a solid fill lie between the vertices of the loops that bound them, and reach them
/// all, so a pass that only measures the extents learns as much from the vertices alone.
void measureSolidFill(const LineContext& line, std::vector<SegmentLoop> loops, HatchStyle style,
                      double elevation, const FillOutline& outline = {}) {
    // The faces run from the end of one segment to the end of the next, whatever gap lies between.
    if (drawnViewports(line).contains(0))
        measureSegmentEnds(line, filledSolidLoops(std::move(loops), style, outline),
                           &HatchSegment::end, elevation);
}

bool onlyMeasures(const DrawContext& context) {
    return context.root().measuringOnly && !context.tracer;
}

/// Viewports in which every family of a pattern looks the same, and so can be drawn together.
struct LookAlikes {
    std::vector<FamilyLook> looks;  ///< By family; none of them covers the area.
    ViewportSet viewports;
    std::vector<HatchView> views;
    bool isCut = false;  ///< Some view shows only a part of the hatch.
};

struct ViewportLooks {
    std::vector<LookAlikes> lined;
    ViewportSet covered;  ///< Those in which some family covers the whole hatch.
};

/// The pixels of the picture are those of the host, which the display list records in finer units.
double pixelOf(const DrawContext& context) {
    const double hostUnits = context.root().displayListScale;
    return hostUnits > 0 ? 1 / hostUnits : 1;
}

ViewportLooks viewportsByLook(const LineContext& line, std::span<const SegmentLoop> loops,
                              const HatchBody& hatch) {
    const Box2d plane = boundsOfLoops(loops);
    const double pixel = pixelOf(*line.context);
    ViewportLooks found;
    for (const std::size_t viewport : drawnViewports(line)) {
        HatchView view = viewOfPlane(line, viewport, hatch.elevation);
        view.pixel = pixel;
        std::vector<FamilyLook> looks;
        looks.reserve(hatch.patternLines.size());
        for (const HatchPatternLine& family : hatch.patternLines)
            looks.push_back(lookOf(family, view));
        if (std::ranges::find(looks, FamilyLook::Area) != looks.end()) {
            orViewportBits(found.covered, ViewportSet::only(viewport));
            continue;
        }
        auto group = std::ranges::find(found.lined, looks, &LookAlikes::looks);
        if (group == found.lined.end())
            group = found.lined.insert(group, {.looks = std::move(looks)});
        orViewportBits(group->viewports, ViewportSet::only(viewport));
        group->views.push_back(view);
        if (!showsWhole(view, plane)) {
            group->isCut = true;
            if (viewport == 0)
                measureBoundary(line, loops, hatch.elevation);
        }
    }
    return found;
}

/// Of a pixel: what no picture shows of a bend in an outline.
constexpr double FINEST_DETAIL = 0.25;

/// In the plane of the hatch, the least that any of the viewports that it is drawn in now shows.
double finestDetail(const LineContext& line, const HatchBody& hatch) {
    const double pixel = pixelOf(*line.context);
    double finest = std::numeric_limits<double>::infinity();
    for (const std::size_t viewport : drawnViewports(line)) {
        const HatchView view = viewOfPlane(line, viewport, hatch.elevation);
        // No unit of the plane shows longer than this.
        const double stretch = std::hypot(length(view.xStep), length(view.yStep));
        finest = std::min(finest, FINEST_DETAIL * pixel / stretch);
    }
    return std::isfinite(finest) ? finest : 0;
}

/// In each viewport only the lines that it shows are drawn, and only as finely as its picture
/// tells them apart. Where they run together into an area, or are too many to draw, the area that
/// they would cover is filled instead.
void fillWithPattern(const LineContext& line, std::vector<SegmentLoop> loops,
                     const HatchBody& hatch, const HatchSinks& sinks) {
    if (line.context->tracer) {
        fillHatchPattern(loops, hatch.patternLines, hatch.style, sinks.line);
        return;
    }
    DrawContext& context = *line.context;
    auto [lined, filled] = viewportsByLook(line, loops, hatch);
    for (const LookAlikes& group : lined) {
        const ScopedValue onlyThese(context.viewportActive, group.viewports);
        // Windows that show all of the hatch cut nothing, and need not be looked at.
        const PatternSight sight{.views = group.isCut ? std::span(group.views)
                                                      : std::span<const HatchView>(),
                                 .looks = group.looks,
                                 .dense = DenseFamily::Stops};
        if (!fillHatchPattern(loops, hatch.patternLines, hatch.style, sinks.line, sight))
            orViewportBits(filled, group.viewports);
    }
    if (filled.empty())
        return;
    const ScopedValue onlyThese(context.viewportActive, filled);
    const FillOutline outline{.gaps = LoopGaps::Bridged, .detail = finestDetail(line, hatch)};
    if (onlyMeasures(context))
        measureSolidFill(line, std::move(loops), hatch.style, hatch.elevation, outline);
    else
        fillHatchSolid(std::move(loops), hatch.style, sinks.face, outline);
}

}  // namespace

bool drawHatch(const EntityContext& entity, const HatchBody& hatch) {
    return catchAllocationFailure(Error::None, [&] {
        LocalLineContext line = entity.inOcs();
        line.fill = FillPolicy::Always;
        const auto raised = [&](Point2d point) { return withZ(point, hatch.elevation); };
        const HatchSinks sinks{[&](Point2d a, Point2d b) { drawLine(line, raised(a), raised(b)); },
                               [&](const HatchFace& face) {
                                   drawSolidFace(line, {raised(face[0]), raised(face[1]),
                                                        raised(face[2]), raised(face[3])});
                               }};

        std::vector<SegmentLoop> loops =
            flattenHatchLoops(entity.context(), hatch, line.curveResolution);
        if (isPatternFilled(hatch))
            fillWithPattern(line, std::move(loops), hatch, sinks);
        else if (onlyMeasures(*line.context))
            measureSolidFill(line, std::move(loops), hatch.style, hatch.elevation);
        else
            fillHatchSolid(std::move(loops), hatch.style, sinks.face);
    });
}

}  // namespace vexal
