/*
 * Finds the clip boundary of an insert and puts it in force while the contents are drawn.
 * pushXclip and popXclip work on two stacks, the walk's list of clips and the clip regions of the
 * context. A deferred clip goes on the first alone; drawModelSpaceOfXref later pushes it again, no
 * longer deferred, for the reference it belongs to.
 */
#include "traversal/xclip.h"

#include "engine/clip_regions.h"
#include "traversal/block_level.h"
#include "traversal/clip_outlines.h"

namespace vexal {
namespace {

Handle findExactEntry(const DrawingRecord& drawing, Handle dictionary, std::string_view name) {
    const DictionaryBody* body = asDictionary(getObjectByHandle(drawing, dictionary));
    if (!body)
        return {};
    const auto entry = std::ranges::find(body->entries, name, &DictionaryEntry::name);
    return entry != body->entries.end() ? entry->handle : Handle{};
}

/// A boundary clips only where it is seen from the front or from behind.
ViewportSet viewportsAlong(const DrawContext& context, const Point3d& normal) {
    constexpr double PARALLEL = 1e-6;
    const Point3d unitNormal = normalizeVector(normal);
    ViewportSet viewports;
    for (std::size_t i = 0; i < context.viewportCount(); ++i)
        if (length(cross(normalizeVector(context.viewports[i].direction), unitNormal)) <= PARALLEL)
            orViewportBits(viewports, ViewportSet::only(i));
    return viewports;
}

void pushBoundary(DrawContext& context, const Xclip& xclip) {
    const std::vector<Point3d> boundary = xclipBoundaryPoints(*xclip.filter);
    const ViewportMatrices matrices = combineViewportMatrices(context, xclip.clipMatrix);
    const LineContext line{.context = &context, .matrices = &matrices};
    const ViewportSet viewports =
        boundary.empty() ? ViewportSet{} : viewportsAlong(context, xclip.filter->normal);

    // Frame and extents are dealt with before the region is pushed, so the new boundary does not
    // cut its own frame.
    if (context.xclipFrame && !boundary.empty())
        drawClipFrame(line, boundary);
    else if (viewports.contains(0) && !isSeenThroughViewports(line))
        measureExtents(context, 0, projectContour(boundary, matrices[0]));

    // Pushed even if it applies in no viewport, because popXclip takes off one region for each
    // clip that is not deferred.
    pushClipRegion(context, boundary, matrices, viewports);
    if (!viewports.empty())
        context.drawFlags.set(DrawFlag::Xclipped);
}

}  // namespace

const SpatialFilterBody* getInsertSpatialFilter(const DrawingRecord& drawing,
                                                const EntityHeader& insert) {
    if (!insert.extensionDictionary)
        return nullptr;
    const Handle filters = findExactEntry(drawing, insert.extensionDictionary, "ACAD_FILTER");
    const auto* filter =
        getObjectBody<SpatialFilterBody>(drawing, findExactEntry(drawing, filters, "SPATIAL"));
    return filter && filter->clippingEnabled ? filter : nullptr;
}

void pushXclip(Walk& walk, const Xclip& xclip) {
    // The two stacks must stay in step when memory runs out.
    walk.xclipStack.reserve(walk.xclipStack.size() + 1);
    if (!xclip.deferred)
        pushBoundary(walk.context, xclip);
    // Follows pushBoundary, so that a failure there leaves no entry without a region.
    walk.xclipStack.push_back(xclip);
}

void popXclip(Walk& walk) {
    // Each call must answer an earlier pushXclip, as the stack may not be empty here.
    if (!walk.xclipStack.back().deferred)
        popClipRegion(walk.context);
    walk.xclipStack.pop_back();
    // The flag goes with the outermost clip, so it can remain set while only deferred clips are
    // left.
    if (walk.xclipStack.empty())
        walk.context.drawFlags.clear(DrawFlag::Xclipped);
}

}  // namespace vexal
