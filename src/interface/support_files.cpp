/*
 * Looks for a named file in the library's own folder and turns to `defaultFindFile` when no
 * regular file is there.
 */
#include "interface/support_files.h"

#include "filelayer/database/find_file.h"
#include "platform/files.h"

namespace vexal {

const std::string& getDllFolder() {
    // Worked out once, so later calls return the same string.
    static const std::string folder =
        fullPathWithoutTrailingSlash(platform::folderOf(platform::modulePath()));
    return folder;
}

std::string fullPathWithoutTrailingSlash(std::string_view path) {
    std::string full = platform::absolutePath(path);
    // Without its slash "C:\" would mean the current folder of that drive. The size test also
    // keeps `back` from an empty string.
    const bool isRoot = full.size() <= 1 || (full.size() == 3 && full[1] == ':');
    if (!isRoot && platform::isPathSeparator(full.back()))
        full.pop_back();
    return full;
}

bool isReadableFile(std::string_view path) {
    return platform::isRegularFile(path);
}

std::string findSupportFile(std::string_view name, void* user) {
    std::string candidate = platform::joinPath(getDllFolder(), name);
    return isReadableFile(candidate) ? candidate : defaultFindFile(name, user);
}

}  // namespace vexal
