#include "filelayer/database/find_file.h"

#include "platform/files.h"

#include <algorithm>

namespace vexal {
namespace {

std::optional<std::string> findOnSearchPath(const std::string& name, std::string_view folders) {
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(';', start), folders.size());
        std::string candidate(folders.substr(start, end - start));
        if (!candidate.ends_with('\\'))
            candidate += '\\';
        candidate += name;
        if (checkFileAccess(candidate))
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::string defaultFindFile(std::string_view name, void*) {
    std::string path(name);
    std::ranges::replace(path, '/', '\\');
    if (checkFileAccess(path))
        return path;
    if (const std::size_t separator = path.rfind('\\'); separator != std::string::npos)
        if (std::string bareName = path.substr(separator + 1); checkFileAccess(bareName))
            return bareName;
    if (path.find(':') != std::string::npos)
        return path;
    const auto folders = platform::environmentVariable("ACAD");
    return folders ? findOnSearchPath(path, *folders).value_or(path) : path;
}

bool checkFileAccess(std::string_view path) {
    return !path.empty() && platform::fileExists(path);
}

}  // namespace vexal
