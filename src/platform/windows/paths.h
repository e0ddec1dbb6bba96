// Paths as the system's functions hand them out.
#pragma once

#include "platform/windows/system.h"

#include <string>

namespace vexal::platform {

/// Calls a function that fills a buffer and answers the length of its text, with ever more room
/// until the text fits. Empty when the function fails.
template <typename Function>
std::string fetchText(Function function) {
    for (DWORD room = MAX_PATH;; room *= 2) {
        std::string text(room, '\0');
        if (const DWORD length = function(text.data(), room); length < room)
            return text.substr(0, length);
    }
}

/// The folder that a file lies in, from the root and with its last separator. Unlike `folderOf`,
/// this knows that the second byte of a Chinese or Japanese character may read as a backslash.
std::string absoluteFolderOf(const std::string& path);

}  // namespace vexal::platform
