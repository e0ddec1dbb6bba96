// Plugs the interface into the engine and the file layer: where primitives go, how files are found,
// and where installed fonts come from.
#pragma once

#include "interface/application.h"
#include "interface/color_slots.h"

namespace vexal {

/// The first reference installs the callbacks and makes the pens, as wide as the settings say.
bool acquireDrawCallbacks();
/// The last one frees the pens and the fonts; the callbacks stay installed.
bool releaseDrawCallbacks();

/// All that a render object holds while it lives.
struct RenderReferences {
    KitReference kit;
    DrawingModuleReference drawingModule;
    Reference<acquireDrawCallbacks, releaseDrawCallbacks> callbacks;

    explicit operator bool() const { return kit && drawingModule && callbacks; }
};

/// Both sets pass the primitives on to the `CDrawingView` that is the drawing's user data.
enum class CallbackSet { DeviceContext, PlotterText };
void selectCallbackSet(CallbackSet set);

/// There only while the callbacks are held.
ColorSlots& colorSlots();

}  // namespace vexal
