/*
 * Writes a picture as a stream of values: for each viewport a header, then the rows from the top
 * down, each a marker followed by its visible runs. A run holds its two ends, with place and
 * colour, and then the pixels after its first. The buffer cuts the stream by size alone, so a
 * record may end in the middle of a row or hold the end of one viewport and the start of the next.
 */
#include "entities/image/image_pixels.h"

#include "engine/clip_regions.h"
#include "engine/clipped_output.h"
#include "engine/scoped_value.h"
#include "entities/image/image_plane.h"

namespace vexal {
namespace {

constexpr std::uint64_t PIXELS_PER_STEP = 4;

/// Cuts the stream into records, never within a value.
class RecordBuffer {
public:
    explicit RecordBuffer(void* user) : user_(user) {}

    void write(const auto& value) {
        writeBlobValue(bytes_, value);
        // Checked after the value is in, so a record can exceed the limit by up to one value.
        if (bytes_.size() > FULL)
            send();
    }

    void send() {
        if (!bytes_.empty())
            drawingState().streamRecord(bytes_, user_);
        bytes_.clear();
    }

private:
    static constexpr std::size_t FULL = 16'000;

    void* user_;
    VmBlob bytes_;
};

class PixelStreamer {
public:
    PixelStreamer(const LineContext& line, const ImageBody& image, const BmpPicture& picture)
        : line_(line), image_(image), picture_(picture), buffer_(line.context->userData()) {}

    void emitImage() {
        for (const std::size_t viewport : drawnViewports(line_)) {
            buffer_.write(ImageStreamHeader{.width = picture_.width(),
                                            .height = picture_.height(),
                                            .format = picture_.isBilevel() ? PixelFormat::Bits
                                                                           : PixelFormat::Rgb});
            for (std::int32_t row = picture_.height() - 1; row >= 0; --row) {
                // Written even for a row that is clipped away, so that each row of the picture has
                // its marker.
                buffer_.write(ImageStreamRow{});
                emitImageRowPiece(row, viewport);
            }
        }
        // Sends what is left below the limit, which would otherwise be lost.
        buffer_.send();
    }

private:
    /// A row is sent along the top edge of its pixels, but it is clipped along their middle, so
    /// that a boundary on the edge between two rows keeps the one inside and drops the other.
    void emitImageRowPiece(std::int32_t row, std::size_t viewport) {
        // An image 100 high with 50 rows of pixels has rows 2 high: row 49, the top one, has its
        // upper edge at 100 and its middle at 99.
        const double pixelHeight = image_.size.y / picture_.height();
        const auto across = [&](double y) {
            const auto onDevice = [&](double x) {
                return projectPointToDevice(pixelToPlane({x, y}, image_),
                                            (*line_.matrices)[viewport]);
            };
            return DeviceSegment{onDevice(0), onDevice(image_.size.x)};
        };
        const DeviceSegment whole = across(pixelHeight * (row + 1));
        const DeviceSegment middle = across(pixelHeight * (row + 0.5));
        // Carries a point clipped on the middle line over to the top edge, by its share of the
        // row's length.
        const auto onTopEdge = [&](Point2d point) {
            return lerp(whole.start, whole.end, shareAlong(point, middle));
        };
        clipLineToRegions(line_, middle, viewport, pieces_);
        for (const DeviceSegment& piece : pieces_)
            emitRun(row, whole, {onTopEdge(piece.start), onTopEdge(piece.end)});
    }

    /// How far along a row a point lies, from 0 at its start to 1 at its end.
    static double shareAlong(Point2d point, const DeviceSegment& row) {
        // The point is projected onto the row. A row of no length divides 0 by 0 and gives NaN.
        const Point2d along = row.end - row.start;
        return dot(point - row.start, along) / dot(along, along);
    }

    /// How many pixels from the start of a row a point on it lies.
    double columnAt(Point2d point, const DeviceSegment& whole) const {
        const double column = shareAlong(point, whole) * picture_.width();
        const double nearest = std::round(column);  // rounding must not bring in one more pixel
        return std::clamp<double>(std::abs(column - nearest) < 1e-6 ? nearest : column, 0,
                                  picture_.width());
    }

    void emitRun(std::int32_t row, const DeviceSegment& whole, DeviceSegment piece) {
        if (columnAt(piece.end, whole) < columnAt(piece.start, whole))
            std::swap(piece.start, piece.end);
        const double from = columnAt(piece.start, whole), to = columnAt(piece.end, whole);
        // Written this way round, the test drops NaN, from a row seen end-on, as well as an empty
        // run.
        if (!(from < to))
            return;

        // From 2.25 to 5.5, `first` is 2 and `end` is 6, so pixels 2 to 5 are touched. The
        // fractions are the uncovered parts of the outer pixels, 0.25 and 0.5, and pixelCount is
        // 3. Pixel 2 travels only in the start, while pixel 5 gives the end its colour and is also
        // the last of the three that follow.
        const auto first = saturate<std::int32_t>(from),
                   end = saturate<std::int32_t>(std::ceil(to));
        // The division rounds down, so a run of fewer than 4 pixels costs nothing.
        spendWork(static_cast<std::uint64_t>(end - first) / PIXELS_PER_STEP);
        const auto runEnd = [&](Point2d at, double column, double fraction, std::int32_t pixel) {
            const Rgb color = picture_.readBmpPixel(pixel, row);
            return ImageStreamRun::End{at.x,     at.y,      column,      static_cast<double>(row),
                                       fraction, color.red, color.green, color.blue};
        };
        const Point2d step = (piece.end - piece.start) / (to - from);
        buffer_.write(ImageStreamRun{.start = runEnd(piece.start, first, from - first, first),
                                     .end = runEnd(piece.end, end, end - to, end - 1),
                                     .pixelCount = end - first - 1,
                                     .stepX = step.x,
                                     .stepY = step.y});
        if (picture_.isBilevel())
            emitBits(row, first + 1, end);
        else
            for (std::int32_t column = first + 1; column < end; ++column)
                buffer_.write(picture_.readBmpPixel(column, row));
    }

    void emitBits(std::int32_t row, std::int32_t column, std::int32_t end) {
        while (column < end) {
            std::uint8_t byte = 0;
            // The leftmost pixel takes the highest bit, and unused bits of a last byte stay 0:
            // white, black, white gives 0xA0.
            for (std::uint8_t bit = 0x80; bit != 0 && column < end; bit >>= 1)
                if (picture_.readBmpPixel(column++, row) != Rgb{})
                    byte |= bit;
            buffer_.write(byte);
        }
    }

    const LineContext& line_;
    const ImageBody& image_;
    const BmpPicture& picture_;
    RecordBuffer buffer_;
    std::vector<DeviceSegment> pieces_;
};

}  // namespace

void renderImagePixels(const LineContext& line, const ImageBody& image, const BmpPicture& picture) {
    DrawContext& context = *line.context;
    Flags<ImageStreamFlag> flags;
    flags.set(ImageStreamFlag::FrameFollows, context.imageFrame);
    // This and the clip below are scoped to the function, so both are in place until emitImage()
    // has sent its last record.
    const ScopedValue announced(drawingState().imageFlags, flags);

    std::optional<ScopedClipRegion> clip;
    if (isClipped(image))
        clip.emplace(context, imageOutline(image), *line.matrices);
    PixelStreamer(line, image, picture).emitImage();
}

}  // namespace vexal
