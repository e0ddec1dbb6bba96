// The display list lets a drawing be walked once and shown for many views. With it the engine draws
// into a fixed space, much finer than the host's window; what is drawn there is kept, and mapped to
// the window on its way out.
#pragma once

#include "engine/displaylist/cells.h"
#include "engine/viewport.h"

namespace vexal {

/// The part of the recording space from `origin` over `span` fills the host's window.
struct ReplayMapping {
    DevicePoint origin;
    DevicePoint span{1, 1};
    DevicePoint hostSize{1, 1};

    DevicePoint toHost(DevicePoint p) const {
        return {scaled(p.x, origin.x, hostSize.x, span.x),
                scaled(p.y, origin.y, hostSize.y, span.y)};
    }

    Point2d sizeToHost(Point2d size) const {
        return {size.x * hostSize.x / span.x, size.y * hostSize.y / span.y};
    }

    Point2d toHost(Point2d p) const { return sizeToHost(p - toPoint2d(origin)); }

    Point2d toRecording(Point2d p) const {
        return toPoint2d(origin) + Point2d{p.x * span.x / hostSize.x, p.y * span.y / hostSize.y};
    }

private:
    // Exact for all that fits the cells, and quicker than dividing integers.
    static std::int32_t scaled(double value, double from, double times, double over) {
        return saturate<std::int32_t>((value - from) * times / over);
    }
};

class DisplayList {
public:
    /// Returns the rectangle to draw into for this window of the host's.
    DeviceRect setDisplayListWindow(const DeviceRect& hostWindow);

    void rememberRecordedView(const ViewRecord& view, const Matrix4& worldToRecording);

    /// Whether the view is turned, or shows more or finer things than were recorded.
    bool displayListOutdated(const ViewRecord& view) const;

    void setReplayMapping(const ViewRecord& view);

    const ReplayMapping& mapping() const { return mapping_; }
    DevicePoint recordExtent() const { return recordExtent_; }

    /// Host units for each unit of the recording space.
    double recordScale() const { return mapping_.hostSize.x / double{DISPLAY_LIST_SPACE}; }

    std::array<DisplayListCell, CELL_COUNT> cells;

private:
    Box2d recordedViewCorners(const ViewRecord& view) const;

    DevicePoint recordExtent_;
    ViewRecord recordedView_;
    Matrix4 recordedMatrix_;
    ReplayMapping mapping_;
};

}  // namespace vexal
