#include "entities/hatch/hatch.h"

#include "engine/fills.h"
#include "engine/line_drawer.h"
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

}  // namespace

bool drawHatch(const EntityContext& entity, const HatchBody& hatch) {
    return catchAllocationFailure(Error::None, [&] {
        LocalLineContext line = entity.inOcs();
        line.fill = FillPolicy::Always;
        const auto raised = [&](Point2d point) { return withZ(point, hatch.elevation); };

        std::vector<SegmentLoop> loops =
            flattenHatchLoops(entity.context(), hatch, line.curveResolution);
        if (isPatternFilled(hatch)) {
            fillHatchPattern(loops, hatch.patternLines, hatch.style,
                             [&](Point2d a, Point2d b) { drawLine(line, raised(a), raised(b)); });
        } else {
            fillHatchSolid(std::move(loops), hatch.style, [&](const HatchFace& face) {
                drawSolidFace(line,
                              {raised(face[0]), raised(face[1]), raised(face[2]), raised(face[3])});
            });
        }
    });
}

}  // namespace vexal
