// With no desktop to share it with, the clipboard is the process's own.
#pragma once

#include <cstdint>
#include <vector>

namespace vexal::platform {

/// What `setClipboardMetafile` was last given.
std::vector<std::uint8_t> getClipboardMetafile();

}  // namespace vexal::platform
