// Runs every check of the Windows build, and fails when one does.
#include "host.h"

#include <cstdio>

namespace vexal::test {

namespace {
int failureCount = 0;
}

void expect(bool holds, std::source_location place) {
    if (holds)
        return;
    ++failureCount;
    std::printf("%s:%u: failed\n", place.file_name(), static_cast<unsigned>(place.line()));
}

}  // namespace vexal::test

int main() {
    using namespace vexal::test;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    for (const Check& check : allChecks()) {
        std::printf("%s\n", check.name);
        check.run();
    }
    std::printf("%d failed\n", failureCount);
    return failureCount != 0;
}
