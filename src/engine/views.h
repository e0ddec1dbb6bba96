// From a drawing's stored views, and then from the host's, to the matrices that every point is
// drawn with.
#pragma once

#include "engine/draw_context.h"

namespace vexal {

/// From the world to the view's own plane, with `centre` of that plane moved to its origin.
Matrix4 buildViewMatrix(const Point3d& direction, const Point3d& target,
                        const Point3d& twistReference, Point2d centre = {});

/// From a window of the given size, centred on the origin, onto a device rectangle.
Matrix4 windowToDevice(const Box2d& rect, double windowWidth, double windowHeight);

/// The world direction that shows straight up in a twisted view along the unit vector `direction`.
Point3d arbitraryAxis(const Point3d& direction, double twist);

/// A stored view direction as a unit vector; straight down when it is none.
Point3d viewDirection(const Point3d& stored);

/// Moves the view by a distance to the right and upwards.
void panView(ViewRecord& view, double dx, double dy);

/// Whether a layout's VIEWPORT stands for the sheet itself rather than for a window into model
/// space. Files that leave it out have only windows, and are shown on a sheet of our own.
inline bool isSheetViewport(const ViewportBody& viewport) {
    return viewport.id == SHEET_VIEWPORT_ID;
}

/// Sets up model space's viewport or those of the chosen layout, and returns viewport 0's view.
ViewRecord setupViewports(DrawContext& context, const DeviceRect& device);

/// Gives every viewport its matrix and its place on the device.
void computeViewMapping(DrawContext& context, const ViewRecord& view, const DeviceRect& device);

/// Makes `view` the one to be drawn into `device`. True when the display list has to be recorded
/// anew for it; `deviceOut` is then the rectangle that it is recorded in.
bool applyView(DrawingRecord& drawing, ViewRecord& view, const DeviceRect& device,
               DeviceRect& deviceOut);

/// The next pass draws the entities, whatever the display list holds.
inline void invalidateView(DrawingRecord& drawing) {
    drawing.drawContext->displayListValid = false;
}

/// The view that shows the whole drawing.
inline ViewRecord getView(const DrawingRecord& drawing) {
    return drawing.drawContext->extentsView;
}

/// Works out that view and the size of the extents: from what was drawn when `extentsValid`, else
/// from the header.
void zoomExtents(DrawContext& context);

}  // namespace vexal
