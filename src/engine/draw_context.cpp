/*
 * Creates and frees the context of a drawing and offers what drawers need of it: counting
 * primitives, widening extents, and converting points between world and host. `beginDrawing`
 * builds a root's context from the drawing itself, while `setupDrawContext` copies the view from a
 * root that must already have one. The conversions use the matrix of the first viewport, so
 * viewports must have been set up before them. Work is counted on the root, which external
 * references share.
 */
#include "engine/draw_context.h"

#include "engine/clip_regions.h"
#include "engine/displaylist/display_list.h"
#include "engine/views.h"

namespace vexal {
namespace {

template <typename Body>
const Body* findFirstObject(const DrawingRecord& drawing) {
    for (auto objects = rewindObjectList(drawing); const Object* object = nextObject(objects);)
        if (const Body* body = object->as<Body>())
            return body;
    return nullptr;
}

/// Gives the drawing a context and lets `setUp` fill it. It has none if that runs out of memory.
template <typename SetUp>
bool createContext(DrawingRecord& drawing, DrawingRecord& root, SetUp&& setUp) {
    const bool created = catchAllocationFailure(Error::AllocDrawContext, [&] {
        // The context is attached before it is filled, because helpers find it through the
        // drawing. After a failure `endDrawing` takes the half-filled one away again.
        drawing.drawContext = std::make_shared<DrawContext>(drawing, root);
        setUp(*drawing.drawContext);
    });
    if (!created)
        endDrawing(drawing);
    return created;
}

}  // namespace

DrawContext::DrawContext(DrawingRecord& ownDrawing, DrawingRecord& root)
    : drawing(ownDrawing), rootDrawing(root) {}

// Defined here, where `DisplayList` is a complete type; the header only declares it, and the
// `unique_ptr` needs it whole to delete it.
DrawContext::~DrawContext() = default;

bool beginDrawing(DrawingRecord& drawing, ViewRecord& view, const DeviceRect& device,
                  DeviceRect& deviceOut, Handle layout) {
    drawing.chosenLayoutBlock = layout;
    return createContext(drawing, drawing, [&](DrawContext& context) {
        // The list has to exist before the rectangle is chosen, since with a list the engine draws
        // into the one that the list returns.
        if (drawingState().displayListDefault)
            context.displayList = std::make_unique<DisplayList>();
        deviceOut =
            context.displayList ? context.displayList->setDisplayListWindow(device) : device;
        context.layoutMode = !isTileModeView(drawing);
        readFrameSettings(context);
        view = setupViewports(context, deviceOut);
        zoomExtents(context);
    });
}

bool setupDrawContext(DrawingRecord& xref, DrawingRecord& root) {
    return createContext(xref, root, [](DrawContext& context) {
        const DrawContext& host = context.root();
        context.appliedView = host.appliedView;
        context.layoutMode = host.layoutMode;
        context.viewports = host.viewports;
        context.displayListScale = host.displayListScale;
        context.xclipFrame = host.xclipFrame;
        context.imageFrame = host.imageFrame;
        context.wipeoutFrame = host.wipeoutFrame;
        // Comes after the viewports are copied, as their outlines form the bottom of the clip
        // stack.
        resetClipRegions(context);
    });
}

void endDrawing(DrawingRecord& drawing) {
    drawing.drawContext.reset();
}

void readFrameSettings(DrawContext& context) {
    // Without such an object the context's default stays, which is to show the frame; the same
    // goes for wipeouts.
    if (const auto* raster = findFirstObject<RasterVariablesBody>(context.drawing))
        context.imageFrame = raster->imageFrame != 0;
    if (const auto* wipeout = findFirstObject<WipeoutVariablesBody>(context.drawing))
        context.wipeoutFrame = wipeout->displayFrame == 1;
    // Later versions keep it in the header alone. Both 1 and 2 show the frame on screen, and differ
    // only in whether it is plotted; a picture shows the drawing as the screen does.
    const DrawingRecord& drawing = context.drawing;
    context.xclipFrame =
        getDictionaryIntVariable(drawing, "XCLIPFRAME", drawing.header.xclipframe) != 0;
}

// Dictionaries without the name, or whose entry is no dictionary variable, are passed over. The
// value is stored as text, and a number too large for an `int` is saturated.
int getDictionaryIntVariable(const DrawingRecord& drawing, std::string_view name, int fallback) {
    for (auto objects = rewindObjectList(drawing); const Object* object = nextObject(objects);)
        if (const DictionaryBody* dictionary = asDictionary(object))
            if (const auto* variable = getObjectBody<DictionaryVarBody>(
                    drawing, findDictionaryEntry(*dictionary, name)))
                return saturate<int>(stringToDouble(variable->value));
    return fallback;
}

// Goes from turn to turn instead of one by one. With an interval of 100, a counter at 90 and 250
// primitives, it takes 10, 100 and 100, each followed by a turn, and then 40, which stay in the
// counter.
void countPrimitives(const DrawContext& context, std::size_t count) {
    const DrawingState& state = drawingState();
    if (count == 0)
        return;
    if (!state.yield)
        return spendWork(count);
    int& counter = context.root().yieldCounter;
    while (count > 0) {
        // At least 1, so that the loop still advances if the interval is no greater than the
        // counter.
        const auto untilTurn = static_cast<std::size_t>(std::max(state.yieldInterval - counter, 1));
        const std::size_t steps = std::min(count, untilTurn);
        spendWork(steps);
        count -= steps;
        counter += static_cast<int>(steps);
        if (counter >= state.yieldInterval) {
            state.yield(context.userData());
            counter = 0;
        }
    }
}

void includeInExtents(DrawContext& root, std::span<const Point2d> points) {
    for (const Point2d& point : points)
        if (isFinite(point))
            root.runningExtents.include(point);
}

Point2d worldToDevice(const DrawingRecord& drawing, const Point3d& world) {
    // With a display list the matrix leads only into the recording space, and the list's mapping
    // goes on to the host's window.
    const Point2d drawn = transformPoint(world, getViewportMatrix(drawing)).xy();
    const auto& list = drawing.drawContext->displayList;
    return list ? list->mapping().toHost(drawn) : drawn;
}

// Takes the two steps of `worldToDevice` backwards. A device point has no depth, so 0 is used; if
// the matrix has no inverse, the viewport's target is the answer.
Point3d deviceToWorld(const DrawingRecord& drawing, Point2d device) {
    const auto& list = drawing.drawContext->displayList;
    const Point2d drawn = list ? list->mapping().toRecording(device) : device;
    const auto toWorld = matrixInvert(getViewportMatrix(drawing));
    return toWorld ? transformPoint(withZ(drawn, 0), *toWorld)
                   : drawing.drawContext->viewports.front().target;
}

}  // namespace vexal
