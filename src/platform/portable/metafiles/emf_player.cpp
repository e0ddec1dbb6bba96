// Plays an enhanced metafile: walks its records, keeps its objects and its saved states, and hands
// what draws to the players of shapes, bitmaps and text. A record that nobody knows is passed over.
#include "platform/metafiles.h"
#include "platform/portable/metafiles/emf_bitmaps.h"
#include "platform/portable/metafiles/emf_shapes.h"
#include "platform/portable/metafiles/emf_text.h"

#include <variant>

namespace vexal::platform {

namespace emf {
namespace {

using Object = std::variant<std::monostate, LogicalPen, LogicalBrush, LogicalFont>;

// A number that matches none of these gives an empty Object, which select() passes over, so the
// current pen, brush and font stay as they are. All stock fonts come out as the default
// LogicalFont.
Object stockObject(StockObject stock) {
    switch (stock) {
    case StockObject::WhiteBrush:
        return LogicalBrush{WHITE};
    case StockObject::LightGreyBrush:
        return LogicalBrush{0xC0C0C0};
    case StockObject::GreyBrush:
        return LogicalBrush{0x808080};
    case StockObject::DarkGreyBrush:
        return LogicalBrush{0x404040};
    case StockObject::BlackBrush:
        return LogicalBrush{BLACK};
    case StockObject::NullBrush:
        return LogicalBrush{std::nullopt};
    case StockObject::WhitePen:
        return LogicalPen{WHITE};
    case StockObject::BlackPen:
        return LogicalPen{BLACK};
    case StockObject::NullPen:
        return LogicalPen{std::nullopt};
    default:
        return stock >= StockObject::FirstFont && stock <= StockObject::LastFont
                   ? Object(LogicalFont())
                   : Object();
    }
}

/// Dashed pens draw solid lines.
LogicalPen makePen(std::uint32_t style, double width, Color color) {
    // The dash style shares its number with other flags, so it is masked out before the
    // comparison; otherwise a null pen with further bits set would draw.
    constexpr std::uint32_t DASH_STYLE = 0x0F;
    if ((style & DASH_STYLE) == PEN_NULL)
        return {std::nullopt};
    return {color, std::abs(width)};
}

// The width is stored as a point. Reading both coordinates, though y is dropped, is what brings
// the record to the colour behind it.
LogicalPen readPen(Record& record) {
    const std::uint32_t style = record.dword();
    const double width = record.point().x;
    return makePen(style, width, record.color());
}

LogicalPen readExtendedPen(Record& record) {
    constexpr std::uint32_t GEOMETRIC = 0x10000, BRUSH_NULL = 1;
    record.skip(16);  // where its pattern lies
    const std::uint32_t style = record.dword(), width = record.dword(), brush = record.dword();
    // Without the geometric flag the width counts as 0, whatever the record says. A null brush
    // turns the pen into one that draws nothing, even if its style is solid.
    return makePen(brush == BRUSH_NULL ? PEN_NULL : style, style & GEOMETRIC ? width : 0,
                   record.color());
}

/// Hatched and patterned brushes fill nothing.
LogicalBrush readBrush(Record& record) {
    const bool isSolid = record.dword() == BRUSH_SOLID;
    return {isSolid ? std::optional(record.color()) : std::nullopt};
}

// Owns the canvas and the one current State, which the shape and text players share by reference.
// A change made by one record is thereby seen by whichever player takes the next.
class Player {
public:
    Player(Record header, Bitmap& picture)
        : canvas_(picture), state_{Mapping(header, picture.size())}, shapes_(canvas_, state_),
          text_(canvas_, state_) {
        // bytesAt() counts from the start of the record, so it does not matter how far the mapping
        // has read in the header. A count of 3 gives the slots 0 to 3.
        constexpr std::size_t OBJECT_COUNT_OFFSET = 56;
        // Some programs leave index 0, which stands for the metafile, out of the count.
        objects_.resize(Record(header.bytesAt(OBJECT_COUNT_OFFSET, 2)).word() + 1U);
    }

    // The players are asked in turn until one takes the record. Those defined here return false
    // before they read a field, so the next one still finds the record at its first field; a new
    // player has to keep to that.
    void play(RecordType type, Record& record) {
        if (shapes_.play(type, record) || playObject(type, record) || playSetting(type, record) ||
            state_.mapping.play(type, record) || text_.play(type, record))
            return;
        playBitmapRecord(type, record, state_, canvas_);
    }

private:
    // An index beyond the table throws Damaged, which ends the whole playing and not just this
    // record.
    Object& slot(std::uint32_t index) {
        require(index < objects_.size());
        return objects_[index];
    }

    template <typename Read>
    void create(Record& record, Read read) {
        // The index comes before the object's own fields, so it has to be read first. An object
        // already in the slot is replaced.
        Object& object = slot(record.dword());
        object = read(record);
    }

