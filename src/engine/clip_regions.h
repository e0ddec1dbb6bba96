// The stack of regions that output is confined to. The lowest is each viewport's own outline;
// clipped blocks, images and proxies narrow it for a while.
#pragma once

#include "engine/line_context.h"

namespace vexal {

/// Makes the stack hold just the viewports' own regions, as they now lie on the device.
void resetClipRegions(DrawContext& context);

/// Narrows the region of each of `viewports` to the inside of `boundary`.
void pushClipRegion(DrawContext& context, std::span<const Point3d> boundary,
                    const ViewportMatrices& matrices, ViewportSet viewports = ViewportSet::all());

inline void popClipRegion(DrawContext& context) {
    context.clipStack.pop_back();
}

class ScopedClipRegion {
public:
    ScopedClipRegion(DrawContext& context, std::span<const Point3d> boundary,
                     const ViewportMatrices& matrices, ViewportSet viewports = ViewportSet::all())
        : context_(context) {
        pushClipRegion(context, boundary, matrices, viewports);
    }
    ~ScopedClipRegion() { popClipRegion(context_); }
    ScopedClipRegion(const ScopedClipRegion&) = delete;
    ScopedClipRegion& operator=(const ScopedClipRegion&) = delete;

private:
    DrawContext& context_;
};

inline const PolygonSet& clipRegion(const DrawContext& context, std::size_t viewport) {
    return context.clipStack.back()[viewport];
}

/// Whether that region is anything other than the viewport's clip rectangle.
inline bool hasClipRegion(const DrawContext& context, std::size_t viewport) {
    return context.clipStack.size() > 1 || !context.viewports[viewport].clipOutline.empty();
}

Contour projectContour(std::span<const Point3d> points, const Matrix4& toDevice);

/// Draws a closed boundary in the colour of frames.
void drawClipFrame(const LineContext& line, std::span<const Point3d> boundary);

}  // namespace vexal
