// The forms and versions that a drawing file comes in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vexal {

enum class FileFormat : std::uint8_t { Dwg, AsciiDxf, BinaryDxf };

// In order of age, so that versions can be compared with `<`. The values also index
// `VERSION_NAMES`, which must keep the same order.
enum class FileVersion : std::uint8_t {
    AC1002,
    AC1003,
    AC1004,
    AC1006,
    AC1009,
    AC1012,
    AC1014,
    AC1015
};

inline constexpr std::array<std::string_view, 8> VERSION_NAMES{
    "AC1002", "AC1003", "AC1004", "AC1006", "AC1009", "AC1012", "AC1014", "AC1015"};

constexpr std::string_view versionName(FileVersion version) {
    return VERSION_NAMES[static_cast<std::size_t>(version)];
}

// The match is exact, capitals included, and the position found becomes the version: "AC1012" at
// index 5 gives `AC1012`. Nothing for an unknown name.
constexpr std::optional<FileVersion> versionFromName(std::string_view name) {
    for (std::size_t i = 0; i < VERSION_NAMES.size(); ++i)
        if (VERSION_NAMES[i] == name)
            return static_cast<FileVersion>(i);
    return std::nullopt;
}

}  // namespace vexal
