// The frame of a file: the header that locates its tables and its three runs of entities and, in
// AC1009, the sentinels and checksums around them. What is inside is not looked at here.
#pragma once

#include "filelayer/database/blob.h"
#include "filelayer/database/header.h"
#include "filelayer/database/version.h"

namespace vexal::dwg::bytecoded {

/// In the order of a file, which is that of `forEachTable`.
inline constexpr std::size_t TABLE_COUNT = 10;

/// Where a table is described among the header variables, this many bytes are left to the frame.
inline constexpr std::size_t DESCRIPTOR_SIZE = 10;

struct TableSection {
    ByteSpan records;
    std::size_t recordSize = 0;  ///< with the checksum; 0 when the version has no such table

    std::size_t count() const { return recordSize != 0 ? records.size() / recordSize : 0; }
    ByteSpan record(std::size_t position) const {
        return records.subspan(position * recordSize, recordSize);
    }
};

/// An entity's address is one of these plus its offset in that run or, in the main one, in the
/// file.
inline constexpr std::uint32_t BLOCK_ADDRESSES = 0x40000000, EXTRA_ADDRESSES = 0x80000000;
inline constexpr std::uint32_t OFFSET_MASK = BLOCK_ADDRESSES - 1;

struct Sections {
    ByteSpan variables;
    std::array<TableSection, TABLE_COUNT> tables;
    ByteSpan mainEntities;
    ByteSpan blockEntities;
    ByteSpan extraEntities;  ///< those that grew in an edit, and are reached by jumps
};

/// Nothing when the file is cut off or its header is damaged.
std::optional<Sections> readContainer(ByteSpan file, FileVersion version);

/// `sections.variables` are those of the last version, of which the others have a beginning.
/// Nothing when a table or the file is larger than the format allows.
std::optional<VmBlob> writeContainer(const Sections& sections, FileVersion version,
                                     const DrawingHeader& header);

/// Where `writeContainer` puts the first entity.
std::uint32_t firstEntityAddress(FileVersion version);

constexpr std::size_t checksumSize(FileVersion version) {
    return version >= FileVersion::AC1009 ? 2 : 0;
}

/// A record without its checksum; nothing when that is wrong.
std::optional<ByteSpan> checkedRecord(ByteSpan record, FileVersion version);

/// Ends the record that began at `start` with its checksum, if the version has them.
void appendChecksum(VmBlob& bytes, std::size_t start, FileVersion version);

}  // namespace vexal::dwg::bytecoded
