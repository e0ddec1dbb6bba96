// The default search for the files that a drawing names: fonts, external references, remote text.
#pragma once

#include <string>
#include <string_view>

namespace vexal {

/// Tries the name, then its bare file name, then the name in each folder of the variable ACAD.
/// When nothing is found the result is the name, with backslashes for separators.
std::string defaultFindFile(std::string_view name, void* user);

/// Whether something of that name exists.
bool checkFileAccess(std::string_view path);

}  // namespace vexal
