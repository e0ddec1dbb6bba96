// Which viewports a drawing shows, and what each of them looks at.
#include "engine/views.h"

namespace vexal {
namespace {

using ViewportEntities = std::vector<const Entity*>;

// The entity must be known to be a viewport, as the body is dereferenced without a test.
const ViewportBody& bodyOf(const Entity* viewport) {
    return *viewport->as<ViewportBody>();
}

bool isSheet(const Entity* viewport) {
    return isSheetViewport(bodyOf(viewport));
}

// NaN also becomes 1, because it fails the comparison.
double positiveOrOne(double size) {
    return size > 0 ? size : 1;
}

/// A stored view is off centre by `centre`. Ours are not, so the target slides to the middle of the
/// view, and then along the line of sight into a coordinate plane.
void retargetToSightLine(ViewportRecord& viewport, Point2d centre) {
    // The inverse leads from the view back to the world: its row 3 is the world point at the
    // view's centre, its row 2 the world direction of the line of sight.
    const auto toWorld = matrixInvert(
        buildViewMatrix(viewport.direction, viewport.target, viewport.twistReference, centre));
    viewport.target = {};
    if (!toWorld)
        return;
    const Point3d onLine = toWorld->row(3);
    const Point3d along = toWorld->row(2);
    // Z is tried first, so a plan view with (3,4,5) at its centre gets the target (3,4,0). A sight
    // line parallel to the XY plane never meets it, and Y or X serves instead.
    for (const auto coordinate : {&Point3d::z, &Point3d::y, &Point3d::x}) {
        if (std::abs(along.*coordinate) > 1e-6) {
            viewport.target = onLine - along * (onLine.*coordinate / along.*coordinate);
            return;
        }
    }
}

ViewportRecord viewportLookingAt(const ViewParameters& view) {
    ViewportRecord viewport{.target = view.target,
                            .direction = viewDirection(view.direction),
                            .viewHeight = positiveOrOne(view.height)};
    // Needs the cleaned direction set above, not the stored one.
    viewport.twistReference = arbitraryAxis(viewport.direction, view.twist);
    retargetToSightLine(viewport, view.centre);
    return viewport;
}

ViewportRecord viewportOnSheet(const ViewportBody& body) {
    ViewportRecord viewport = viewportLookingAt(body.view);
    viewport.paperCentre = body.centre;
    viewport.paperWidth = positiveOrOne(body.width);
    viewport.paperHeight = body.height;
    viewport.lensLength = body.view.lensLength;
    viewport.viewMode = static_cast<int>(body.flags.bits() & VIEW_MODE_MASK);
    return viewport;
}

// Takes the model extents as the paper, and shows them at full size by using the same height for
// paper and view. If either side is zero, negative, NaN or too large, both are replaced, so the
// sheet never mixes stated and assumed sizes.
ViewportBody defaultSheet(const DrawingHeader& header) {
    const auto isUsable = [](double size) { return size > 0 && size < 1e12; };
    Box2d sheet{header.extmin.xy(), header.extmax.xy()};
    if (!isUsable(sheet.width()) || !isUsable(sheet.height()))
        sheet = {{0, 0}, {11, 8.5}};
    return {.centre = withZ(sheet.centre(), 0),
            .width = sheet.width(),
            .height = sheet.height(),
            .view = {.centre = sheet.centre(), .height = sheet.height()}};
}

// In the order of the block. The pointers refer to the block's own entities, so a list must not be
// used after one of them has been deleted.
ViewportEntities viewportsIn(const BlockHeader& block) {
    ViewportEntities found;
    for (const Entity& entity : block.entities)
        if (entity.is<ViewportBody>())
            found.push_back(&entity);
    return found;
}

/// The traversal takes the first viewport that it meets for the sheet, if it is one.
void moveSheetToFront(DrawingRecord& drawing, const BlockHeader& block) {
    const ViewportEntities viewports = viewportsIn(block);
    const auto sheet = std::ranges::find_if(viewports, isSheet);
    // Nothing to do when the sheet is first already, or when the block has none.
    if (sheet == viewports.begin() || sheet == viewports.end())
        return;
    // The empty handle names no predecessor, which puts the sheet ahead of all other entities.
    if (auto entity = deleteEntity(drawing, (*sheet)->header.handle))
        insertEntityAfter(drawing, block.handle, {}, std::move(*entity));
}

/// Makes `block` the layout on show if it has viewports that are switched on, and returns those.
ViewportEntities openLayout(DrawingRecord& drawing, const BlockHeader& block) {
    moveSheetToFront(drawing, block);
    const bool hasLayouts = drawing.version >= FileVersion::AC1015;
    if (const auto* layout = getObjectBody<LayoutBody>(drawing, block.layout);
        layout && hasLayouts) {
        drawing.header.pextmin = layout->extentsMin;
        drawing.header.pextmax = layout->extentsMax;
    }

    // A status of 0 hides a viewport only in files before AC1015, and there only in the paper
    // space block. Elsewhere the Off flag alone decides.
    const bool statusCounts = !hasLayouts && block.handle == drawing.paperSpaceBlock;
    // Collected after the sheet has moved, so that the list has the new order and no pointer to
    // the deleted entity.
    ViewportEntities viewports = viewportsIn(block);
    std::erase_if(viewports, [&](const Entity* viewport) {
        const ViewportBody& body = bodyOf(viewport);
        return body.flags.has(ViewportFlag::Off) || (statusCounts && body.status == 0);
    });
    if (!viewports.empty())
        drawing.currentLayoutBlock = block.handle;
    return viewports;
}

// The fallback when no layout block yields a viewport: goes by the drawing's own list of handles,
// and skips those that lead to no viewport.
ViewportEntities drawingsOwnViewports(const DrawingRecord& drawing) {
    ViewportEntities viewports;
    for (const Handle handle : drawing.viewports) {
        const Entity* entity = lookupHandle(drawing, handle);
        // A sheet counts whatever its status; a window needs a status other than 0.
        if (entity && entity->is<ViewportBody>() && (isSheet(entity) || bodyOf(entity).status != 0))
            viewports.push_back(entity);
    }
    // `setupLayout` looks for the sheet at the front only. Being stable, the partition leaves the
    // windows in their order, and with it their indices.
    std::stable_partition(viewports.begin(), viewports.end(), isSheet);
    return viewports;
}

ViewportEntities shownViewports(DrawingRecord& drawing) {
    const Handle chosen = drawing.chosenLayoutBlock;
    const BlockHeader* block = getBlockByHandle(drawing, chosen ? chosen : drawing.paperSpaceBlock);
    // Empty both when the block is not found and when all its viewports are off; the drawing's own
    // list is tried in either case.
    ViewportEntities viewports = block ? openLayout(drawing, *block) : ViewportEntities{};
    if (viewports.empty())
        viewports = drawingsOwnViewports(drawing);
    return viewports;
}

Contour clipOutlineOf(DrawingRecord& drawing, const Entity& viewport) {
    const auto viewportClipOutline = drawingState().layers.viewportClipOutline;
    const Handle clipEntity = bodyOf(&viewport).clipEntity;
    const LayerRecord* layer = getLayerByHandle(drawing, viewport.header.layer);
    // Bit 0 stands for the sheet. `setupLayout` sets it from the sheet's frozen layers before it
    // asks for any window's outline, so a clip entity on a layer frozen there leaves its window
    // rectangular.
    if (!viewportClipOutline || !clipEntity || !layer || layer->viewportFreezeBits[0])
        return {};
    return viewportClipOutline(drawing, clipEntity);
}

/// Viewport 0 is the sheet. Files written without one still show their first viewport as a window,
/// over a sheet of ours. What lies beyond the last viewport that fits shows only its border.
void setupLayout(DrawContext& context) {
    DrawingRecord& drawing = context.drawing;
    ViewportEntities shown = shownViewports(drawing);
    if (shown.empty() || !isSheet(shown.front()))
        context.viewports.push_back(viewportOnSheet(defaultSheet(drawing.header)));
    // With a sheet of ours in place 48 entities still fit, otherwise 49.
    shown.resize(std::min(shown.size(), MAX_VIEWPORTS - context.viewports.size()));
    for (const Entity* entity : shown) {
        const std::size_t index = context.viewports.size();
        context.viewports.push_back(viewportOnSheet(bodyOf(entity)));
        // The bit is the viewport's index in the context, not its place in `shown`; the two differ
        // by one when the sheet is ours.
        for (const Handle frozen : bodyOf(entity).frozenLayers)
            if (LayerRecord* layer = drawing.layers.find(frozen))
                layer->viewportFreezeBits.set(index);
        if (index > 0)
            context.viewports.back().clipOutline = clipOutlineOf(drawing, *entity);
    }
}

/// Returns the aspect ratio that the view was stored with; 0 for none.
double setupModelSpace(DrawContext& context) {
    const VportRecord* active = findActiveVport(context.drawing);
    context.viewports.push_back(viewportLookingAt(active ? active->view : ViewParameters{}));
    if (!active)
        return 0;
    context.viewports.back().viewMode = active->viewMode;
    return active->aspectRatio;
}

}  // namespace

// Expects `context.viewports` to be empty: viewports are appended, and the first must be viewport
// 0. The view returned is the one already applied to the context.
ViewRecord setupViewports(DrawContext& context, const DeviceRect& device) {
    DrawingRecord& drawing = context.drawing;
    drawing.currentLayoutBlock = drawing.paperSpaceBlock;
    // `setupLayout` only sets bits, so those of a layout shown earlier would stay.
    for (LayerRecord& layer : drawing.layers)
        layer.viewportFreezeBits.reset();

    double storedAspect = 0;
    if (context.layoutMode)
        setupLayout(context);
    else
        storedAspect = setupModelSpace(context);

    // All of the stored view shows, whatever the shape of the device.
    const ViewportRecord& first = context.viewports.front();
    // On a 200 by 100 device the aspect is 2. A stored view 10 high with aspect 1 becomes 20 by
    // 10; with aspect 4 it becomes 40 by 20, growing in height to keep its full width. Layouts
    // have no stored aspect and keep their height.
    const double aspect = positiveOrOne(device.width()) / positiveOrOne(device.height());
    const double width = first.viewHeight * std::max(aspect, storedAspect);
    const ViewRecord view{.direction = asDirection(first.direction),
                          .target = asPosition(first.target),
                          .twistReference = asDirection(first.twistReference),
                          .width = width,
                          .height = storedAspect > aspect ? width / aspect : first.viewHeight};
    // Comes last, as it computes the matrices and rectangles of all viewports appended above.
    computeViewMapping(context, view, device);
    return view;
}

}  // namespace vexal
