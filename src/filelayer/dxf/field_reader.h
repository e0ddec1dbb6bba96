// The reading side of the field descriptions. A `FieldReader` looks at a stretch of one record's
// groups and finds each field there by its code, in whatever order the file has them; a field that
// is not there keeps its default. The counts in a file are never used: lists are as long as they
// are.
#pragma once

#include "filelayer/database/carets.h"
#include "filelayer/dxf/groups.h"
#include "filelayer/dxf/name_resolver.h"

#include <limits>

namespace vexal::dxf {

struct ReadContext {
    DrawingRecord& drawing;
    NameResolver names{drawing};
    bool utf8 = false;
    /// Up to AC1015 a line feed in multiline text only marks where a line happened to wrap.
    bool lineFeedsEndParagraphs = false;
};

/// The hex digits at the head of a handle's text, after blanks; 0 when there are none or when they
/// do not fit in 64 bits.
std::uint64_t handleValue(std::string_view text);

class FieldReader {
public:
    static constexpr bool READING = true;
    template <typename Value>
    using Of = Value;

    FieldReader(const Record& record, ReadContext& context)
        : record_(&record), context_(&context), end_(record.codes.size()) {}

    const DrawingRecord& drawing() const { return context_->drawing; }

    // What only matters for writing. Whatever a file has is read, in any version.
    static constexpr bool since(FileVersion) { return true; }
    static constexpr bool before(FileVersion) { return true; }
    static constexpr bool when(bool) { return true; }
    static void subclass(std::string_view) {}
    template <typename Value>
    static void constant(int, const Value&) {}

    bool has(int code) const { return find(code) != end_; }
    /// Whether a value in this stretch could not be read.
    bool holdsDamage() const {
        return std::ranges::any_of(record_->damage, [this](std::size_t position) {
            return position >= begin_ && position < end_;
        });
    }
    bool empty() const { return begin_ == end_; }
    int firstCode() const { return record_->codes[begin_]; }

    /// The groups from the first with `code` on, those after it, and those before it.
    FieldReader from(int code) const { return part(find(code), end_); }
    FieldReader after(int code) const { return part(std::min(find(code) + 1, end_), end_); }
    FieldReader upTo(int code) const { return part(begin_, find(code)); }

    /// For a subclass that uses a code anew: the groups after its marker, or all without one.
    FieldReader ownSubclass(std::string_view name) const {
        return hasSubclass(name) ? part(findSubclass(name) + 1, end_) : *this;
    }
    FieldReader upToSubclass(std::string_view name) const {
        return part(begin_, findSubclass(name));
    }
    bool hasSubclass(std::string_view name) const { return findSubclass(name) != end_; }

    /// Old files give one elevation for all of an entity's points in place of their z.
    void takeElevation() { field(38, elevation_); }

    template <typename Value>
    void field(int code, Value& value) const {
        if (const std::size_t position = find(code); position != end_)
            take(position, value);
    }

    /// A field that is not written while it has its default.
    template <typename Value>
    void optional(int code, Value& value, const std::type_identity_t<Value>& = {}) const {
        field(code, value);
    }

    void angle(int code, double& radians) const;
    void optionalAngle(int code, double& radians) const { angle(code, radians); }

    /// A table record, which the file names.
    void name(int code, Handle& handle, Target table) const;

    /// Text in any number of groups with `pieceCode` and a last one with `code`.
    void longText(int code, int pieceCode, std::string& text) const;

    /// Bytes in a run of groups with `code`.
    void bytes(int code, VmBlob& blob) const;

    void satText(VmBlob& text) const;

    /// Each group with `code` begins an item, which `describe(reader, item)` reads.
    template <typename Item, typename Describe>
    void list(int code, std::vector<Item>& items, Describe describe) const {
        forEachItem(code, [&](FieldReader item) { describe(item, items.emplace_back()); });
    }

    template <typename Item>
    void list(int code, std::vector<Item>& items) const {
        list(code, items, [code](const FieldReader& io, Item& item) { io.field(code, item); });
    }

    template <typename Visitor>
    void forEachItem(int code, Visitor visit) const {
        for (std::size_t start = find(code); start != end_;) {
            const std::size_t next = part(start + 1, end_).find(code);
            visit(part(start, next));
            start = next;
        }
    }

    /// All the groups, as extended data or an XRECORD holds them.
    void items(std::vector<XdataItem>& items) const;

    /// Reads the handle, the reactors, the extension dictionary and the extended data, and narrows
    /// this reader to the groups that are left. Returns the owner.
    Handle identity(Identity& thing, int handleCode = 5);

private:
    std::size_t find(int code) const {
        // The first of a code anywhere is the first in this stretch unless it lies before it.
        if (const std::optional<std::size_t> first = record_->firstWith(code);
            first && *first >= begin_)
            return std::min(*first, end_);
        const std::int16_t* const codes = record_->codes.data();
        std::size_t position = begin_;
        while (position != end_ && codes[position] != code)
            ++position;
        return position;
    }

    FieldReader part(std::size_t begin, std::size_t end) const {
        FieldReader narrower = *this;
        narrower.begin_ = begin;
        narrower.end_ = end;
        return narrower;
    }

    std::size_t findSubclass(std::string_view name) const;
    std::int64_t integerAt(std::size_t position) const;
    std::string decode(std::string_view text, Stacks stacks = Stacks::None) const;
    void readApplicationGroup(Identity& thing, std::size_t& position) const;

    void take(std::size_t position, double& value) const;
    void take(std::size_t position, Point2d& point) const;
    void take(std::size_t position, Point3d& point) const;
    void take(std::size_t position, Handle& handle) const;
    void take(std::size_t position, std::string& text) const;
    void take(std::size_t position, bool& value) const { value = integerAt(position) != 0; }

    template <std::integral Integer>
    void take(std::size_t position, Integer& value) const {
        using Limits = std::numeric_limits<Integer>;
        value = static_cast<Integer>(
            std::clamp<std::int64_t>(integerAt(position), Limits::min(), Limits::max()));
    }

    template <typename Enum>
    requires std::is_enum_v<Enum>
    void take(std::size_t position, Enum& value) const {
        value = static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(integerAt(position)));
    }

    template <typename Flag>
    void take(std::size_t position, Flags<Flag>& flags) const {
        flags = Flags<Flag>::fromBits(integerAt(position));
    }

    const Record* record_;
    ReadContext* context_;
    std::size_t begin_ = 0, end_;
    double elevation_ = 0;
};

}  // namespace vexal::dxf
