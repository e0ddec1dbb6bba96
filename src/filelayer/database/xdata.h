// Values tagged with a group code, as applications attach them to entities, records and objects.
#pragma once

#include "filelayer/database/handle.h"
#include "math/points.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vexal {

enum class GroupType : std::uint8_t { Text, Real, Int8, Int16, Int32, Int64, Bytes, Handle };

/// What a group holds. The three coordinates of a point are three real groups.
GroupType groupType(int code);

/// Whether `code` is that of an x coordinate, whose y and z have the codes 10 and 20 above it.
bool startsPoint(int code);

inline constexpr std::int16_t XDATA_TEXT = 1000;
inline constexpr std::int16_t XDATA_APPLICATION = 1001;  ///< the handle of an `AppIdRecord`
inline constexpr std::int16_t XDATA_CONTROL = 1002;      ///< the text "{" or "}"
inline constexpr std::int16_t XDATA_LAYER = 1003;        ///< the handle of a `LayerRecord`
inline constexpr std::int16_t XDATA_BYTES = 1004;        ///< held as text
inline constexpr std::int16_t XDATA_HANDLE = 1005;
inline constexpr std::int16_t XDATA_POINT = 1010;
inline constexpr std::int16_t XDATA_REAL = 1040;
inline constexpr std::int16_t XDATA_INT16 = 1070;
inline constexpr std::int16_t XDATA_INT32 = 1071;

/// One item of extended data or of an XRECORD. Asked for a type that it does not hold, it gives
/// zero or nothing.
struct XdataItem {
    std::int16_t code = 0;
    std::variant<std::string, Handle, Point3d, double, std::int64_t> value;

    std::string_view text() const {
        const auto* held = std::get_if<std::string>(&value);
        return held ? std::string_view(*held) : std::string_view();
    }
    Handle handle() const { return valueOrZero<Handle>(); }
    Point3d point() const { return valueOrZero<Point3d>(); }
    double real() const { return valueOrZero<double>(); }
    std::int64_t integer() const { return valueOrZero<std::int64_t>(); }

    friend bool operator==(const XdataItem&, const XdataItem&) = default;

private:
    template <typename Value>
    Value valueOrZero() const {
        const auto* held = std::get_if<Value>(&value);
        return held ? *held : Value{};
    }
};

/// Takes the first of `items` off and returns it; null when none is left.
inline const XdataItem* readXdataItem(std::span<const XdataItem>& items) {
    if (items.empty())
        return nullptr;
    const XdataItem* item = items.data();
    items = items.subspan(1);
    return item;
}

/// Extended data and reactors. Few things have any, so they cost a pointer, and copies share them
/// until one is edited.
class Attachments {
public:
    std::span<const XdataItem> xdata() const {
        return data_ ? data_->xdata : std::span<const XdataItem>();
    }
    std::span<const Handle> reactors() const {
        return data_ ? data_->reactors : std::span<const Handle>();
    }

    std::vector<XdataItem>& editXdata() { return edit().xdata; }
    std::vector<Handle>& editReactors() { return edit().reactors; }

private:
    struct Data {
        std::vector<XdataItem> xdata;
        std::vector<Handle> reactors;
    };

    Data& edit();

    std::shared_ptr<Data> data_;
};

/// What every entity, table record and object has.
struct Identity : Attachments {
    Handle handle;
    Handle extensionDictionary;
};

}  // namespace vexal
