// The callbacks that stand in for the host's while a pass is recorded.
#include "engine/displaylist/embedded.h"
#include "engine/displaylist/host_output.h"
#include "engine/displaylist/passes.h"

namespace vexal {
namespace {

// The state of one recording pass. What a drawer sends goes into a cell of the list first and
// then, unless the pass only measures, through `host` to the real callbacks.
struct Recording {
    DisplayList& list;
    HostOutput host;
    bool measuringOnly;  ///< nothing is kept, and its lines and fills go to no host
    PenAttributes attributes{.color = COLOR_WHITE};
    DevicePoint recordPen;

    /// The cell, ready for a primitive in the current colour and lineweight.
    DisplayListCell& open(std::size_t index) {
        // Cells are replayed alone and not in the order of drawing, so the attributes in force are
        // handed to the cell before each primitive, whatever other cells were given meanwhile.
        list.cells[index].writeAttributes(attributes);
        return list.cells[index];
    }

    // Writes the operation, the kind and then the record, the order in which `CellReader` takes
    // them back. A measuring pass writes nothing here, though the callers still forward the
    // record.
    void embed(EmbeddedKind kind, const auto& record) {
        if (measuringOnly)
            return;
        CellStream& stream = list.cells[ROOT_CELL].stream;
        writeBlobValue(stream, DL_EMBEDDED);
        writeBlobValue(stream, kind);
        transferEmbedded(EmbeddedWriter(stream), record);
    }
};

// A callback has only the host's user data to go by.
std::optional<Recording> recording;

// Writes nothing: the move gets into a cell only when a line starts from it, so a move followed by
// another move leaves no trace.
void recordMoveTo(std::int32_t x, std::int32_t y, void* /*user*/) {
    recording->recordPen = clampToCells({x, y});
}

void recordLineTo(std::int32_t x, std::int32_t y, void* /*user*/) {
    const DevicePoint to = clampToCells({x, y});
    // The pen has to follow in a measuring pass too, so this stands before the return.
    const DevicePoint from = std::exchange(recording->recordPen, to);
    if (recording->measuringOnly)
        return;
    DisplayListCell& cell = recording->open(commonCellInside(from, to));
    // A line that goes on from the cell's last point needs no move. One that continues a line kept
    // in another cell does, because this cell ends elsewhere.
    if (cell.last != from)
        cell.writeMoveOp(from);
    cell.writeLineOp(to);
    recording->host.line(from, to);
}

// The move marks the start of a contour: inside a polygon, the reader opens a new count at each
// one. There must be at least one point.
void writeContour(DisplayListCell& cell, std::span<const DevicePoint> points) {
    cell.writeMoveOp(clampToCells(points.front()));
    for (const DevicePoint point : points.subspan(1))
        cell.writeLineOp(clampToCells(point));
}

// The bounding box of all points chooses the cell, and a pair of DL_POLYGON operations encloses
// the contour.
void writePolygon(std::span<const DevicePoint> points) {
    DevicePoint low = points.front();
    DevicePoint high = low;
    for (const DevicePoint point : points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    DisplayListCell& cell = recording->open(commonCell(low, high));
    cell.stream.push_back(DL_POLYGON);
    writeContour(cell, points);
    // The reader drops one last point that equals the first, so one is added here. A triangle A B
    // C is written as A B C A and read as A B C; a contour that came as A B C A is written as A B
    // C A A and keeps its own closing point.
    cell.writeLineOp(clampToCells(points.front()));
    cell.stream.push_back(DL_POLYGON);
}

void writePolygonSet(std::span<const DevicePoint> points, std::span<const std::int32_t> counts) {
    DisplayListCell& cell = recording->open(ROOT_CELL);
    cell.stream.push_back(DL_POLYGON);
    std::span<const DevicePoint> rest = points;
    for (const std::int32_t count : counts) {
        // Contours of a set get no closing point. Counts of 4 and 3 take points 0 to 3 and then 4
        // to 6; each count must be at least 1, and their sum no more than the number of points.
        writeContour(cell, rest.first(static_cast<std::size_t>(count)));
        rest = rest.subspan(static_cast<std::size_t>(count));
    }
    cell.stream.push_back(DL_POLYGON);
}

// Keeps the recorder's pen and the engine's last point equal after a fill, as a following line
// starts from there.
void leavePenAt(DevicePoint point) {
    recording->recordPen = drawingState().lastDevicePoint = clampToCells(point);
}

void recordPolygon(IndexRange range, const DevicePoint* allPoints, void* /*user*/) {
    const std::span<const DevicePoint> points = range.of(allPoints);
    if (!recording->measuringOnly) {
        writePolygon(points);
        recording->host.polygon(points);
    }
    leavePenAt(points.front());
}

void recordPolygonSet(std::span<const DevicePoint> points, std::span<const std::int32_t> counts,
                      void* /*user*/) {
    if (!recording->measuringOnly) {
        writePolygonSet(points, counts);
        recording->host.polygonSet(points, counts);
    }
    leavePenAt(points.front());
}

// The list notes the colour that was asked for, not the one the host returns. It reaches a cell
// only with the next primitive, so a colour that draws nothing takes no room.
Color recordSetColor(Color color, void* user) {
    recording->attributes.color = color;
    return drawingState().hostSetColor(color, user);
}

void recordSetLineweight(std::int32_t lineweight, void* user) {
    const DrawingState& state = drawingState();
    if (!state.rawLineweights)
        lineweight = recording->list.mapping().toHost(DevicePoint{lineweight, 0}).x;
    // The cells get the same number as the host, already mapped, and replay sends it on as read.
    recording->attributes.lineweight = lineweight;
    state.hostSetLineweight(lineweight, user);
}

// The list keeps the record in recording coordinates; `HostOutput` does the mapping for the host.
void recordStreamRecord(ByteSpan record, void* /*user*/) {
    recording->embed(EmbeddedKind::Stream, record);
    recording->host.forwardStreamRecord(record);
}

void recordImageRecord(const ImageRecord& record, void* /*user*/) {
    recording->embed(EmbeddedKind::Image, record);
    recording->host.forwardImageRecord(record);
}

void recordQuadRecord(const QuadRecord& record, void* /*user*/) {
    recording->embed(EmbeddedKind::Quad, record);
    recording->host.forwardQuadRecord(record);
}

void beginRecordingPass(DisplayList& list, void* user, bool measuringOnly) {
    list.cells = {};
    HostOutput host(list, user);
    host.resetPen();  // may throw, so it comes before all that would have to be undone
    // The callbacks are exchanged only after this, since they use `recording` without asking
    // whether it is filled.
    recording.emplace(Recording{list, host, measuringOnly});
}

/// What the host has no callback for stays without one, so that no drawer works for nobody.
void startRecording(DrawingState& state) {
    state.moveTo = recordMoveTo;
    state.lineTo = recordLineTo;
    state.fillPolygon = recordPolygon;
    state.fillMultiPolygon = recordPolygonSet;
    state.setColor = recordSetColor;
    state.setLineweight = state.hostSetLineweight ? recordSetLineweight : nullptr;
    state.streamRecord = state.hostStreamRecord ? recordStreamRecord : nullptr;
    state.imageRecord = state.hostImageRecord ? recordImageRecord : nullptr;
    state.quadRecord = state.hostQuadRecord ? recordQuadRecord : nullptr;
}

void stopRecording(DrawingState& state) {
    state.moveTo = state.hostMoveTo;
    state.lineTo = state.hostLineTo;
    // Fills go back to the forwarding functions, not straight to the host's, because those also
    // keep `lastDevicePoint` up to date.
    state.fillPolygon = forwardPolygon;
    state.fillMultiPolygon = forwardPolygonSet;
    state.setColor = state.hostSetColor;
    state.setLineweight = state.hostSetLineweight;
    state.streamRecord = state.hostStreamRecord;
    state.imageRecord = state.hostImageRecord;
    state.quadRecord = state.hostQuadRecord;
}

}  // namespace

RecordingPass::RecordingPass(DrawContext& context) : context_(context) {
    DisplayList* list = context.displayList.get();
    if (!list)
        return;
    beginRecordingPass(*list, context.userData(), context.measuringOnly);
    context.lastColorSent = -1;
    context.lastLineweightSent = -1;
    // `setupDrawContext` copies this, so external references set up during the pass get the same
    // scale.
    context.displayListScale = list->recordScale();
    startRecording(drawingState());
}

RecordingPass::~RecordingPass() {
    if (!context_.displayList)
        return;
    // The host's callbacks must be back before `recording` is emptied, as the recorder's would
    // reach into it.
    stopRecording(drawingState());
    context_.displayListScale = 1;
    recording.reset();
}

void RecordingPass::complete() {
    // A measuring pass has left the cells empty, so its list never counts as valid.
    context_.displayListValid = context_.displayList != nullptr && !context_.measuringOnly;
}

}  // namespace vexal
