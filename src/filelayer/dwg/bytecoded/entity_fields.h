// The record of an entity: a head of eight bytes, the properties that it has of its own, its body
// and, in AC1009, a checksum. Bits in the head say which fields are there.
#pragma once

#include "filelayer/dwg/bytecoded/archive.h"

namespace vexal::dwg::bytecoded {

enum class HeadFlag : std::uint8_t {
    Color = 0x01,
    Linetype = 0x02,
    Elevation = 0x04,  ///< from AC1006 on, for kinds with points in space: that all z are 0
    Thickness = 0x08,
    Handle = 0x20,
    More = 0x40,
    MembersFollow = 0x80,
};

struct EntityHead {
    std::uint8_t kind = 0;  ///< the number of its `EntityKind`, with `ERASED`
    Flags<HeadFlag> flags;
    std::uint16_t length = 0;  ///< of the whole record
    std::uint16_t layer = 0;
    std::uint16_t options = 0;  ///< which of the body's optional fields are there
};

/// Reads a record that comes without its checksum, and is of a kind that these versions have.
Entity readEntity(InArchive& ar);

/// Appends a record with its checksum. `body` is scratch space, and `owner` the address of the
/// entity that a SEQEND belongs to.
void writeEntity(OutArchive& ar, OutArchive& body, Entity entity, std::uint32_t owner);

}  // namespace vexal::dwg::bytecoded
