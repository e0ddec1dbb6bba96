// Plain bytes that pass between the layers: SAT text, proxy graphics, OLE data, glyph contours.
// Numbers in them are little-endian, as on every platform that we build for.
#pragma once

#include "filelayer/database/handle.h"
#include "math/points.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vexal {

static_assert(std::endian::native == std::endian::little);

using VmBlob = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

inline std::string_view asText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline ByteSpan asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline VmBlob createVmBlob(std::string_view text = {}) {
    return {text.begin(), text.end()};
}

inline void writeBlobBytes(VmBlob& blob, ByteSpan bytes) {
    blob.insert(blob.end(), bytes.begin(), bytes.end());
}

/// Appends the bytes of a number or a point.
template <typename Value>
requires std::is_trivially_copyable_v<Value>
void writeBlobValue(VmBlob& blob, const Value& value) {
    const std::size_t end = blob.size();
    blob.resize(end + sizeof value);
    std::memcpy(blob.data() + end, &value, sizeof value);
}

inline void writeBlobPoint2d(VmBlob& blob, Point2d point) {
    writeBlobValue(blob, point);
}

/// The twin of `readBlobTriple`. Readers keep such data as the file has it, so only a host that
/// makes a drawing itself (an OLE frame's corners, say) writes it.
inline void writeBlobTriple(VmBlob& blob, const Point3d& point) {
    writeBlobValue(blob, point);
}

/// A reader over bytes that outlive it. A read that would pass the end fails and does not move.
class BlobStream {
public:
    BlobStream() = default;
    explicit BlobStream(ByteSpan bytes) : bytes_(bytes) {}

    std::size_t getBlobStreamLength() const { return bytes_.size(); }
    std::size_t tellBlobReader() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

    bool seekBlobReader(std::uint64_t position) {
        if (position > bytes_.size())
            return false;
        position_ = static_cast<std::size_t>(position);
        return true;
    }

    /// The next `count` bytes, where they lie.
    std::optional<ByteSpan> readBlobBytes(std::uint64_t count) {
        if (count > remaining())
            return std::nullopt;
        const ByteSpan bytes = bytes_.subspan(position_, static_cast<std::size_t>(count));
        position_ += bytes.size();
        return bytes;
    }

    template <typename Value>
    requires std::is_trivially_copyable_v<Value> std::optional<Value> read() {
        const auto bytes = readBlobBytes(sizeof(Value));
        if (!bytes)
            return std::nullopt;
        Value value;
        std::memcpy(&value, bytes->data(), sizeof value);
        return value;
    }

    auto readBlobWord() { return read<std::int16_t>(); }
    auto readBlobDword() { return read<std::int32_t>(); }
    auto readBlobQword() { return read<double>(); }
    auto readBlobHandle() { return read<Handle>(); }
    auto readBlobPoint2d() { return read<Point2d>(); }
    auto readBlobTriple() { return read<Point3d>(); }

private:
    ByteSpan bytes_;
    std::size_t position_ = 0;
};

inline BlobStream openBlobReader(ByteSpan bytes) {
    return BlobStream(bytes);
}

}  // namespace vexal
