/*
 * Turns each bitmap record into a Transfer and paints that on the canvas. The two record families
 * are laid out differently, but both readers describe the destination and the source as transforms
 * of one unit square. Painting walks the pixels of the picture, takes each centre back to the unit
 * square and from there into the bitmap, so stretching, mirroring and rotation need no cases of
 * their own. The raster operation then combines brush, source and the pixel already there. The
 * bitmap's bits are not copied, so the record's data must last until painting is done.
 */
#include "platform/portable/metafiles/emf_bitmaps.h"

#include <algorithm>
#include <limits>

namespace vexal::platform::emf {

namespace {

/// A raster operation: the truth table of a function of brush, source and destination.
class RasterOperation {
public:
    static constexpr std::uint32_t COPY_SOURCE = 0x00CC0020;

    // The table is the third byte of the code, 0xCC for COPY_SOURCE. A row's number is 4 for
    // brush, 2 for source and 1 for destination, added up, so 0xCC sets rows 2, 3, 6 and 7, those
    // where the source is 1.
    explicit RasterOperation(std::uint32_t code) : table_(code >> 16 & 0xFF) {}

    // Compares the rows that differ in the source bit alone, 0 and 1 with 2 and 3, and 4 and 5
    // with 6 and 7. For 0xCC they differ; for 0xF0, which copies the brush, they are equal and the
    // result is false.
    bool usesSource() const { return ((table_ >> 2 ^ table_) & 0x33) != 0; }
    // The same test for rows four apart, which differ in the brush bit alone.
    bool usesBrush() const { return ((table_ >> 4 ^ table_) & 0x0F) != 0; }

    Color operator()(Color brush, Color source, Color destination) const {
        Color result = 0;
        for (unsigned row = 0; row < 8; ++row) {
            // Each row that is set adds the bits whose operands match it, so all bits of the
            // colour are worked out together.
            if (table_ >> row & 1)
                result |= (row & 4 ? brush : ~brush) & (row & 2 ? source : ~source) &
                          (row & 1 ? destination : ~destination);
        }
        // The complements also set bits above the colour, which the mask removes.
        return result & WHITE;
    }

private:
    unsigned table_;
};

struct EmbeddedBitmap {
    DibView dib;  // without its palette, which moves with this object
    std::vector<Color> palette;
    bool topDown = false;

