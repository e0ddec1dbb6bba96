/*
 * Maps recorded primitives to host coordinates, cuts lines and fills that leave their limits, and
 * hands the results to the host's callbacks. Lines and fills share `hostPen_`, the place where the
 * host's pen is believed to be: it saves moves between joined lines and is forgotten after a fill.
 * Picture records are mapped without being cut. Streams carry their pixel format and the count of
 * pixel bytes still due from one record to the next.
 */
#include "engine/displaylist/host_output.h"

#include "engine/clipper/box_clip.h"

namespace vexal {
namespace {

Contour toContour(std::span<const DevicePoint> points) {
    Contour contour(points.size());
    std::ranges::transform(points, contour.begin(), toPoint2d);
    return contour;
}

}  // namespace

HostOutput::HostOutput(const DisplayList& list, void* user)
    : user_(user), mapping_(list.mapping()), windowBounds_{{}, mapping_.hostSize},
      lineBounds_(windowBounds_) {
    // Lines may run over the whole recorded extent where that is larger than the window: with
    // 32000 by 24000 units and a window of 800 by 600, a line to x = 1000 goes out uncut.
    const DevicePoint extent = list.recordExtent();
    lineBounds_.low = {std::min(lineBounds_.low.x, extent.x),
                       std::min(lineBounds_.low.y, extent.y)};
    lineBounds_.high = {std::max(lineBounds_.high.x, extent.x),
                        std::max(lineBounds_.high.y, extent.y)};
    window_ = windowBounds_.box();
    lineLimits_ = lineBounds_.box();
}

// The move makes the host agree with the position that `hostPen_` is reset to.
void HostOutput::resetPen() {
    hostPen_ = {};
    host_.hostMoveTo(0, 0, user_);
}

void HostOutput::line(DevicePoint from, DevicePoint to) {
    // Most lines go on from where the last one ended, which has been mapped already.
    const DevicePoint hostFrom = from == lastEnd_ ? lastEndOnHost_ : mapping_.toHost(from);
    // The uncut end is kept, even when nothing of the line is visible, so that the next line
    // starts from its true point.
    lastEnd_ = to;
    lastEndOnHost_ = mapping_.toHost(to);
    if (lineBounds_.contains(hostFrom) && lineBounds_.contains(lastEndOnHost_))
        sendLine(hostFrom, lastEndOnHost_);
    else
        clipDeviceLine(hostFrom, lastEndOnHost_);
}

void HostOutput::clipDeviceLine(DevicePoint from, DevicePoint to) {
    const auto visible = clipSegmentToRect({toPoint2d(from), toPoint2d(to)}, lineLimits_);
    if (visible)
        sendLine(toDevicePoint(visible->start), toDevicePoint(visible->end));
}

void HostOutput::sendLine(DevicePoint from, DevicePoint to) {
    // A line of no length is still sent after a move, and dropped only if the pen already stands
    // there.
    if (from != hostPen_)
        host_.hostMoveTo(from.x, from.y, user_);
    else if (to == hostPen_)
        return;  // the last line has drawn this point
    hostPen_ = to;
    host_.hostLineTo(to.x, to.y, user_);
}

void HostOutput::polygon(std::span<const DevicePoint> points) {
    // Mapped and tested in one pass, since most lie inside.
    std::vector<DevicePoint>& onHost = drawingState().recordScratch;
    onHost.resize(points.size());
    bool inside = true;
    for (std::size_t i = 0; i < points.size(); ++i) {
        onHost[i] = mapping_.toHost(points[i]);
        inside &= windowBounds_.contains(onHost[i]);
    }
    if (!inside && !clipDevicePolygon(onHost))
        return;
    hostPen_ = NOWHERE;  // a plotter's pen moves to fill
    host_.hostFillPolygon({0, onHost.size() - 1}, onHost.data(), user_);
}

void HostOutput::polygonSet(std::span<const DevicePoint> points,
                            std::span<const std::int32_t> counts) {
    // This copies the points out of the scratch list that `mapped` returns.
    DeviceContours onHost{mapped(points), {counts.begin(), counts.end()}};
    if (!isInWindow(onHost.points))
        onHost = clipDeviceContours(onHost);
    if (onHost.points.empty() || !host_.hostFillMultiPolygon)
        return;
    hostPen_ = NOWHERE;
    host_.hostFillMultiPolygon(onHost.points, onHost.counts, user_);
}

// The clip takes the polygon as convex. `points` changes only when something is visible.
bool HostOutput::clipDevicePolygon(std::vector<DevicePoint>& points) const {
    Contour polygon = toContour(points);
    if (!clipConvexToWindow(polygon, window_))
        return false;
    points.clear();
    appendDevicePoints(polygon, points);
    return true;
}

DeviceContours HostOutput::clipDeviceContours(const DeviceContours& whole) const {
    const PolygonSet window = polygonSetFromPoints(window_.corners());
    DeviceContours visible;
    std::span<const DevicePoint> rest = whole.points;
    // The counts split the flat list: with 4 and 3, the first four points make one contour and the
    // next three another.
    for (const std::int32_t count : whole.counts) {
        visible.addClipped(toContour(rest.first(static_cast<std::size_t>(count))), window);
        rest = rest.subspan(static_cast<std::size_t>(count));
    }
    return visible;
}

bool HostOutput::isInWindow(std::span<const DevicePoint> points) const {
    return std::ranges::all_of(points, [&](DevicePoint p) { return windowBounds_.contains(p); });
}

// The result is the shared scratch list, which holds until the next call here or to `polygon`.
std::vector<DevicePoint>& HostOutput::mapped(std::span<const DevicePoint> points) const {
    std::vector<DevicePoint>& scratch = drawingState().recordScratch;
    scratch.resize(points.size());
    std::ranges::transform(points, scratch.begin(),
                           [&](DevicePoint point) { return mapping_.toHost(point); });
    return scratch;
}

void HostOutput::mapInPlace(std::span<DevicePoint> points) const {
    for (DevicePoint& point : points)
        point = mapping_.toHost(point);
}

void HostOutput::forwardImageRecord(ImageRecord record) const {
    record.firstCorner = mapping_.toHost(record.firstCorner);
    record.oppositeCorner = mapping_.toHost(record.oppositeCorner);
    mapInPlace(record.clipPoints);
    if (host_.hostImageRecord)
        host_.hostImageRecord(record, user_);
}

// `boundaryInPixels` goes out unmapped, unlike the other lists of points.
void HostOutput::forwardQuadRecord(QuadRecord record) const {
    mapInPlace(record.corners);
    mapInPlace(record.viewportClip);
    mapInPlace(record.boundary);
    if (host_.hostQuadRecord)
        host_.hostQuadRecord(record, user_);
}

void HostOutput::forwardStreamRecord(ByteSpan record) {
    VmBlob onHost(record.begin(), record.end());
    for (std::span<std::uint8_t> rest = onHost; !rest.empty();) {
        // Pixel bytes pass through unchanged, even across records: if 20 of 30 fit in this one,
        // the first 10 of the next are skipped before an item is looked for.
        const std::size_t pixels = std::min(pixelBytesLeft_, rest.size());
        pixelBytesLeft_ -= pixels;
        rest = rest.subspan(pixels > 0 ? pixels : std::min(mapStreamItem(rest), rest.size()));
    }
    if (host_.hostStreamRecord)
        host_.hostStreamRecord(onHost, user_);
}

/// Maps the item that `rest` starts with, and returns its size.
std::size_t HostOutput::mapStreamItem(std::span<std::uint8_t> rest) {
    if (const auto header = BlobStream(rest).read<ImageStreamHeader>();
        header && header->type == ImageStreamHeader::TYPE) {
        pixelFormat_ = header->format;
        return sizeof *header;
    }
    // What is neither a header nor a run is passed over as a row and stays as it is.
    auto run = BlobStream(rest).read<ImageStreamRun>();
    if (!run || run->type != ImageStreamRun::TYPE)
        return sizeof(ImageStreamRow);

    const auto mappedEnd = [&](ImageStreamRun::End end) {
        const Point2d onHost = mapping_.toHost(Point2d{end.x, end.y});
        end.x = onHost.x;
        end.y = onHost.y;
        return end;
    };
    // A step is a difference, so the origin is left out: with origin 100, span 400 and a host
    // width of 800, a start at 150 maps to 100 and a step of 3 to 6.
    const Point2d step = mapping_.sizeToHost({run->stepX, run->stepY});
    run->start = mappedEnd(run->start);
    run->end = mappedEnd(run->end);
    run->stepX = step.x;
    run->stepY = step.y;
    // `run` is a copy, so the mapped values have to be written back.
    std::memcpy(rest.data(), &*run, sizeof *run);

    // A negative count becomes 0, since the cast would make it huge. Ten pixels take 2 bytes as
    // bits and 30 otherwise.
    const auto count = static_cast<std::size_t>(run->pixelCount > 0 ? run->pixelCount : 0);
    pixelBytesLeft_ = pixelFormat_ == PixelFormat::Bits ? (count + 7) / 8 : count * 3;
    return sizeof *run;
}

}  // namespace vexal
