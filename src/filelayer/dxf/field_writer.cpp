/*
 * Breaks the fields of a record into groups and hands them to the `GroupWriter`, which appends
 * them straight to the output, so the order of calls is the order in the file. `beginRecord` opens
 * a record and sets `heights_`, which decides what becomes of the z of the 3D points after it. The
 * file version settles which markers and handles are written. Field text goes through `encode`
 * before it is cut or written, while SAT text has its own escaping.
 */
#include "filelayer/dxf/field_writer.h"

#include "filelayer/dxf/groups.h"

namespace vexal::dxf {
namespace {

constexpr std::size_t MAX_PIECE_LENGTH = 250;

/// How much of `text` goes into one group: no character and no caret escape is cut in two.
std::size_t pieceLength(std::string_view text, CodePage codePage) {
    std::size_t length = 0;
    while (length < text.size()) {
        const char c = text[length];
        // A pair that starts at offset 249 would end at 251, so the piece stops at 249 bytes.
        const std::size_t next =
            length + (c == '^' || isLeadByte(static_cast<std::uint8_t>(c), codePage) ? 2 : 1);
        if (next > MAX_PIECE_LENGTH)
            break;
        length = next;
    }
    // A caret as the last byte still counts as two: "A^" brings `length` to 3, one past the text.
    return std::min(length, text.size());
}

}  // namespace

void FieldWriter::beginRecord(std::string_view type, Heights heights) {
    groups_.text(RECORD_TYPE, type);
    setHeights(heights);
}

void FieldWriter::setHeights(Heights heights) {
    heights_ = before(FileVersion::AC1006) ? heights : Heights::Written;
}

void FieldWriter::subclass(std::string_view name) {
    if (since(FileVersion::AC1012))
        groups_.text(SUBCLASS_MARKER, name);
}

void FieldWriter::field(int code, Point2d point) {
    field(code, point.x);
    field(code + NEXT_COORDINATE, point.y);
}

void FieldWriter::field(int code, const Point3d& point) {
    field(code, point.xy());
    // The first point gives its z as group 38, unless it is 0, and later ones give only x and y
    // until the heights are set again.
    if (heights_ == Heights::AsElevation) {
        optional(38, point.z);
        heights_ = Heights::Omitted;
    } else if (heights_ == Heights::Written && (point.z != 0 || groups_.options().dxf.writeZeroZ)) {
        field(code + 2 * NEXT_COORDINATE, point.z);
    }
}

void FieldWriter::name(int code, Handle handle, Target table) {
    const TableRecord* record = findRecord(drawing_, table, handle);
    field(code, record ? std::string_view(record->name) : std::string_view());
}

void FieldWriter::longText(int code, int pieceCode, std::string_view text) {
    // Escapes lengthen the text, so it is encoded before it is measured. 600 plain bytes become
    // pieces of 250 and 250, then 100 under `code`, a group that is written even for empty text.
    const std::string encoded = encode(text, Stacks::Present);
    std::string_view rest = encoded;
    while (rest.size() > MAX_PIECE_LENGTH) {
        const std::size_t length = pieceLength(rest, drawing_.header.dwgcodepage);
        groups_.text(pieceCode, rest.substr(0, length));
        rest.remove_prefix(length);
    }
    groups_.text(code, rest);
}

void FieldWriter::satText(ByteSpan text) {
    std::string line;
    // Code 1 starts a line of the text and 3 continues it: a line of 600 plain bytes gives groups
    // 1, 3 and 3.
    int code = 1;
    const auto flush = [&](int nextCode) {
        groups_.text(std::exchange(code, nextCode), line);
        line.clear();
    };
    for (const std::uint8_t byte : text) {
        if (byte == '\n') {
            flush(1);
        } else if (byte != '\r') {
            if (line.size() >= MAX_PIECE_LENGTH)
                flush(3);
            // Control characters that come out of the scrambling are raised to a blank, so that no
            // line end or NUL gets into the group.
            line += static_cast<char>(std::max<std::uint8_t>(scrambleSatByte(byte), ' '));
            if (line.back() == '^' && !groups_.isBinary())
                line += ' ';
        }
    }
    if (!line.empty())
        flush(1);
}

void FieldWriter::items(std::span<const XdataItem> items) {
    for (const XdataItem& item : items) {
        // A code 0 among the items would begin a new record.
        if (item.code <= RECORD_TYPE || item.code == COMMENT || item.code > XDATA_INT32)
            continue;
        // Applications and layers are held as handles but written by name. Bytes bypass `encode`,
        // which would stop at the first zero byte.
        if (item.code == XDATA_APPLICATION)
            name(item.code, item.handle(), Target::AppId);
        else if (item.code == XDATA_LAYER)
            name(item.code, item.handle(), Target::Layer);
        else if (groupType(item.code) == GroupType::Bytes)
            bytes(item.code, asBytes(item.text()));
        else
            std::visit([&](const auto& value) { field(item.code, value); }, item.value);
    }
}

void FieldWriter::identity(const Identity& thing, Handle owner, int handleCode) {
    field(handleCode, thing.handle);
    if (before(FileVersion::AC1012))
        return;
    // Reactors share code 330 with the owner, and only the enclosing 102 groups tell them apart.
    if (!thing.reactors().empty()) {
        groups_.text(APPLICATION_GROUP, REACTORS_GROUP);
        for (const Handle reactor : thing.reactors())
            field(OWNER, reactor);
        groups_.text(APPLICATION_GROUP, "}");
    }
    if (thing.extensionDictionary) {
        groups_.text(APPLICATION_GROUP, EXTENSION_GROUP);
        field(360, thing.extensionDictionary);
        groups_.text(APPLICATION_GROUP, "}");
    }
    field(OWNER, owner);
}

std::string FieldWriter::encode(std::string_view text, Stacks stacks) const {
    // In a binary file a NUL ends the string, so the rest would be taken for the next group.
    text = text.substr(0, text.find('\0'));
    return groups_.isBinary() ? std::string(text)
                              : encodeCarets(text, drawing_.header.dwgcodepage, stacks);
}

}  // namespace vexal::dxf
