// The frame of a file: the header that locates its sections, the sentinels and checksums around
// them, and the map that says where each object lies. What is inside is not looked at here.
#pragma once

#include "filelayer/database/header.h"
#include "filelayer/database/version.h"
#include "filelayer/dwg/bitcoded/bit_writer.h"

#include <optional>

namespace vexal::dwg::bitcoded {

struct ObjectPlace {
    Handle handle;
    std::uint64_t address = 0;
};

struct Sections {
    ByteSpan headerVariables;
    ByteSpan classes;
    ByteSpan objects;                 ///< what the addresses of the map count from
    std::vector<ObjectPlace> places;  ///< in ascending order of handle
};

/// Nothing when the file is cut off or a part of its frame is damaged. The few variables that are
/// kept in the frame go into `header`.
std::optional<Sections> readContainer(ByteSpan file, DrawingHeader& header);

/// `keyHandles` are those that a damaged file is recovered from: the seed, the ten tables, then the
/// root, multiline-style and group dictionaries.
VmBlob writeContainer(const Sections& sections, FileVersion version, const DrawingHeader& header,
                      std::span<const Handle> keyHandles);

/// An object as it lies in the file: its size, its body and a checksum.
struct ObjectFrame {
    ByteSpan bytes;
    ByteSpan body;

    bool isIntact() const;
};

/// Nothing when it does not fit into `objects`.
std::optional<ObjectFrame> findObjectFrame(ByteSpan objects, std::uint64_t address);

void writeObjectFrame(BitWriter& objects, ByteSpan body);

}  // namespace vexal::dwg::bitcoded
