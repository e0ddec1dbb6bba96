/*
 * Relates the recorded space, the view it was recorded for and the host's window. Both the window
 * and the recorded view must be set before a later view is judged. Such a view is projected with
 * the recorded matrix, to tell whether the recording still serves it and which part to replay.
 */
#include "engine/displaylist/display_list.h"

#include "engine/views.h"

namespace vexal {

DeviceRect DisplayList::setDisplayListWindow(const DeviceRect& hostWindow) {
    const DevicePoint hostSize{std::max(hostWindow.width(), 1), std::max(hostWindow.height(), 1)};
    // The longer side becomes 32000 units and the other keeps the proportion: 800 by 600 gives
    // 32000 by 24000. The product needs 64 bits, as a side of 100000 would overflow 32.
    const auto recorded = [&](std::int64_t side) {
        const std::int64_t units = side * DISPLAY_LIST_SPACE / std::max(hostSize.x, hostSize.y);
        return std::max(static_cast<std::int32_t>(units), 1);
    };
    recordExtent_ = {recorded(hostSize.x), recorded(hostSize.y)};
    mapping_ = {.span = recordExtent_, .hostSize = hostSize};
    return {0, 0, recordExtent_.x, recordExtent_.y};
}

void DisplayList::rememberRecordedView(const ViewRecord& view, const Matrix4& worldToRecording) {
    recordedView_ = view;
    recordedMatrix_ = worldToRecording;
}

bool DisplayList::displayListOutdated(const ViewRecord& view) const {
    if (view.direction.xyz() != recordedView_.direction.xyz() ||
        view.twistReference.xyz() != recordedView_.twistReference.xyz())
        return true;
    // A window 800 wide allows views down to 0.025 of the recorded width, where a recorded unit
    // fills one host unit.
    const Point2d finest = toPoint2d(mapping_.hostSize) / DISPLAY_LIST_SPACE;
    if (finest.x > view.width / recordedView_.width ||
        finest.y > view.height / recordedView_.height)
        return true;
    const Box2d recorded{{0, 0}, toPoint2d(recordExtent_) + Point2d{1, 1}};
    const Box2d wanted = recordedViewCorners(view);
    return !recorded.contains(wanted.min) || !recorded.contains(wanted.max);
}

void DisplayList::setReplayMapping(const ViewRecord& view) {
    const Box2d corners = recordedViewCorners(view);
    const DevicePoint origin = clampToCells(toDevicePoint(corners.min));
    const DevicePoint corner = clampToCells(toDevicePoint(corners.max));
    mapping_.origin = origin;
    // At least 1, because the mapping divides by the span.
    mapping_.span = {std::max(corner.x - origin.x, 1), std::max(corner.y - origin.y, 1)};
}

Box2d DisplayList::recordedViewCorners(const ViewRecord& view) const {
    const auto corner = [&](double side) {
        // Panning by half the view's size moves the target onto a corner.
        ViewRecord panned = view;
        panView(panned, side * view.width / 2, side * view.height / 2);
        return transformPoint(panned.target.xyz(), recordedMatrix_).xy();
    };
    return {corner(-1), corner(1)};
}

}  // namespace vexal
