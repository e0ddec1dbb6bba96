/*
 * Draws rays and xlines as finite segments, cut for one viewport at a time because the visible
 * stretch differs between views. The cut is made on the device, then carried back to the body's
 * own coordinates for the line drawer. Draw flags and active viewports are changed through guards,
 * so both return to their old values afterwards.
 */
#include "engine/rays.h"

#include "engine/clipper/box_clip.h"
#include "engine/line_drawer.h"
#include "engine/scoped_value.h"

namespace vexal {
namespace {

/// Stands for "without end", in lengths of the direction.
constexpr double FAR_AWAY = 1e10;

/// Only the part on the device goes to the line drawer, which would else lay dashes to no end.
void drawUnboundedInViewport(const LineContext& line, const RayBody& ray, double from,
                             std::size_t viewport) {
    const Matrix4& toDevice = (*line.matrices)[viewport];
    const Point2d base = projectPointToDevice(ray.basePoint, toDevice);
    const Point2d step = transformVector(ray.direction, toDevice).xy();
    const auto shown = clipSegmentToRect({base + step * from, base + step * FAR_AWAY},
                                         line.context->viewports[viewport].clipRect);
    if (!shown)
        return;

    const double stepSquared = dot(step, step);
    const auto distanceAlong = [&](Point2d point) {
        // Looking straight along the ray, its step on the device is zero; both distances then
        // become 0.
        return stepSquared > 0 ? dot(point - base, step) / stepSquared : 0;
    };
    // With base (0,0) and step (2,0), a clipped end at (100,0) gives 200 / 4 = 50 directions from
    // the base point.
    const auto [start, end] = std::minmax({distanceAlong(shown->start), distanceAlong(shown->end)});
    const ScopedValue onlyHere(line.context->viewportActive, ViewportSet::only(viewport));
    drawLine(line, ray.basePoint + ray.direction * start, ray.basePoint + ray.direction * end);
}

}  // namespace

void drawRayOrXline(const LineContext& line, EntityKind kind, const RayBody& ray) {
    Flags<DrawFlag>& flags = line.context->drawFlags;
    const ScopedValue unbounded(flags, flags | DrawFlag::Unbounded);
    const double from = kind == EntityKind::Xline ? -FAR_AWAY : 0;
    for (const std::size_t viewport : drawnViewports(line))
        drawUnboundedInViewport(line, ray, from, viewport);
}

}  // namespace vexal
