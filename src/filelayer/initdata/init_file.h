// The initialisation data that is linked into the library, behind the five routines that the file
// layer is handed at start-up. One section is open at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vexal {

/// False when there is no section of that name.
bool openInitFile(std::string_view section);

/// The next byte; -1 at the end.
int readInitFileChar();

/// Fills as much of `buffer` as is left, and says how much that was.
std::size_t readInitFileChars(std::span<std::uint8_t> buffer);

bool seekInitFile(std::size_t position);
void closeInitFile();

}  // namespace vexal
