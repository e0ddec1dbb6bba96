/*
 * Finds the sample and project files under two folders fixed at build time, and gives tests
 * scratch folders and a cap on file size. FileSizeLimit and TempFolder undo in their destructors
 * what their constructors set up.
 */
#include "support/files.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace vexal::test {

namespace fs = std::filesystem;

bool samplesPresent() {
    return fs::is_directory(VEXAL_SAMPLES);
}

std::string samplePath(std::string_view relativePath) {
    // Normalising drops parts such as "a/../", so one file has one spelling.
    return (fs::path(VEXAL_SAMPLES) / relativePath).lexically_normal().string();
}

std::vector<std::string> samplesIn(std::string_view folder, std::string_view extension) {
    std::vector<std::string> paths;
    // Throws when the folder is absent, so check samplesPresent first.
    for (const auto& entry : fs::recursive_directory_iterator(samplePath(folder)))
        if (entry.path().extension() == extension)
            paths.push_back(entry.path().string());
    std::ranges::sort(paths);
    return paths;
}

std::string projectPath(std::string_view relativePath) {
    return (fs::path(VEXAL_SOURCE_DIR) / relativePath).string();
}

std::string readFile(const std::string& path) {
    std::ostringstream content;
    // A file that cannot be opened reads as an empty string.
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    // Lowers only the soft limit; the hard one stays, so the destructor can raise it again.
    const rlimit limit{bytes, before_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
}

TempFolder::TempFolder() {
    std::random_device random;
    // create_directory returns false for an existing folder, so another number is tried.
    do
        root_ = fs::temp_directory_path() / ("vexal-test-" + std::to_string(random()));
    while (!fs::create_directory(root_));
}

TempFolder::~TempFolder() {
    // Taking the error code keeps the destructor from throwing.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string TempFolder::path(std::string_view name) const {
    // Appending an empty name would leave a trailing separator.
    return (name.empty() ? root_ : root_ / name).string();
}

std::string TempFolder::write(std::string_view name, std::string_view content) const {
    const fs::path file = root_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
}

}  // namespace vexal::test
