// Files for tests: the sample drawings, the project's own files, and scratch space.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>

namespace vexal::test {

bool samplesPresent();

/// The samples belong to other people and do not travel with the source.
#define SKIP_WITHOUT_SAMPLES()                                                                     \
    if (!::vexal::test::samplesPresent())                                                          \
    GTEST_SKIP() << "the folder of sample drawings is absent"

std::string samplePath(std::string_view relativePath);

/// The sorted paths of the files with `extension` (".dxf") in a samples folder and below it.
std::vector<std::string> samplesIn(std::string_view folder, std::string_view extension);

std::string projectPath(std::string_view relativePath);

std::string readFile(const std::string& path);

/// The names of what a folder holds, sorted.
std::vector<std::string> namesIn(const std::string& folder);

/// Makes the disk seem full, to this process, once a file has this many bytes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*handler_)(int) = std::signal(SIGXFSZ, SIG_IGN);  // else the signal ends the process
};

/// A fresh folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path(std::string_view name = {}) const;

    /// Writes a file, making the folders on its way, and returns its path.
    std::string write(std::string_view name, std::string_view content) const;

private:
    std::filesystem::path root_;
};

}  // namespace vexal::test
