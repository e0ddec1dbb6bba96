// Reads the fields of one record of an enhanced metafile, trusting none of them.
#pragma once

#include "platform/portable/metafiles/emf_format.h"
#include "platform/portable/metafiles/geometry.h"

#include <bit>
#include <cmath>

namespace vexal::platform::emf {

/// Ends the playing of a metafile whose sizes, counts or indices cannot be right.
struct Damaged {};

inline void require(bool condition) {
    if (!condition)
        throw Damaged();
}

/// Most records with a list of points come in two forms.
enum class Precision { Short = 2, Long = 4 };

class Record {
public:
    static constexpr std::size_t BOUNDS_SIZE = 16;

    explicit Record(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    /// `offset` counts from the start of the record.
    std::span<const std::uint8_t> bytesAt(std::uint64_t offset, std::uint64_t count) const {
        require(offset <= bytes_.size() && count <= bytes_.size() - offset);
        return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
    }

    std::span<const std::uint8_t> bytes(std::uint64_t count) {
        const auto taken = bytesAt(position_, count);
        position_ += taken.size();
        return taken;
    }

    void skip(std::uint64_t count) { bytes(count); }

    std::uint8_t byte() { return bytes(1)[0]; }

    std::uint16_t word() {
        const auto two = bytes(2);
        return static_cast<std::uint16_t>(two[0] | two[1] << 8);
    }

    std::uint32_t dword() {
        const std::uint32_t low = word();
        return low | std::uint32_t{word()} << 16;
    }

    std::int32_t integer() { return static_cast<std::int32_t>(dword()); }
    Color color() { return dword() & WHITE; }

    double real() {
        const float value = std::bit_cast<float>(dword());
        require(std::isfinite(value));
        return value;
    }

    PointF point(Precision precision = Precision::Long) {
        const double x = coordinate(precision);
        return {x, coordinate(precision)};
    }

    Polyline points(std::uint32_t count, Precision precision) {
        Record list(bytes(std::uint64_t{count} * 2 * static_cast<int>(precision)));
        Polyline result(count);
        for (PointF& each : result)
            each = list.point(precision);
        return result;
    }

    Box box() { return {point(), point()}; }

    Affine transform() { return {{real(), real()}, {real(), real()}, {real(), real()}}; }

private:
    double coordinate(Precision precision) {
        return precision == Precision::Short ? static_cast<std::int16_t>(word()) : integer();
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace vexal::platform::emf
