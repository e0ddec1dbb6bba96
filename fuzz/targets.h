// Each kind of input that the library takes from strangers, and the longest way through it. The
// fuzzer and the replay of its findings call the same functions.
#pragma once

#include "filelayer/database/blob.h"

namespace vexal::fuzz {

/// How an input holds its numbers, which is all that the mutations know of it.
enum class Encoding {
    Groups,  ///< Lines of codes and values, unless it is a binary DXF file.
    Text,
    Bytes,
    PlacedBytes,  ///< Addresses point into it, so nothing may move.
    PlacedBits,   ///< The same, and numbers start at any bit.
};

struct Target {
    std::string_view name;
    Encoding encoding;
    void (*run)(ByteSpan input);
};

/// Starts the library, and makes a scratch folder the current one for the rest of the process.
/// Null, having said so, when no target has that name.
const Target* startTarget(std::string_view name);

}  // namespace vexal::fuzz
