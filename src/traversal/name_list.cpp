/*
 * Reduces paths to one comparable form, so that a drawing is recognised however a reference spells
 * its path.
 */
#include "traversal/name_list.h"

#include "platform/files.h"

#include <algorithm>

namespace vexal {
namespace {

std::string comparableName(std::string_view path, CodePage codePage) {
    // A path for which no file is found keeps its own spelling, and so can still be listed and
    // compared.
    const std::string spelled = platform::findFile(path).value_or(std::string(path));
    return upperCaseName(platform::absolutePath(spelled), codePage);
}

}  // namespace

void addNameToList(NameList& list, std::string_view path, CodePage codePage) {
    list.push_back(comparableName(path, codePage));
}

bool isNameInList(const NameList& list, std::string_view path, CodePage codePage) {
    return std::ranges::find(list, comparableName(path, codePage)) != list.end();
}

}  // namespace vexal
