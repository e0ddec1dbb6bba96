// The means to describe a record's fields once, for reading and for writing.
//
// A description names the type of each field in file order: `ar.f64(arc.radius)`. Given an
// `InArchive` that fills the fields, given an `OutArchive` it stores them. A field that lies beyond
// the end of what is being read keeps its value, which is how the short records of early versions
// get their defaults. The writer hands descriptions a copy, so they may change what they are given.
#pragma once

#include "filelayer/database/standard_records.h"
#include "filelayer/dwg/bytecoded/numbering.h"
#include "filelayer/dwg/stored_values.h"

#include <limits>

namespace vexal::dwg::bytecoded {

using enum FileVersion;

/// The best guess for a file that does not say: that of the machines which made such files.
inline constexpr CodePage UNRECORDED_CODE_PAGE = CodePage::Dos437;

/// Of the fields for what follows a measurement, in the header and in a dimension style.
inline constexpr std::size_t DIM_SUFFIX_SIZE = 16;

/// A text of the drawing as a file of its version stores it. The earliest cannot name a code page,
/// so theirs is converted to the one that a reader will assume.
std::string storedText(std::string_view text, const DrawingRecord& drawing);

template <typename Stream>
class Archive {
    static constexpr bool READING = std::is_same_v<Stream, BlobStream>;

public:
    Archive(const DrawingRecord& drawing, const Numbering& numbering, Stream stream = {})
        : data(std::move(stream)), drawing_(drawing), numbering_(numbering) {}

    Stream data;

    static constexpr bool reading() { return READING; }
    bool since(FileVersion version) const { return drawing_.version >= version; }
    const DrawingRecord& drawing() const { return drawing_; }
    const Numbering& numbering() const { return numbering_; }

    /// The data ended early, or a value is more than the format can hold.
    void fail() { failed_ = true; }
    bool failed() const { return failed_; }

    // Numbers, flag words and enumerations; points coordinate by coordinate.
    // clang-format off
    void u8(auto&&... values) { (number<std::uint8_t>(values), ...); }
    void i16(auto&&... values) { (number<std::int16_t>(values), ...); }
    void u16(auto&&... values) { (number<std::uint16_t>(values), ...); }
    void i32(auto&&... values) { (number<std::int32_t>(values), ...); }
    void u32(auto&&... values) { (number<std::uint32_t>(values), ...); }
    void f64(auto&&... values) { (number<double>(values), ...); }
    // clang-format on

    template <typename Raw, typename Value>
    void number(Value& value) {
        if constexpr (std::is_same_v<Value, Point2d>) {
            f64(value.x, value.y);
        } else if constexpr (std::is_same_v<Value, Point3d>) {
            f64(value.x, value.y, value.z);
        } else if constexpr (requires { value.begin(); }) {
            for (auto& element : value)
                number<Raw>(element);
        } else if constexpr (!READING) {
            writeBlobValue(data, toRaw<Raw>(value));
        } else if (const auto raw = data.template read<Raw>(); raw && !failed_) {
            value = fromRaw<Value>(*raw);
        } else {
            fail();
        }
    }

    /// A count or a position, which must not be cut short.
    template <typename Raw>
    std::size_t count(std::size_t whenWriting) {
        if (!READING && whenWriting > std::size_t{std::numeric_limits<Raw>::max()})
            fail();
        number<Raw>(whenWriting);
        return whenWriting;
    }

    /// Exactly `size` bytes, filled up with zeros.
    void bytes(std::string& value, std::size_t size) {
        if constexpr (!READING) {
            const std::size_t end = data.size() + size;
            writeBlobBytes(data, asBytes(value));
            data.resize(end);
        } else if (const auto read = data.readBlobBytes(size); read && !failed_) {
            value = asText(*read);
        } else {
            fail();
        }
    }

    /// Bytes without meaning, written as zeros.
    void skip(std::size_t size) {
        std::string unused;
        bytes(unused, size);
    }

    /// A text in a field of `size` bytes, the last of which is at the latest its NUL.
    void fixedText(std::string& value, std::size_t size) {
        if constexpr (!READING)
            value = storedText(value, drawing_).substr(0, size - 1);
        bytes(value, size);
        cutAtNul(value);
    }

    /// A text behind its length.
    template <typename Length = std::uint16_t>
    void text(std::string& value) {
        if constexpr (!READING)
            value = storedText(value, drawing_);
        bytes(value, count<Length>(value.size()));
        cutAtNul(value);
    }

    /// The low `size` bytes of a handle, from 1 to 8, the highest first.
    void handle(Handle& value, unsigned size = sizeof(Handle)) {
        std::uint64_t result = 0;
        while (size-- > 0) {
            auto byte = static_cast<std::uint8_t>(value.value() >> 8 * size);
            u8(byte);
            result = result << 8 | byte;
        }
        if (!failed_)
            value = Handle(result);
    }

    /// A record by its position in `table`; `none` is written for one that has no position.
    template <typename Raw = std::int16_t>
    void index(Handle& record, Target table, Raw none = 0) {
        Raw position = none;
        if constexpr (READING) {
            number<Raw>(position);
            record = numbering_.recordAt(table, static_cast<std::size_t>(position));
        } else if (const auto found = numbering_.positionOf(record)) {
            count<Raw>(*found);
        } else {
            number<Raw>(position);
        }
    }

    /// A linetype of an entity, or the current one. The two that are no records have numbers above
    /// those that a record can have.
    template <typename Raw>
    void linetype(Handle& record) {
        constexpr std::size_t OLD_BY_BLOCK = 255, OLD_BY_LAYER = 256;
        const std::size_t byBlock = since(AC1009) ? LINETYPE_INDEX_BY_BLOCK : OLD_BY_BLOCK;
        const std::size_t byLayer = since(AC1009) ? LINETYPE_INDEX_BY_LAYER : OLD_BY_LAYER;
        const Handle byBlockRecord = drawing_.byBlockLinetype.handle;
        const auto own = READING ? std::nullopt : numbering_.positionOf(record);
        if (own && *own >= byBlock)
            fail();
        const std::size_t stored =
            count<Raw>(own.value_or(record == byBlockRecord ? byBlock : byLayer));
        record = stored == byBlock   ? byBlockRecord
                 : stored == byLayer ? drawing_.byLayerLinetype.handle
                                     : numbering_.recordAt(Target::Linetype, stored);
    }

    /// The block of an arrowhead, by its name.
    void arrow(Handle& block) {
        constexpr std::size_t NAME_SIZE = 33;
        std::string name(drawing_.blocks.nameOf(block));
        fixedText(name, NAME_SIZE);
        block = findArrowBlock(drawing_, name);
    }

private:
    static void cutAtNul(std::string& value) {
        value.resize(std::min(value.find('\0'), value.size()));
    }

    const DrawingRecord& drawing_;
    const Numbering& numbering_;
    bool failed_ = false;
};

using InArchive = Archive<BlobStream>;
using OutArchive = Archive<VmBlob>;

}  // namespace vexal::dwg::bytecoded
