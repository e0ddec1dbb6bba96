// Finds the fonts and other files that drawings name, first of all beside the library.
#pragma once

#include <string>
#include <string_view>

namespace vexal {

/// The folder of the library's own file, as it was on first use.
const std::string& getDllFolder();

/// A root keeps its slash.
std::string fullPathWithoutTrailingSlash(std::string_view path);

bool isReadableFile(std::string_view path);

/// The file of that name beside the library, or else what `defaultFindFile` makes of the name.
std::string findSupportFile(std::string_view name, void* user);

}  // namespace vexal
