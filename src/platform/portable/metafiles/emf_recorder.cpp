// Records an enhanced metafile.
#include "platform/byte_writer.h"
#include "platform/portable/canvas.h"
#include "platform/portable/metafiles/emf_format.h"
#include "platform/portable/metafiles/recorder.h"

#include <algorithm>
#include <limits>
#include <string>

namespace vexal::platform {

namespace {

using emf::RecordType;

// There is no screen to refer to, so the metafile describes one of exactly 96 pixels an inch.
constexpr Size SCREEN_PIXELS{1920, 1440};
// 1920 pixels at 96 an inch are 20 inches, or 508 mm; 1440 are 15 inches, or 381 mm. Both come out
// whole, so the two sizes have to be changed together.
constexpr Size SCREEN_MILLIMETRES{508, 381};

// 96 pixels give 96 * 100 * 508 / 1920 = 2540, one inch. The ratio of the widths serves heights
// too, since the pixels are square. The factor 100.0 keeps the product out of integer arithmetic.
std::int32_t toHundredthsOfMillimetre(std::int32_t pixels) {
    return roundToPixel(pixels * 100.0 * SCREEN_MILLIMETRES.width / SCREEN_PIXELS.width);
}

// Records collect in records_ while drawing goes on. The header is made last, in close(), because
// it states the total size and the number of records.
class EmfRecorder final : public MetafileRecorder {
public:
    // Each of the two names ends with a zero and one more closes the pair: "A" and "B" make 5
    // characters.
    EmfRecorder(Size size, EnhMetafileDescription description) : size_(size) {
        description_.append(description.application).append(1, '\0');
        description_.append(description.picture).append(2, '\0');
    }

    void setPixel(Point point, Color color) override {
        record(RecordType::SetPixel, point.x, point.y, color & WHITE);
    }

    std::optional<std::vector<std::uint8_t>> close() override {
        // Selecting stock objects first makes sure that none of the metafile's own is still
        // selected when it is deleted.
        record(RecordType::SelectObject, emf::StockObject::BlackPen);
        record(RecordType::SelectObject, emf::StockObject::WhiteBrush);
        deleteObjects();
        constexpr std::uint32_t PALETTE_OFFSET = 16, END_RECORD_SIZE = 20;
        // The last field repeats the size of this record: 8 bytes of head and three fields of 4
        // make 20.
        record(RecordType::EndOfFile, 0, PALETTE_OFFSET, END_RECORD_SIZE);
        if (records_.bytes().size() > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        ByteWriter file = header();
        file.append(records_.bytes());
        return file.take();
    }

private:
    /// Index 0 stands for the metafile itself.
    static int indexOf(int slot) { return slot + 1; }

    ByteWriter header() const {
        constexpr std::uint32_t FIXED_SIZE = 108, VERSION = 0x10000;
        // Rounded up to an even number, as each character takes two bytes and the record must end
        // on a multiple of four: 5 characters become 6, and the size 108 + 12 = 120.
        const std::size_t paddedLength = (description_.size() + 1) / 2 * 2;
        const std::size_t size = FIXED_SIZE + 2 * paddedLength;
        ByteWriter out;
        out.dwords(RecordType::Header, size);
        // The bounds include their last pixel, so a width of 100 ends at 99.
        out.dwords(0, 0, size_.width - 1, size_.height - 1);
        out.dwords(0, 0, toHundredthsOfMillimetre(size_.width),
                   toHundredthsOfMillimetre(size_.height));
        // The size is that of the whole file. The count needs one more for the header, which does
        // not go through beginRecord().
        out.dwords(emf::SIGNATURE, VERSION, size + records_.bytes().size(), recordCount_ + 1);
        out.words(indexOf(OBJECT_SLOTS), 0);
        out.dwords(description_.size(), FIXED_SIZE, 0);  // and no palette
        out.dwords(SCREEN_PIXELS.width, SCREEN_PIXELS.height);
        out.dwords(SCREEN_MILLIMETRES.width, SCREEN_MILLIMETRES.height);
        out.dwords(0, 0, 0);  // no pixel format, no OpenGL
        out.dwords(SCREEN_MILLIMETRES.width * 1000, SCREEN_MILLIMETRES.height * 1000);
        // The padding may read the element at size(), which std::string defines as a zero. The
        // cast keeps bytes from 0x80 up from being widened as negative numbers.
        for (std::size_t i = 0; i < paddedLength; ++i)
            out.words(static_cast<std::uint8_t>(description_[i]));
        return out;
    }

    // The size covers the head as well, and the caller must then write exactly dwordCount fields,
    // or a reader would look for the next record in the wrong place.
    void beginRecord(RecordType type, std::size_t dwordCount) {
        records_.dwords(type, emf::RECORD_HEAD_SIZE + 4 * dwordCount);
        ++recordCount_;
    }

    template <typename... Fields>
    void record(RecordType type, Fields... fields) {
        beginRecord(type, sizeof...(fields));
        records_.dwords(fields...);
    }

    void recordCreatePen(int slot, const std::optional<Stroke>& stroke) override {
        // Without a stroke the default one supplies width and colour, so the record keeps its full
        // length; the null style is what makes the pen draw nothing.
        const auto [color, width] = stroke.value_or(Stroke());
        record(RecordType::CreatePen, indexOf(slot), stroke ? emf::PEN_SOLID : emf::PEN_NULL, width,
               0, color & WHITE);
    }

    void recordCreateBrush(int slot, Color color) override {
        record(RecordType::CreateBrush, indexOf(slot), emf::BRUSH_SOLID, color & WHITE, 0);
    }

    void recordSelect(int slot) override { record(RecordType::SelectObject, indexOf(slot)); }
    void recordDelete(int slot) override { record(RecordType::DeleteObject, indexOf(slot)); }
    void recordFillMode(FillMode mode) override { record(RecordType::SetFillMode, mode); }
    void recordMove(Point point) override { record(RecordType::MoveTo, point.x, point.y); }
    void recordLine(Point point) override { record(RecordType::LineTo, point.x, point.y); }

    // The vertices must not be empty, as minmax has no result for an empty range.
    void recordPolygon(std::span<const Point> vertices) override {
        const auto [left, right] = std::ranges::minmax(vertices, {}, &Point::x);
        const auto [top, bottom] = std::ranges::minmax(vertices, {}, &Point::y);
        // Four bounds and the count make the 5, and each vertex adds two: a triangle takes 11
        // fields.
        beginRecord(RecordType::Polygon, 5 + 2 * vertices.size());
        records_.dwords(left.x, top.y, right.x, bottom.y, vertices.size());
        for (const Point& vertex : vertices)
            records_.dwords(vertex.x, vertex.y);
    }

    Size size_;
    std::string description_;
    ByteWriter records_;
    std::uint32_t recordCount_ = 0;
};

}  // namespace

std::unique_ptr<MetafileContext> createEnhMetafile(Size size, EnhMetafileDescription description) {
    return std::make_unique<EmfRecorder>(size, description);
}

}  // namespace vexal::platform
