// The fields of one proxy command. A field that is cut short or is no finite number reads as zero
// and marks the command as damaged, so that its reader need ask only once, at the end.
#pragma once

#include "filelayer/database/blob.h"
#include "filelayer/database/kit.h"

#include <string>

namespace vexal {

class ProxyFields {
public:
    explicit ProxyFields(ByteSpan body) : stream_(body) {}

    bool isDamaged() const { return damaged_; }
    bool atEnd() const { return stream_.remaining() == 0; }

    bool require(bool condition) {
        damaged_ = damaged_ || !condition;
        return !damaged_;
    }

    /// If memory runs out in `reader`, that is reported as `error` and counts as damage.
    template <typename Reader>
    void allocating(Error error, const Reader& reader) {
        require(catchAllocationFailure(error, reader));
    }

    template <typename Value>
    Value read() {
        const std::optional<Value> value = stream_.read<Value>();
        return require(value && isUsable(*value)) ? *value : Value{};
    }

    std::int32_t readInt() { return read<std::int32_t>(); }
    double readReal() { return read<double>(); }
    Point3d readProxyPoint() { return read<Point3d>(); }

    std::uint64_t readCount() {
        const std::int32_t count = readInt();
        return require(count >= 0) ? static_cast<std::uint64_t>(count) : 0;
    }

    template <typename Value>
    std::vector<Value> readArray(std::uint64_t count) {
        if (!require(count <= stream_.remaining() / sizeof(Value)))
            return {};
        std::vector<Value> values(static_cast<std::size_t>(count));
        for (Value& value : values)
            value = read<Value>();
        skipPadding();
        return values;
    }

    template <typename Value>
    void skip(std::uint64_t count = 1) {
        require(stream_.readBlobBytes(count * sizeof(Value)).has_value());
    }

    /// Of 8-bit or 16-bit characters, cut to what fits `capacity` with its terminator.
    template <typename Char>
    std::basic_string<Char> readProxyString(std::size_t capacity) {
        std::basic_string<Char> text;
        while (const Char character = read<Char>())
            if (text.size() + 1 < capacity)
                text += character;
        skipPadding();
        return text;
    }

private:
    static bool isUsable(std::integral auto /*value*/) { return true; }
    static bool isUsable(double value) { return std::isfinite(value); }
    static bool isUsable(Point2d point) { return isFinite(point); }
    static bool isUsable(const Point3d& point) { return isFinite(point); }

    /// Every field starts at a multiple of four bytes.
    void skipPadding() { stream_.seekBlobReader((stream_.tellBlobReader() + 3) / 4 * 4); }

    BlobStream stream_;
    bool damaged_ = false;
};

}  // namespace vexal
