#include "interface/callbacks.h"

#include "engine/drawing_state.h"
#include "interface/drawing_view.h"
#include "interface/glyph_provider.h"
#include "interface/support_files.h"

#include <numeric>

namespace vexal {

namespace {

constinit std::optional<ColorSlots> slots;

CDrawingView& viewOf(void* user) {
    return *static_cast<CDrawingView*>(user);
}

template <auto onMoveTo, auto onLineTo, auto onPolygon, auto onSetColor>
void forwardToView() {
    setMoveToCallback([](std::int32_t x, std::int32_t y, void* user) {
        (viewOf(user).*onMoveTo)({x, y});
    });
    setLineToCallback([](std::int32_t x, std::int32_t y, void* user) {
        (viewOf(user).*onLineTo)({x, y});
    });
    setPolygonCallback([](IndexRange range, const DevicePoint* points, void* user) {
        (viewOf(user).*onPolygon)(range.of(points));
    });
    setColorCallback([](Color color, void* user) {
        (viewOf(user).*onSetColor)(color);
        return color;
    });
}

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
    using View = CDrawingView;
    if (set == CallbackSet::PlotterText)
        forwardToView<&View::OnKvtMoveTo, &View::OnKvtLineTo, &View::OnKvtPolygon,
                      &View::OnKvtSetColor>();
    else
        forwardToView<&View::OnMoveTo, &View::OnLineTo, &View::OnPolygon, &View::OnSetColor>();
}

ColorSlots& colorSlots() {
    return *slots;
}

}  // namespace vexal
