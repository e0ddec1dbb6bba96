// Runs one finding through its target, which the finding's folder is named for. It has passed when
// no sanitizer ends the process, and it returns in time.
#include "platform/files.h"
#include "targets.h"

#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2)
        return EXIT_FAILURE;
    const std::filesystem::path path = argv[1];
    const auto input = vexal::platform::readFile(path.string());
    const auto* target = vexal::fuzz::startTarget(path.parent_path().filename().string());
    if (!input || !target)
        return EXIT_FAILURE;
    target->run(*input);
}
