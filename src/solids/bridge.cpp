#include "solids/bridge.h"

#include "engine/line_drawer.h"
#include "solids/wireframe/region_outline.h"

namespace vexal::solids {

int drawAcisBody(const AcisDrawRequest& request, void*) {
    const LineContext& line = request.lineContext;
    const SegmentOptions options{.primitiveId = line.context->nextPrimitiveId()};
    PrimitiveMode mode{};
    std::optional<Point3d> pen;
    renderSatSolid({
        .read = satTextSource(asText(request.satData)),
        .begin = [&](PrimitiveMode newMode) { mode = newMode; },
        .end = [&] { pen.reset(); },
        .vertex =
            [&](const Point3d& p) {
                if (pen)
                    drawLine(line, *pen, p, options);
                pen = pen && mode == PrimitiveMode::Segments ? std::nullopt : std::optional(p);
            },
        .density = {.samplesPerSpan = request.curveResolution},
    });
    return 0;
}

std::vector<Point2d> collectRegionBoundary(ByteSpan satData, int curveResolution) {
    return joinRegionOutline(
        collectSatPolylines(satTextSource(asText(satData)), {.samplesPerSpan = curveResolution}));
}

}  // namespace vexal::solids