    /// Nothing outside the bitmap.
    std::optional<Color> colorAt(PointF point) const {
        // Written as a negation so that a NaN coordinate is refused too, before the conversion to
        // integers.
        if (!(point.x >= 0 && point.x < dib.size.width && point.y >= 0 &&
              point.y < dib.size.height))
            return std::nullopt;
        const auto x = static_cast<std::int32_t>(point.x), y = static_cast<std::int32_t>(point.y);
        // The palette is attached to a copy of the view at each call, because a view stored
        // earlier could refer to the vector of an object since moved.
        DibView view = dib;
        view.palette = palette;
        // Here y counts from the top, while pixel() takes rows as if they were stored from the
        // bottom up. Row 0 of a top-down bitmap of 10 rows is therefore asked for as row 9.
        return view.pixel(x, topDown ? dib.size.height - 1 - y : y);
    }
};

std::vector<Color> readPalette(Record& header, int bitsPerPixel, std::uint32_t colorsUsed) {
    const std::uint32_t most = 1U << bitsPerPixel;
    // Zero stands for a full palette, and larger counts are cut to what the depth can index, 256
    // for 8 bits. Entries are stored as blue, green, red and a spare byte.
    std::vector<Color> palette(colorsUsed != 0 ? std::min(colorsUsed, most) : most);
    for (Color& color : palette) {
        const auto entry = header.bytes(4);
        color = makeColor(entry[2], entry[1], entry[0]);
    }
    return palette;
}

/// Whether a bitmap's palette holds colours, and not indices into a palette of the metafile's.
bool readUsesColors(Record& record) {
    return record.dword() == 0;
}

/// Reads the four fields that say where in the record a bitmap lies, and then the bitmap.
std::optional<EmbeddedBitmap> readBitmap(Record& record) {
    constexpr std::uint32_t HEADER_SIZE = 40, UNCOMPRESSED = 0, BIT_FIELDS = 3;
    const std::uint32_t headerOffset = record.dword(), headerLength = record.dword();
    const std::uint32_t bitsOffset = record.dword(), bitsLength = record.dword();
    if (headerLength < HEADER_SIZE)
        return std::nullopt;

    // A reader of its own for the header leaves the outer record just after the four fields, where
    // the callers go on reading.
    Record header(record.bytesAt(headerOffset, headerLength));
    const std::uint32_t headerSize = header.dword();
    const std::int32_t width = header.integer(), height = header.integer();
    // The lowest integer has no positive counterpart, so std::abs below could not represent its
    // height.
    require(width >= 0 && height != std::numeric_limits<std::int32_t>::min());
    header.skip(2);  // one plane
    EmbeddedBitmap bitmap{.dib = {{width, std::abs(height)}, header.word()}, .topDown = height < 0};
    const std::uint32_t compression = header.dword();
    if (!bitmap.dib.hasKnownDepth() || (compression != UNCOMPRESSED && compression != BIT_FIELDS))
        return std::nullopt;
    header.skip(12);  // the size again, and the resolution
    const std::uint32_t colorsUsed = header.dword();
    header.skip(4);

    if (bitmap.dib.bitsPerPixel <= 8) {
        // Forty bytes have been read by now. The palette follows the whole header, so one of 108
        // bytes has 68 more to pass.
        header.skip(headerSize - HEADER_SIZE);
        bitmap.palette = readPalette(header, bitmap.dib.bitsPerPixel, colorsUsed);
    } else if (compression == BIT_FIELDS) {
        // Braced values are evaluated from left to right, which keeps the three masks in their
        // stored order.
        bitmap.dib.bitFields = {header.dword(), header.dword(), header.dword()};
    }
    // A tall bitmap may come in bands, each record holding fewer rows than its header counts.
    if (bitmap.dib.byteCount() > bitsLength)
        bitmap.dib.size.height = static_cast<std::int32_t>(bitsLength / bitmap.dib.stride());
    // With 8000 bytes at a stride of 400, the height has just been cut to 20 rows, and colorAt
    // gives nothing beyond them.
    bitmap.dib.bits = record.bytesAt(bitsOffset, bitsLength).data();
    return bitmap;
}

/// The transform that takes the unit square to a rectangle.
Affine rectangle(PointF corner, PointF size) {
    // Corner (10, 20) and size (30, 40) take (0, 0) to (10, 20) and (1, 1) to (40, 60). A negative
    // size mirrors.
    return Affine::scaling(size).then(Affine::translation(corner));
}

struct Transfer {
    Affine destination, source;
    std::uint32_t operation = RasterOperation::COPY_SOURCE;
    std::optional<EmbeddedBitmap> bitmap;
};

Transfer readBlt(Record& record, bool stretches) {
    constexpr std::size_t SOURCE_TRANSFORM_AND_BACKGROUND = 28;
    const PointF corner = record.point(), size = record.point();
    Transfer transfer{.destination = rectangle(corner, size), .operation = record.dword()};
    const PointF sourceCorner = record.point();
    record.skip(SOURCE_TRANSFORM_AND_BACKGROUND);
    if (!readUsesColors(record))
        return transfer;
    transfer.bitmap = readBitmap(record);
    // The source size of a stretching record comes after the bitmap's four fields, so this must
    // follow readBitmap. The other kind has no size of its own and uses the destination's.
    transfer.source = rectangle(sourceCorner, stretches ? record.point() : size);
    return transfer;
}

Transfer readDibits(Record& record, bool stretches) {
    constexpr std::size_t BITMAP_PLACE_SIZE = 16;
    const PointF corner = record.point();
    PointF sourceCorner = record.point();
    const PointF sourceSize = record.point();
    // Whether the palette holds colours is stored after the bitmap's place but decides whether to
    // read it. The copy stays at the place while the record moves on.
    Record place(record);
    record.skip(BITMAP_PLACE_SIZE);
    Transfer transfer{.bitmap = readUsesColors(record) ? readBitmap(place) : std::nullopt};
    if (stretches)
        transfer.operation = record.dword();
    else
        sourceCorner.y -= record.dword();  // the first row of this band
    transfer.destination = rectangle(corner, stretches ? record.point() : sourceSize);
    // These records count the source's rows from the bottom.
    if (transfer.bitmap)
        sourceCorner.y = transfer.bitmap->dib.size.height - sourceCorner.y - sourceSize.y;
    // The flip uses the height of the rows present: of 100 rows, 30 taken from row 10 upwards
    // begin at row 60 from the top.
    transfer.source = rectangle(sourceCorner, sourceSize);
    return transfer;
}

Rect pixelsUnder(const Affine& unitSquareToPicture, Size picture) {
    const Polyline corners = unitSquareToPicture(Box{{0, 0}, {1, 1}}.corners());
    const auto [left, right] = std::ranges::minmax(corners, {}, &PointF::x);
    const auto [top, bottom] = std::ranges::minmax(corners, {}, &PointF::y);
    // Rounding the edges keeps the pixels whose centres lie between them: a left edge of 2.6
    // starts at pixel 3, as the centre 2.5 is outside. Off the picture the rectangle comes out
    // empty and the loops do not run.
    return {std::max(roundToPixel(left.x), 0), std::max(roundToPixel(top.y), 0),
            std::min(roundToPixel(right.x), picture.width),
            std::min(roundToPixel(bottom.y), picture.height)};
}

void paint(const Transfer& transfer, const State& state, Canvas& canvas) {
    const RasterOperation combine(transfer.operation);
    if ((combine.usesSource() && !transfer.bitmap) || (combine.usesBrush() && !state.brush.color))
        return;
    const Affine toPicture = transfer.destination.then(state.mapping.toPicture());
    const Affine fromPicture = toPicture.inverse();
    const Rect area = pixelsUnder(toPicture, canvas.size());
    const Color brush = state.brush.color.value_or(BLACK);
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        for (std::int32_t x = area.left; x < area.right; ++x) {
            const PointF unit = fromPicture(PointF{x + 0.5, y + 0.5});
            // Under a rotation the enclosing rectangle also holds pixels outside the shape, which
            // are passed over here.
            if (!(unit.x >= 0 && unit.x <= 1 && unit.y >= 0 && unit.y <= 1))
                continue;
            // Black stands in when the operation ignores the source, so that the pixel is still
            // painted. Where a needed source point falls outside the bitmap, the canvas keeps its
            // pixel.
            const auto source =
                combine.usesSource() ? transfer.bitmap->colorAt(transfer.source(unit)) : BLACK;
            if (source)
                canvas.setPixel({x, y}, combine(brush, *source, canvas.pixel({x, y})));
        }
    }
}

}  // namespace

bool playBitmapRecord(RecordType type, Record& record, const State& state, Canvas& canvas) {
    const bool isBlt = type == RecordType::BitBlt || type == RecordType::StretchBlt;
    const bool stretches = type == RecordType::StretchBlt || type == RecordType::StretchDibits;
    // Decided before anything is read, so a record of another kind is left untouched for the
    // caller.
    if (!isBlt && !stretches && type != RecordType::SetDibitsToDevice)
        return false;
    record.skip(Record::BOUNDS_SIZE);
    paint(isBlt ? readBlt(record, stretches) : readDibits(record, stretches), state, canvas);
    return true;
}

}  // namespace vexal::platform::emf
