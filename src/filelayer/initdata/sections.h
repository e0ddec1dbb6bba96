// The directory of the initialisation data.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vexal {

struct InitSection {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

std::span<const InitSection> initSections();

}  // namespace vexal
