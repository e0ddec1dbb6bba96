/*
 * Routes the engine's primitives to the CDrawingView that a pass has set as user data, and looks
 * after the pens, brushes and fonts used for drawing. The first reference installs the callbacks
 * and fills the colour slots; the last one frees the tools. In between, selectCallbackSet switches
 * the primitives between the device context and the plotter text.
 */
#include "interface/callbacks.h"

#include "engine/drawing_state.h"
#include "interface/drawing_view.h"
#include "interface/glyph_provider.h"
#include "interface/support_files.h"

#include <numeric>

namespace vexal {

namespace {

constinit std::optional<ColorSlots> slots;

// RunPass sets this pointer just before drawing and clears it at the end, so these callbacks may
// run only within a pass.
CDrawingView& viewOf(void* user) {
    return *static_cast<CDrawingView*>(user);
}

void moveToCallback(std::int32_t x, std::int32_t y, void* user) {
    viewOf(user).OnMoveTo({x, y});
}

void lineToCallback(std::int32_t x, std::int32_t y, void* user) {
    viewOf(user).OnLineTo({x, y});
}

void polygonCallback(IndexRange range, const DevicePoint* points, void* user) {
    viewOf(user).OnPolygon(range.of(points));
}

Color colorCallback(Color color, void* user) {
    viewOf(user).OnSetColor(color);
    return color;
}

void kvtMoveToCallback(std::int32_t x, std::int32_t y, void* user) {
    viewOf(user).OnKvtMoveTo({x, y});
}

void kvtLineToCallback(std::int32_t x, std::int32_t y, void* user) {
    viewOf(user).OnKvtLineTo({x, y});
}

void kvtPolygonCallback(IndexRange range, const DevicePoint* points, void* user) {
    viewOf(user).OnKvtPolygon(range.of(points));
}

Color kvtColorCallback(Color color, void* user) {
    viewOf(user).OnKvtSetColor(color);
    return color;
}

// Maps each colour to itself again and makes the pens anew. A changed pen width takes effect here,
// not while references are held.
void resetColorSlots() {
    ColorMap& colorMap = drawingState().colorMap;
    std::iota(colorMap.begin(), colorMap.end(), Color{0});
    slots.emplace(renderSettings.penWidth);
}

bool installCallbacks() {
    selectCallbackSet(CallbackSet::DeviceContext);
    setXrefPathResolver(defaultFindFile);
    setTextFileResolver(defaultFindFile);
    setFindFileCallback(findSupportFile);
    setTrueTypeResolver(resolveTrueTypeFace);
    setTrueTypeGlyphCallback(traceGlyphOutline);
    initGlyphProvider();
    resetColorSlots();
    return true;
}

// Pens and brushes die here, so no ColorSlot reference may outlive the last user.
void freeTools() {
    slots.reset();
    termGlyphProvider();
}

constinit UseCount users(installCallbacks, freeTools);

}  // namespace

bool acquireDrawCallbacks() {
    return users.acquire();
}

bool releaseDrawCallbacks() {
    return users.release();
}

void selectCallbackSet(CallbackSet set) {
    // All four change together; otherwise colours could go to one output and lines to the other.
    const bool kvt = set == CallbackSet::PlotterText;
    setMoveToCallback(kvt ? kvtMoveToCallback : moveToCallback);
    setLineToCallback(kvt ? kvtLineToCallback : lineToCallback);
    setPolygonCallback(kvt ? kvtPolygonCallback : polygonCallback);
    setColorCallback(kvt ? kvtColorCallback : colorCallback);
}

ColorSlots& colorSlots() {
    return *slots;
}

}  // namespace vexal
