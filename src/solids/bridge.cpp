#include "solids/bridge.h"

#include "engine/line_drawer.h"
#include "engine/scoped_value.h"
#include "geometry/work_limit.h"
#include "solids/wireframe/region_outline.h"

#include <algorithm>

namespace vexal::solids {
namespace {

/// Each text has a limit of its own; this makes them add up in the pass that draws them.
void spendWorkDoneSince(geometry::Work before) {
    constexpr geometry::Work UNITS_PER_STEP = 10;
    spendWork((geometry::workDone - before) / UNITS_PER_STEP);
}

/// Towards the viewer of a viewport, in the coordinates of the line context: the one direction that
/// does not move on the device. Taken from the matrix, it allows for every insert on the way.
Point3d viewDirectionIn(const LineContext& line, std::size_t viewport) {
    const Matrix4& toDevice = (*line.matrices)[viewport];
    const auto gradient = [&](std::size_t column) {
        return normalizeVector(
            Point3d{toDevice[0][column], toDevice[1][column], toDevice[2][column]});
    };
    const Point3d direction = normalizeVector(cross(gradient(0), gradient(1)));
    return dot(direction, gradient(2)) < 0 ? -direction : direction;
}

/// A solid cuts its curves by tolerances of its own model. The drawing's curve resolution asks only
/// for the samples of its splines, and one that leaves the chords to the picture for the usual.
SatDensity densityFor(int curveResolution) {
    return {.samplesPerSpan = curveResolution > 0 ? curveResolution : SatDensity{}.samplesPerSpan};
}

bool isSameDirection(const Point3d& a, const Point3d& b) {
    constexpr double TOLERANCE = 1e-9;
    return length(a - b) < TOLERANCE;
}

/// Viewports that look the same way at a solid, and so see the same silhouettes.
struct ViewGroup {
    Point3d direction;
    ViewportSet viewports;
};

std::vector<ViewGroup> groupViewportsByDirection(const LineContext& line) {
    // A tracer takes the lines whatever the viewports, and sees them as the first one does.
    const ViewportSet viewports =
        line.context->tracer ? ViewportSet::only(0) : drawnViewports(line);
    std::vector<ViewGroup> groups;
    for (const std::size_t viewport : viewports) {
        const Point3d direction = viewDirectionIn(line, viewport);
        const auto same = std::ranges::find_if(groups, [&](const ViewGroup& group) {
            return isSameDirection(group.direction, direction);
        });
        if (same == groups.end())
            groups.push_back({direction, ViewportSet::only(viewport)});
        else
            orViewportBits(same->viewports, ViewportSet::only(viewport));
    }
    return groups;
}

/// Draws each segment as soon as its second vertex is known, so that no polyline is ever held.
class SatReadContext {
public:
    SatReadContext(const LineContext& line, const SegmentOptions& options)
        : line_(line), options_(options) {}

    void beginSatPolyline(PrimitiveMode mode) { mode_ = mode; }
    void endSatPolyline() { pen_.reset(); }

    void addSatVertex(const Point3d& p) {
        if (pen_)
            drawSatSegment(*pen_, p);
        pen_ = pen_ && mode_ == PrimitiveMode::Segments ? std::nullopt : std::optional(p);
    }

private:
    void drawSatSegment(const Point3d& from, const Point3d& to) const {
        drawLine(line_, from, to, options_);
    }

    const LineContext& line_;
    const SegmentOptions& options_;
    PrimitiveMode mode_ = PrimitiveMode::Strip;
    std::optional<Point3d> pen_;
};

void drawWireframe(const AcisDrawRequest& request, const SegmentOptions& options,
                   const Point3d& viewDirection) {
    SatReadContext context(request.lineContext, options);
    const geometry::Work before = geometry::workDone;
    renderSatSolid({
        .read = satTextSource(asText(request.satData)),
        .begin = [&](PrimitiveMode mode) { context.beginSatPolyline(mode); },
        .end = [&] { context.endSatPolyline(); },
        .vertex = [&](const Point3d& p) { context.addSatVertex(p); },
        .density = densityFor(request.curveResolution),
        .viewDirection = viewDirection,
    });
    spendWorkDoneSince(before);
}

}  // namespace

int drawAcisBody(const AcisDrawRequest& request, void*) {
    const LineContext& line = request.lineContext;
    const SegmentOptions options{.primitiveId = line.context->nextPrimitiveId()};
    // Silhouettes depend on the view, so each view has a wireframe of its own.
    for (const ViewGroup& group : groupViewportsByDirection(line)) {
        const ScopedValue seenHere(line.context->viewportActive, group.viewports);
        drawWireframe(request, options, group.direction);
    }
    return 0;
}

std::vector<Point2d> collectRegionBoundary(ByteSpan satData, int curveResolution) {
    const geometry::Work before = geometry::workDone;
    const auto edges =
        collectSatPolylines(satTextSource(asText(satData)), densityFor(curveResolution));
    spendWorkDoneSince(before);
    return joinRegionOutline(edges);
}

}  // namespace vexal::solids
