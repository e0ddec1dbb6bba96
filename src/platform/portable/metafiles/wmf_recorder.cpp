// Records a Windows metafile. Its fields are 16-bit words, and a single point puts y before x.
#include "platform/byte_writer.h"
#include "platform/portable/metafiles/emf_format.h"
#include "platform/portable/metafiles/recorder.h"

#include <algorithm>
#include <limits>

namespace vexal::platform {

namespace {

enum class Function : std::uint16_t {
    EndOfFile = 0x0000,
    SetMapMode = 0x0103,
    SetFillMode = 0x0106,
    SelectObject = 0x012D,
    DeleteObject = 0x01F0,
    SetWindowOrigin = 0x020B,
    SetWindowExtent = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePen = 0x02FA,
    CreateBrush = 0x02FC,
    Polygon = 0x0324,
    SetPixel = 0x041F,
};

// The limit on either side of zero. A coordinate of 40000 is written as 32767; cut to 16 bits it
// would turn into -25536.
constexpr std::int32_t LARGEST_FIELD = std::numeric_limits<std::int16_t>::max();

std::int32_t toField(std::int32_t value) {
    return std::clamp(value, -LARGEST_FIELD, LARGEST_FIELD);
}

// Gathers the records in memory and writes the header only in close(), because the header gives
// the size of the whole file and of its longest record.
class WmfRecorder final : public MetafileRecorder {
public:
    explicit WmfRecorder(Size extent) {
        // The mode goes first, since a player ignores a window extent while one of the fixed map
        // modes is set.
        record(Function::SetMapMode, emf::MapMode::Anisotropic);
        recordPoint(Function::SetWindowOrigin, {0, 0});
        recordPoint(Function::SetWindowExtent, {extent.width, extent.height});
    }

    void setPixel(Point point, Color color) override {
        // A colour fills two fields, its low word and then its blue, and the point follows with y
        // first.
        record(Function::SetPixel, color, blueOf(color), toField(point.y), toField(point.x));
    }

    std::optional<std::vector<std::uint8_t>> close() override {
        constexpr std::uint16_t IN_MEMORY = 1, HEADER_WORDS = 9, VERSION = 0x0300;
        // Both steps add records, so they have to come before the sizes are read for the header.
        deleteObjects();
        record(Function::EndOfFile);
        if (overflowed_ || records_.bytes().size() > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        ByteWriter file;
        file.words(IN_MEMORY, HEADER_WORDS, VERSION);
        // Sizes are counted in 16-bit words, hence the half, and the header counts itself.
        file.dwords(HEADER_WORDS + records_.bytes().size() / 2);
        file.words(OBJECT_SLOTS);
        file.dwords(longestRecord_);
        file.words(0);
        file.append(records_.bytes());
        return file.take();
    }

private:
    // Starts a record with its head: two words for the size and one for the function. The size
    // includes the head, so SetPixel with its four fields has size 7. The caller must then write
    // exactly `fieldCount` words, or a player will look for the next record in the wrong place.
    void beginRecord(Function function, std::size_t fieldCount) {
        constexpr std::size_t HEAD_WORDS = 3;
        records_.dwords(HEAD_WORDS + fieldCount);
        records_.words(function);
        longestRecord_ = std::max(longestRecord_, HEAD_WORDS + fieldCount);
    }

    template <typename... Fields>
    void record(Function function, Fields... fields) {
        beginRecord(function, sizeof...(fields));
        records_.words(fields...);
    }

    void recordPoint(Function function, Point point) {
        record(function, toField(point.y), toField(point.x));
    }

    // The slot is not written, as the format has no field for it; the player's choice agrees with
    // freeSlot(). The width is stored as a point, whose second field is 0. Without a stroke, a
    // default one fills the fields of the null pen.
    void recordCreatePen(int, const std::optional<Stroke>& stroke) override {
        const auto [color, width] = stroke.value_or(Stroke());
        record(Function::CreatePen, stroke ? emf::PEN_SOLID : emf::PEN_NULL, toField(width), 0,
               color, blueOf(color));
    }

    void recordCreateBrush(int, Color color) override {
        record(Function::CreateBrush, emf::BRUSH_SOLID, color, blueOf(color), 0);
    }

    void recordSelect(int slot) override { record(Function::SelectObject, slot); }
    void recordDelete(int slot) override { record(Function::DeleteObject, slot); }
    void recordFillMode(FillMode mode) override { record(Function::SetFillMode, mode); }
    void recordMove(Point point) override { recordPoint(Function::MoveTo, point); }
    void recordLine(Point point) override { recordPoint(Function::LineTo, point); }

    void recordPolygon(std::span<const Point> vertices) override {
        // The vertex count is itself a 16-bit field, and clamping it would not match the vertices
        // that follow. One polygon that is too long therefore makes close() return nothing,
        // whatever is drawn afterwards.
        overflowed_ = overflowed_ || vertices.size() > LARGEST_FIELD;
        // One field for the count and two for each vertex: a triangle has 7, and 10 words with the
        // head. Here x goes before y, unlike in the records of a single point.
        beginRecord(Function::Polygon, 1 + 2 * vertices.size());
        records_.words(vertices.size());
        for (const Point& vertex : vertices)
            records_.words(toField(vertex.x), toField(vertex.y));
    }

    ByteWriter records_;
    std::size_t longestRecord_ = 0;
    bool overflowed_ = false;
};

}  // namespace

std::unique_ptr<MetafileContext> createWindowsMetafile(Size extent) {
    return std::make_unique<WmfRecorder>(extent);
}

}  // namespace vexal::platform
