#include "solids/bridge.h"

#include "engine/line_drawer.h"
#include "geometry/work_limit.h"
#include "solids/wireframe/region_outline.h"

namespace vexal::solids {
namespace {

/// Each text has a limit of its own; this makes them add up in the pass that draws them.
void spendWorkDoneSince(geometry::Work before) {
    constexpr geometry::Work UNITS_PER_STEP = 10;
    spendWork((geometry::workDone - before) / UNITS_PER_STEP);
}

}  // namespace
namespace {

/// Draws each segment as soon as its second vertex is known, so that no polyline is ever held.
class SatReadContext {
public:
    explicit SatReadContext(const LineContext& line)
        : line_(line), options_{.primitiveId = line.context->nextPrimitiveId()} {}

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
    SegmentOptions options_;
    PrimitiveMode mode_ = PrimitiveMode::Strip;
    std::optional<Point3d> pen_;
};

}  // namespace

int drawAcisBody(const AcisDrawRequest& request, void*) {
    SatReadContext context(request.lineContext);
    const geometry::Work before = geometry::workDone;
    renderSatSolid({
        .read = satTextSource(asText(request.satData)),
        .begin = [&](PrimitiveMode mode) { context.beginSatPolyline(mode); },
        .end = [&] { context.endSatPolyline(); },
        .vertex = [&](const Point3d& p) { context.addSatVertex(p); },
        .density = {.samplesPerSpan = request.curveResolution},
    });
    spendWorkDoneSince(before);
    return 0;
}

std::vector<Point2d> collectRegionBoundary(ByteSpan satData, int curveResolution) {
    const geometry::Work before = geometry::workDone;
    const auto edges =
        collectSatPolylines(satTextSource(asText(satData)), {.samplesPerSpan = curveResolution});
    spendWorkDoneSince(before);
    return joinRegionOutline(edges);
}

}  // namespace vexal::solids
