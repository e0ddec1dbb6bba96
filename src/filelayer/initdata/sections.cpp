#include "filelayer/initdata/sections.h"

namespace vexal {

std::span<const InitSection> initSections() {
    return {};
}

}  // namespace vexal
