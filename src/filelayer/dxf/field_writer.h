// The writing side of the field descriptions: each field that is named becomes its groups at once.
// `FieldReader` says what the operations mean.
#pragma once

#include "filelayer/database/carets.h"
#include "filelayer/database/target.h"
#include "filelayer/dxf/group_writer.h"

namespace vexal::dxf {

/// Before AC1006 most points have no z, and an entity has one elevation for all of its points.
enum class Heights { Written, Omitted, AsElevation };

class FieldWriter {
public:
    static constexpr bool READING = false;
    template <typename Value>
    using Of = const Value;

    FieldWriter(const DrawingRecord& drawing, const SaveOptions& options, VmBlob& out)
        : drawing_(drawing), groups_(options, out) {}

    const DrawingRecord& drawing() const { return drawing_; }

    bool since(FileVersion version) const { return groups_.options().version >= version; }
    bool before(FileVersion version) const { return !since(version); }
    static constexpr bool when(bool condition) { return condition; }

    // What only matters for reading.
    FieldWriter& from(int) { return *this; }
    FieldWriter& after(int) { return *this; }
    FieldWriter& upTo(int) { return *this; }
    FieldWriter& upToSubclass(std::string_view) { return *this; }

    /// `heights` holds up to the next record, and only before AC1006.
    void beginRecord(std::string_view type, Heights heights = Heights::Written);
    void setHeights(Heights heights);

    void subclass(std::string_view name);
    FieldWriter& ownSubclass(std::string_view name) {
        subclass(name);
        return *this;
    }

    void field(int code, double value) { groups_.real(code, value); }
    void field(int code, Point2d point);
    void field(int code, const Point3d& point);
    void field(int code, Handle handle) { groups_.handle(code, handle); }
    void field(int code, std::string_view text) { groups_.text(code, encode(text)); }

    template <typename Value>
    requires std::is_integral_v<Value> || std::is_enum_v<Value>
    void field(int code, Value value) { groups_.integer(code, static_cast<std::int64_t>(value)); }

    template <typename Flag>
    void field(int code, Flags<Flag> flags) {
        field(code, flags.bits());
    }

    template <typename Value>
    void constant(int code, const Value& value) {
        field(code, value);
    }

    template <typename Value>
    void optional(int code, const Value& value, const std::type_identity_t<Value>& usual = {}) {
        if (value != usual)
            field(code, value);
    }

    void angle(int code, double radians) { field(code, toDegrees(radians)); }
    void optionalAngle(int code, double radians) { optional(code, toDegrees(radians)); }

    void name(int code, Handle handle, Target table);
    void longText(int code, int pieceCode, std::string_view text);
    void bytes(int code, ByteSpan blob) { groups_.bytes(code, blob); }
    void satText(ByteSpan text);

    template <typename Item, typename Describe>
    void list(int, const std::vector<Item>& items, Describe describe) {
        for (const Item& item : items)
            describe(*this, item);
    }

    template <typename Item>
    void list(int code, const std::vector<Item>& items) {
        for (const Item& item : items)
            field(code, item);
    }

    void items(std::span<const XdataItem> items);

    /// The handle, the reactors, the extension dictionary and the owner, as far as the version has
    /// them. The extended data comes last in a record.
    void identity(const Identity& thing, Handle owner, int handleCode = 5);

private:
    std::string encode(std::string_view text, Stacks stacks = Stacks::None) const;

    const DrawingRecord& drawing_;
    GroupWriter groups_;
    Heights heights_ = Heights::Written;
};

}  // namespace vexal::dxf
