// Letter case of the names that the system knows (files, faces), whatever the host's locale.
#pragma once

#include <algorithm>
#include <string_view>

namespace vexal::platform {

constexpr char toLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalsNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, toLowerAscii, toLowerAscii);
}

constexpr bool startsWithNoCase(std::string_view text, std::string_view start) {
    return equalsNoCase(text.substr(0, start.size()), start);
}

}  // namespace vexal::platform
