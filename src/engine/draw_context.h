// All that the engine knows about one drawing between `beginDrawing` and `endDrawing`. An external
// reference has a context of its own while it is drawn, and sends its output through its root's.
#pragma once

#include "engine/dash_state.h"
#include "engine/drawing_state.h"
#include "engine/viewport.h"
#include "engine/work_budget.h"
#include "filelayer/database/drawing.h"

#include <memory>

namespace vexal {

class DisplayList;
class Tracer;
struct PlotStyleTable;

/// What is left visible of each viewport, on the device.
using ClipRegionFrame = std::vector<PolygonSet>;

/// Reasons why what is being drawn says nothing about the drawing's extents.
enum class DrawFlag : std::uint8_t {
    Unbounded = 1,  ///< A ray or a construction line.
    Xclipped = 2,   ///< A block with a clip boundary, which counts in its stead.
};

/// A leader's wish for a frame round its text.
struct FrameRequest {
    Handle frameAnnotationHandle;
    double frameMargin = 0;
};

struct DrawContext {
    DrawContext(DrawingRecord& ownDrawing, DrawingRecord& root);
    ~DrawContext();

    bool isRoot() const { return &rootDrawing == &drawing; }
    DrawContext& root() const { return *rootDrawing.drawContext; }
    void* userData() const { return rootDrawing.userData; }
    std::size_t viewportCount() const { return layoutMode ? viewports.size() : 1; }
    PrimitiveId nextPrimitiveId() { return ++primitiveId; }

    DrawingRecord& drawing;
    DrawingRecord& rootDrawing;

    // The view.
    ViewRecord appliedView;
    Matrix4 viewMatrix, windowToDevice;  ///< The two factors of viewport 0's matrix.
    bool layoutMode = false;
    std::vector<ViewportRecord> viewports;
    std::vector<ClipRegionFrame> clipStack;  ///< At the bottom, the viewports' own outlines.

    // The extents, as the last pass measured them.
    Box2d runningExtents;  ///< On the device.
    bool extentsValid = false;
    ViewRecord extentsView;
    double extentsWidth = 0, extentsHeight = 0;

    std::unique_ptr<DisplayList> displayList;  ///< None when it is off.
    bool displayListValid = false;
    double displayListScale = 1;  ///< Host units per device unit.
    /// A pass into nothing, to learn the extents that the view is then fitted to, so that no
    /// replay could use its display list: it is laid out in the recording's space as ever, but no
    /// line or fill is kept or sent on.
    bool measuringOnly = false;

    // What the drawing says about frames.
    bool xclipFrame = false, imageFrame = true, wipeoutFrame = true;

    // The running pass.
    LayoutBody layout;
    std::shared_ptr<const PlotStyleTable> plotStyleTable;
    bool paperSpacePass = false;
    ViewportSet viewportActive = ViewportSet::all();
    ViewportSet viewportOff;
    Handle insertLayer;  ///< Of the insert whose block is being drawn; none outside all blocks.
    Flags<DrawFlag> drawFlags;
    double curveScale = 0;      ///< One over how far a chord may stray, in units of the block.
    double pixelTolerance = 0;  ///< Three device units, in units of the block being drawn.
    PrimitiveId primitiveId = NO_PRIMITIVE;
    std::array<DashState, MAX_VIEWPORTS> dashStates;
    FrameRequest frameRequest;
    Tracer* tracer = nullptr;  ///< Gets what is drawn in place of the host.

    // Of the root alone.
    int yieldCounter = 0;
    Color lastColorSent = -1;
    std::int32_t lastLineweightSent = -1;
};

/// Starts drawing: `view` receives the drawing's own view, and `deviceOut` the rectangle that the
/// engine will draw into. `layout` is the block to show as paper space; none means the drawing's.
bool beginDrawing(DrawingRecord& drawing, ViewRecord& view, const DeviceRect& device,
                  DeviceRect& deviceOut, Handle layout = {});

/// Gives an external reference a context with the viewports and frame settings of its root.
bool setupDrawContext(DrawingRecord& xref, DrawingRecord& root);

/// Frees the context. The drawing stays open.
void endDrawing(DrawingRecord& drawing);

struct ExtentsSize {
    double width = 0, height = 0;
};

inline ExtentsSize getExtentsSize(const DrawingRecord& drawing) {
    return {drawing.drawContext->extentsWidth, drawing.drawContext->extentsHeight};
}

inline bool getExtentsValid(const DrawingRecord& drawing) {
    return drawing.drawContext->extentsValid;
}

inline const Matrix4& getViewportMatrix(const DrawingRecord& drawing) {
    return drawing.drawContext->viewports.front().viewportMatrix;
}

/// For a host of the engine that draws a layout as its sheet or through it as model space. The walk
/// never calls it: external references leave their host's mode as it was, so nothing is restored.
inline void setPaperSpaceMode(DrawingRecord& drawing, bool on) {
    drawing.drawContext->layoutMode = on;
}

/// Takes `xclipFrame`, `imageFrame` and `wipeoutFrame` from the drawing's objects, and
/// `xclipFrame` from its header when they do not say it.
void readFrameSettings(DrawContext& context);

/// The number in the first dictionary variable of that name.
int getDictionaryIntVariable(const DrawingRecord& drawing, std::string_view name, int fallback);

// Between the world and the host's window, through viewport 0.
Point2d worldToDevice(const DrawingRecord& drawing, const Point3d& world);
Point3d deviceToWorld(const DrawingRecord& drawing, Point2d device);

/// Counts one primitive, and lets the host have a turn after every `yieldInterval` of them.
inline void countPrimitive(const DrawContext& context) {
    spendWork(1);
    const DrawingState& state = drawingState();
    if (state.yield && ++context.root().yieldCounter >= state.yieldInterval) {
        state.yield(context.userData());
        context.root().yieldCounter = 0;
    }
}

/// As `count` calls of `countPrimitive`: the host has its turns after the same primitives, and a
/// budget that runs out does so before the same turn.
void countPrimitives(const DrawContext& context, std::size_t count);

/// Widens the running extents by the finite ones of the points.
void includeInExtents(DrawContext& root, std::span<const Point2d> points);

/// Widens the extents by device points of a viewport, if they are being measured there. Every
/// segment of every pass asks, and most of them in a pass that does not measure, so the question
/// stays inline.
inline void measureExtents(const DrawContext& context, std::size_t viewport,
                           std::span<const Point2d> points) {
    DrawContext& root = context.root();
    if (viewport != 0 || root.extentsValid || context.drawFlags != Flags<DrawFlag>{})
        return;
    includeInExtents(root, points);
}

}  // namespace vexal
