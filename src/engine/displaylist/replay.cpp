// Decoding the cells that a view meets.
#include "engine/displaylist/embedded.h"
#include "engine/displaylist/host_output.h"
#include "engine/displaylist/passes.h"

namespace vexal {
namespace {

/// Reports every twentieth of the bytes to be decoded.
class ReplayProgress {
public:
    // The step is at least 1, as `advance` divides by it. For 1000 bytes both the step and the
    // first mark are 50; for 10 bytes the step is 1 and the mark 0, so the first operation
    // reports.
    ReplayProgress(std::size_t total, void* user)
        : total_(total), step_(std::max<std::size_t>(total / 20, 1)), next_(total / 20),
          user_(user) {}

    void advance(std::size_t bytes) {
        done_ += bytes;
        if (done_ < next_)
            return;
        // In 64 bits the product does not overflow where `std::size_t` has 32. The total is not 0
        // here, since it includes the bytes just decoded.
        report(static_cast<int>(std::uint64_t{done_} * 100 / total_));
        // Moves the mark past all steps that one operation covered, so they make a single report.
        // With a step of 50, a mark of 50 and 130 bytes done, 13 percent is reported and the mark
        // goes to 150.
        next_ += ((done_ - next_) / step_ + 1) * step_;
    }

    void report(int percent) const {
        if (const ProgressCallback progress = drawingState().progress)
            progress(percent, user_);
    }

private:
    std::size_t total_, step_, next_, done_ = 0;
    void* user_;
};

/// The state of decoding one cell, each of which stands alone.
class CellReader {
public:
    // The cell before may have left the host with any pen, colour and lineweight. They are set
    // afresh here, because later attributes are sent only when they differ from `attributes_`.
    CellReader(const DisplayListCell& cell, HostOutput& output, void* user)
        : stream_(cell.stream), output_(output), user_(user) {
        output_.resetPen();
        sendColor();
        sendLineweight();
    }

    /// Returns how many bytes the operation had; 0 at the end.
    std::size_t replayOperation() {
        const std::size_t before = stream_.remaining();
        if (before == 0)
            return 0;
        // The three special operations are compared as whole bytes; any other byte is a set of pen
        // flags.
        const auto op = read<std::uint8_t>();
        if (op == DL_ATTRIBUTES)
            readAttributes();
        else if (op == DL_POLYGON)
            togglePolygon();
        else if (op == DL_EMBEDDED)
            readEmbedded();
        else
            readPenOp(op);
        return before - stream_.remaining();
    }

private:
    template <typename Value>
    Value read() {
        return stream_.read<Value>().value();
    }

    template <typename Record>
    Record readRecord() {
        Record record;
        transferEmbedded(EmbeddedReader(stream_), record);
        return record;
    }

    void sendColor() const {
        drawingState().hostSetColor(static_cast<Color>(attributes_.color), user_);
    }

    void sendLineweight() const {
        // A host may have no lineweight callback. For colours, `setColorCallback` puts a function
        // in place of a null one.
        if (const LineweightCallback setLineweight = drawingState().hostSetLineweight)
            setLineweight(attributes_.lineweight, user_);
    }

    void readAttributes() {
        const auto changes = [&](std::int32_t& attribute) {
            // The byte is read before the comparison, so an unchanged value is still taken from
            // the stream. An attribute whose bit is not set has no byte at all.
            const std::int32_t value = read<std::uint8_t>();
            return std::exchange(attribute, value) != value;
        };
        const auto present = read<std::uint8_t>();
        if ((present & DL_COLOR) && changes(attributes_.color))
            sendColor();
        if ((present & DL_LINEWEIGHT) && changes(attributes_.lineweight))
            sendLineweight();
    }

    void readPenOp(std::uint8_t op) {
        const auto readCoordinate = [&](std::int32_t& coordinate) {
            // Absolute coordinates take 16 bits, relative ones a signed 8. From (100, 50), a
            // relative operation with only an x of -5 leads to (95, 50): a coordinate that is not
            // given stays.
            coordinate = op & DL_ABSOLUTE ? read<std::int16_t>() : coordinate + read<std::int8_t>();
        };
        const DevicePoint from = position_;
        if (op & DL_HAS_X)
            readCoordinate(position_.x);
        if (op & DL_HAS_Y)
            readCoordinate(position_.y);

        // Points are only collected here. Move, line, line, move, line, line gives six points and
        // the counts 3 and 3. The first operation of a polygon must be a move, or there would be
        // no count to raise.
        if (inPolygon_) {
            if (op & DL_MOVE)
                counts_.push_back(0);
            ++counts_.back();
            points_.push_back(position_);
        } else if (op & DL_LINE) {
            output_.line(from, position_);
        }
    }

    // The same operation opens and closes a polygon, and the fill is sent at the closing one. At
    // least one point must lie between them.
    void togglePolygon() {
        inPolygon_ = !inPolygon_;
        if (inPolygon_) {
            points_.clear();
            counts_.clear();
        } else if (counts_.size() > 1) {
            output_.polygonSet(points_, counts_);
        } else {
            // Takes off the point that `writePolygon` added to close the contour.
            if (points_.back() == points_.front())
                points_.pop_back();
            output_.polygon(points_);
        }
    }

    void readEmbedded() {
        switch (read<EmbeddedKind>()) {
        case EmbeddedKind::Stream:
            return output_.forwardStreamRecord(readRecord<ByteSpan>());
        case EmbeddedKind::Image:
            return output_.forwardImageRecord(readRecord<ImageRecord>());
        case EmbeddedKind::Quad:
            return output_.forwardQuadRecord(readRecord<QuadRecord>());
        }
    }

    BlobStream stream_;
    HostOutput& output_;
    void* user_;
    PenAttributes attributes_{.color = COLOR_WHITE};
    DevicePoint position_;
    bool inPolygon_ = false;
    std::vector<DevicePoint> points_;
    std::vector<std::int32_t> counts_;
};

void replayCell(const DrawContext& context, const DisplayListCell& cell, HostOutput& output,
                ReplayProgress& progress) {
    CellReader reader(cell, output, context.userData());
    while (const std::size_t bytes = reader.replayOperation()) {
        // Every operation counts, moves and attributes too, so that the host gets its turns during
        // a long replay.
        countPrimitive(context);
        progress.advance(bytes);
    }
}

}  // namespace

// The context must have a display list. The mapping's origin and span give the window, in
// recording coordinates, that selects the cells.
void replayDisplayList(DrawContext& context) {
    const DisplayList& list = *context.displayList;
    const ReplayMapping& mapping = list.mapping();
    const auto selected = selectCellsInWindow(
        mapping.origin, {mapping.origin.x + mapping.span.x, mapping.origin.y + mapping.span.y});

    std::size_t total = 0;
    // Only selected cells count, or the progress would stay short of the end in a close view.
    for (std::size_t index = 0; index < CELL_COUNT; ++index)
        total += selected[index] ? list.cells[index].stream.size() : 0;

    ReplayProgress progress(total, context.userData());
    HostOutput output(list, context.userData());
    // Running out of memory gives up one cell, not the replay; the next starts with a new reader.
    // One output serves all cells.
    for (const std::size_t index : REPLAY_ORDER)
        if (selected[index] && !list.cells[index].stream.empty())
            catchAllocationFailure(
                Error::None, [&] { replayCell(context, list.cells[index], output, progress); });
    progress.report(100);
}

}  // namespace vexal
