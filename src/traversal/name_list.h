// The paths of the drawings that lead to the one being drawn. An external reference to any of them
// would never end.
#pragma once

#include "filelayer/database/text.h"

#include <vector>

namespace vexal {

using NameList = std::vector<std::string>;

void addNameToList(NameList& list, std::string_view path, CodePage codePage);

/// Compares whole paths, in any letter case and from whichever folder they start.
bool isNameInList(const NameList& list, std::string_view path, CodePage codePage);

inline void appendNameList(NameList& target, const NameList& source) {
    target.insert(target.end(), source.begin(), source.end());
}

}  // namespace vexal
