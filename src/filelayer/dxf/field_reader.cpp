/*
 * Turns the groups of a record into values. A lookup by code gives a position between `begin_` and
 * `end_`, where `end_` means not found, and a `take` converts what is there. `identity` has to run
 * before the other fields are read: it moves `end_` to cut off extended data and embedded objects,
 * whose groups could otherwise be found as fields. Names and strings pass through `decode`, so the
 * drawing's format and code page must be known by then.
 */
#include "filelayer/dxf/field_reader.h"

#include "filelayer/database/finish.h"

namespace vexal::dxf {
namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

// Every entity and every reference has one, so this is spelled out rather than left to the general
// number parser.
std::uint64_t handleValue(std::string_view text) {
    // For blanks alone the search gives npos, which `min` turns into the length, so nothing is
    // left and the value is 0.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    constexpr std::uint64_t LAST_THAT_TAKES_A_DIGIT =
        std::numeric_limits<std::uint64_t>::max() >> 4;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            break;
        // Above 0x0FFFFFFFFFFFFFFF another shift would push bits out at the top. Sixteen digits
        // always fit, and "1F" goes from 1 to 1 * 16 + 15 = 31.
        if (value > LAST_THAT_TAKES_A_DIGIT)
            return 0;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::size_t FieldReader::findSubclass(std::string_view name) const {
    for (std::size_t position = begin_; position != end_; ++position)
        if (record_->codes[position] == SUBCLASS_MARKER && record_->text(position) == name)
            return position;
    return end_;
}

void FieldReader::angle(int code, double& radians) const {
    if (const std::size_t position = find(code); position != end_)
        radians = toRadians(record_->values[position].real);
}

void FieldReader::name(int code, Handle& handle, Target table) const {
    if (const std::size_t position = find(code); position != end_)
        handle = context_->names.handleOf(table, decode(record_->text(position)));
}

void FieldReader::longText(int code, int pieceCode, std::string& text) const {
    std::string whole;
    // The pieces go before the last group, whatever their order in the file. Decoding waits until
    // they are joined, since a character or a caret sequence may be split between two groups.
    for (const int wanted : {pieceCode, code})
        for (std::size_t position = begin_; position != end_; ++position)
            if (record_->codes[position] == wanted)
                whole += record_->text(position);
    // Without any groups the text ends up empty, where a plain field would be left alone.
    text.clear();
    for (const char c : decode(whole, Stacks::Present)) {
        const bool endsParagraph = c == '\n' && context_->lineFeedsEndParagraphs;
        text += endsParagraph ? std::string_view("\\P") : std::string_view(&c, 1);
    }
}

void FieldReader::bytes(int code, VmBlob& blob) const {
    for (std::size_t at = find(code); at != end_ && record_->codes[at] == code; ++at)
        writeBlobBytes(blob, asBytes(record_->text(at)));
}

/// Group 1 begins a line, and group 3 carries one on that is too long for a group.
void FieldReader::satText(VmBlob& text) const {
    std::string scrambled;
    for (std::size_t position = begin_; position != end_; ++position) {
        const int code = record_->codes[position];
        // The groups 1 "ab", 3 "cd" and 1 "ef" give the lines "abcd" and "ef".
        if (code == 1 && !scrambled.empty())
            scrambled += '\n';
        if (code == 1 || code == 3)
            scrambled += record_->text(position);
    }
    if (scrambled.empty())
        return;
    // The last line needs its line feed too. It also gives a caret at the very end a character
    // after it, for the look ahead below.
    scrambled += '\n';
    const bool hasEscapes = drawing().format == FileFormat::AsciiDxf;
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        text.push_back(scrambleSatByte(static_cast<std::uint8_t>(scrambled[i])));
        // In an ASCII file a caret is written as a caret and a blank. The blank has to go, or it
        // would end up in the text as a byte of its own.
        if (hasEscapes && scrambled[i] == '^' && scrambled[i + 1] == ' ')
            ++i;
    }
}

void FieldReader::items(std::vector<XdataItem>& items) const {
    for (std::size_t position = begin_; position != end_; ++position) {
        const std::int16_t code = record_->codes[position];
        XdataItem& item = items.emplace_back(XdataItem{code, {}});
        const GroupType type = groupType(code);
        if (code == XDATA_APPLICATION || code == XDATA_LAYER) {
            part(position, end_)
                .name(code, item.value.emplace<Handle>(),
                      code == XDATA_LAYER ? Target::Layer : Target::AppId);
        } else if (startsPoint(code)) {
            std::size_t end = position + 1;
            for (const int next : {code + NEXT_COORDINATE, code + 2 * NEXT_COORDINATE})
                if (end != end_ && record_->codes[end] == next)
                    ++end;
            // The stretch is cut after the coordinates that directly follow. Otherwise a missing y
            // would be searched for further on and taken from another point.
            part(position, end).take(position, item.value.emplace<Point3d>());
            position = end - 1;
        } else if (type == GroupType::Text) {
            item.value = decode(record_->text(position));
        } else if (type == GroupType::Bytes) {
            item.value = std::string(record_->text(position));
        } else if (type == GroupType::Handle) {
            take(position, item.value.emplace<Handle>());
        } else if (type == GroupType::Real) {
            item.value = record_->values[position].real;
        } else {
            item.value = integerAt(position);
        }
    }
}

Handle FieldReader::identity(Identity& thing, int handleCode) {
    if (const FieldReader xdata = from(XDATA_APPLICATION); !xdata.empty()) {
        xdata.items(thing.editXdata());
        end_ = xdata.begin_;
    }
    // An XRECORD can hold any code as data, so there this one does not end the fields.
    if (std::string_view(record_->type) != "XRECORD")
        end_ = find(EMBEDDED_OBJECT);
    field(handleCode, thing.handle);

    Handle owner;
    const std::size_t firstSubclass = find(SUBCLASS_MARKER);
    // Reactors have the same code as the owner, so application groups are passed over whole: in
    // 102, 330, 102, 330 the second 330 is the owner.
    for (std::size_t position = begin_; position < firstSubclass; ++position) {
        if (record_->codes[position] == APPLICATION_GROUP)
            readApplicationGroup(thing, position);
        else if (record_->codes[position] == OWNER && !owner)
            take(position, owner);
    }
    return owner;
}

/// Leaves `position` at the group that closes the one it was at.
void FieldReader::readApplicationGroup(Identity& thing, std::size_t& position) const {
    const FieldReader members = part(position + 1, end_).upTo(APPLICATION_GROUP);
    if (record_->text(position) == REACTORS_GROUP)
        members.list(OWNER, thing.editReactors());
    else if (record_->text(position) == EXTENSION_GROUP)
        members.field(360, thing.extensionDictionary);
    // The caller's loop then steps past the closing group, which would otherwise be taken for an
    // opening one. If none closes it, this is `end_` and the loop stops.
    position = members.end_;
}

std::int64_t FieldReader::integerAt(std::size_t position) const {
    const GroupValue& value = record_->values[position];
    // The number may be in either member, so a real that is not 0 goes first, saturated to fit.
    return value.real != 0 ? saturate<std::int64_t>(value.real) : value.integer;
}

std::string FieldReader::decode(std::string_view text, Stacks stacks) const {
    const CodePage codePage = drawing().header.dwgcodepage;
    text = text.substr(0, text.find('\0'));
    std::string converted = context_->utf8 ? utf8ToCodePage(text, codePage) : std::string(text);
    // Carets are an escape only in ASCII files.
    if (drawing().format == FileFormat::AsciiDxf && converted.find('^') != std::string::npos)
        return decodeCarets(converted, codePage, stacks);
    return converted;
}

void FieldReader::take(std::size_t position, double& value) const {
    const GroupValue& group = record_->values[position];
    value = group.integer != 0 ? static_cast<double>(group.integer) : group.real;
}

void FieldReader::take(std::size_t position, Point2d& point) const {
    Point3d whole;
    take(position, whole);
    point = whole.xy();
}

/// The coordinates nearly always follow one another, but need not.
void FieldReader::take(std::size_t position, Point3d& point) const {
    const int code = record_->codes[position];
    const auto coordinate = [&](int axis, double absent) {
        const int wanted = code + axis * NEXT_COORDINATE;
        std::size_t at = position + static_cast<std::size_t>(axis);
        // For code 10 the y is expected as 20 in the very next group; only if it is not there is
        // the stretch searched.
        if (at >= end_ || record_->codes[at] != wanted)
            at = find(wanted);
        return at != end_ ? record_->values[at].real : absent;
    };
    // Codes 10 to 19 are positions and take the elevation for a missing z. A direction such as 210
    // gets 0.
    const bool isPosition = code < 2 * NEXT_COORDINATE;
    point = {record_->values[position].real, coordinate(1, 0),
             coordinate(2, isPosition ? elevation_ : 0)};
}

void FieldReader::take(std::size_t position, Handle& handle) const {
    const std::uint64_t value = handleValue(record_->text(position));
    // This holds for a record's own handle too, which `identity` reads through here.
    handle = isProvisional(Handle(value)) ? Handle{} : Handle(value);
}

void FieldReader::take(std::size_t position, std::string& text) const {
    text = decode(record_->text(position));
}

}  // namespace vexal::dxf