    // The state gets a copy of the object. Deleting or replacing the slot afterwards leaves the
    // selected pen, brush or font in force, and an empty slot changes nothing.
    void select(std::uint32_t index) {
        const Object object = index & STOCK_OBJECT ? stockObject(StockObject{index}) : slot(index);
        if (const auto* pen = std::get_if<LogicalPen>(&object))
            state_.pen = *pen;
        else if (const auto* brush = std::get_if<LogicalBrush>(&object))
            state_.brush = *brush;
        else if (const auto* font = std::get_if<LogicalFont>(&object))
            state_.font = *font;
    }

    bool playObject(RecordType type, Record& record) {
        switch (type) {
        case RecordType::CreatePen:
            create(record, readPen);
            return true;
        case RecordType::CreateExtendedPen:
            create(record, readExtendedPen);
            return true;
        case RecordType::CreateBrush:
            create(record, readBrush);
            return true;
        case RecordType::CreateMonoBrush:
        case RecordType::CreatePatternBrush:
            // The pattern itself is not read. The slot still has to be filled with a brush, or a
            // later selection would leave the previous brush filling.
            slot(record.dword()) = LogicalBrush{std::nullopt};
            return true;
        case RecordType::CreateFont:
            create(record, readFont);
            return true;
        case RecordType::SelectObject:
            select(record.dword());
            return true;
        case RecordType::DeleteObject:
            // Stock objects have no slot, and their index would fail the range check in slot(), so
            // deleting one is passed over.
            if (const std::uint32_t index = record.dword(); !(index & STOCK_OBJECT))
                slot(index) = {};
            return true;
        default:
            return false;
        }
    }

    bool playSetting(RecordType type, Record& record) {
        constexpr std::uint32_t WINDING = 2, CLOCKWISE = 2, OPAQUE = 2;
        switch (type) {
        case RecordType::SetFillMode:
            state_.fillMode = record.dword() == WINDING ? FillMode::Winding : FillMode::Alternate;
            return true;
        case RecordType::SetArcDirection:
            state_.clockwiseArcs = record.dword() == CLOCKWISE;
            return true;
        case RecordType::SetBackgroundMode:
            state_.opaqueBackground = record.dword() == OPAQUE;
            return true;
        case RecordType::SetBackgroundColor:
            state_.backgroundColor = record.color();
            return true;
        case RecordType::SetTextColor:
            state_.textColor = record.color();
            return true;
        case RecordType::SetTextAlign:
            state_.textAlignment = record.dword();
            return true;
        case RecordType::SaveState:
            // Each save copies the whole state, font name included, so the limit keeps a long run
            // of saves from taking memory without end.
            require(savedStates_.size() < MOST_SAVED_STATES);
            savedStates_.push_back(state_);
            return true;
        case RecordType::RestoreState:
            restore(record.integer());
            return true;
        default:
            return false;
        }
    }

    /// -1 is the state saved last.
    void restore(std::int64_t level) {
        // With three states saved, -1 gives index 2 and -2 gives index 1. A level of -4 gives -1
        // and is ignored, as are zero and positive levels.
        const std::int64_t index = std::ssize(savedStates_) + level;
        if (level >= 0 || index < 0)
            return;
        // Assigned in place, because the shape and text players hold references to state_. The
        // path being built belongs to the shape player and is not restored.
        state_ = savedStates_[static_cast<std::size_t>(index)];
        // The restored state goes too, along with those saved after it: restoring -2 out of three
        // leaves one.
        savedStates_.erase(savedStates_.begin() + static_cast<std::ptrdiff_t>(index),
                           savedStates_.end());
    }

    static constexpr std::size_t MOST_SAVED_STATES = 0x10000;

    // The order of these members matters: shapes_ and text_ are constructed with references to
    // canvas_ and state_, which therefore come first.
    Canvas canvas_;
    State state_;
    ShapePlayer shapes_;
    TextPlayer text_;
    std::vector<Object> objects_;
    std::vector<State> savedStates_;
};

/// Takes the next record off the file, ready for its first field to be read.
std::pair<RecordType, Record> nextRecord(Record& file) {
    // The head is read through a copy, so that the file still stands at the start of the record
    // when its whole size, head included, is taken.
    Record head = file;
    const RecordType type{head.dword()};
    Record record(file.bytes(head.dword()));
    // A size smaller than the head throws here. A record of size 0 can therefore not keep
    // playRecords() on the same spot forever.
    record.skip(RECORD_HEAD_SIZE);
    return {type, record};
}

void playRecords(Record file, Bitmap& picture) {
    const auto [firstType, header] = nextRecord(file);
    require(firstType == RecordType::Header);
    Player player(header, picture);
    // Only an end record leaves this loop normally. A file that stops without one runs out of
    // bytes in nextRecord() and counts as damaged.
    for (;;) {
        auto [type, record] = nextRecord(file);
        if (type == RecordType::EndOfFile)
            return;
        player.play(type, record);
    }
}

}  // namespace
}  // namespace emf

// Damage may show up after many records have been played, and nothing here takes back what they
// drew, so false does not mean an untouched picture. Other exceptions, such as a lack of memory,
// pass through to the caller.
bool playEnhMetafile(std::span<const std::uint8_t> metafile, Bitmap& picture) {
    try {
        emf::playRecords(emf::Record(metafile), picture);
        return true;
    } catch (const emf::Damaged&) {
        return false;
    }
}

}  // namespace vexal::platform
