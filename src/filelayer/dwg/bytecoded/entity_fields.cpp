/*
 * Turns the record of one entity into an `Entity` and back, with the same describing functions for
 * both directions. Reading goes from front to back: head, properties, body. Writing starts with
 * the body in a scratch archive, then appends the properties and that body behind a gap, which the
 * head fills last. A `BodyContext` carries the head and the elevation from step to step.
 */
#include "filelayer/dwg/bytecoded/entity_fields.h"

#include "filelayer/dwg/bytecoded/body_fields.h"
#include "filelayer/dwg/bytecoded/container.h"
#include "filelayer/dwg/bytecoded/xdata_fields.h"

#include <bit>

namespace vexal::dwg::bytecoded {
namespace {

static_assert(sizeof(EntityHead) == 8, "it is read and written as it lies in memory");

enum class MoreFlag : std::uint8_t { Xdata = 2, Space = 4 };

/// Whether a field is there: `whenWriting`, or what the file says.
template <typename Flag>
bool has(const auto& ar, Flags<Flag>& flags, Flag flag, bool whenWriting) {
    // On reading, `whenWriting` is ignored and the bit from the file stands.
    if (!ar.reading())
        flags.set(flag, whenWriting);
    return flags.has(flag);
}

void describeHandle(auto& ar, Handle& handle) {
    // Leading zero bytes are left out: 0x1FF has 9 bits, so (9 + 7) / 8 = 2 bytes, and a handle of
    // 0 takes none. On reading, the size in the file replaces this one, hence the check against
    // `Handle`.
    unsigned size = static_cast<unsigned>(std::bit_width(handle.value()) + 7) / 8;
    ar.u8(size);
    if (size <= sizeof handle)
        ar.handle(handle, size);
    else
        ar.fail();
}

void describeLinetype(auto& ar, Handle& linetype) {
    if (ar.since(AC1009))
        ar.template linetype<std::uint16_t>(linetype);
    else
        ar.template linetype<std::uint8_t>(linetype);
}

void describeProperties(auto& ar, EntityHeader& header, BodyContext& body) {
    Flags<HeadFlag>& flags = body.head.flags;
    Flags<MoreFlag> more;
    if (ar.since(AC1009)) {
        more.set(MoreFlag::Xdata, !header.xdata().empty());
        more.set(MoreFlag::Space, header.inPaperSpace());
        if (has(ar, flags, HeadFlag::More, more.bits() != 0))
            ar.u8(more);
    }
    if (more.has(MoreFlag::Xdata))
        describeXdata(ar, header);
    if (has(ar, flags, HeadFlag::Color, header.color != COLOR_BY_LAYER))
        ar.u8(header.color);
    if (has(ar, flags, HeadFlag::Linetype, header.linetype != ar.drawing().byLayerLinetype.handle))
        describeLinetype(ar, header.linetype);
    // For spatial kinds the bit has another meaning, so the kind is tested first and `has` leaves
    // the bit alone.
    if (!isSpatial(ar, header.kind) && has(ar, flags, HeadFlag::Elevation, body.elevation != 0))
        ar.f64(body.elevation);
    if (has(ar, flags, HeadFlag::Thickness, header.thickness != 0))
        ar.f64(header.thickness);
    if (has(ar, flags, HeadFlag::Handle, ar.since(AC1006) && ar.drawing().header.handling != 0))
        describeHandle(ar, header.handle);
    if (more.has(MoreFlag::Space)) {
        // On reading, the value counts as well as the bit: a field that is there but holds 0 puts
        // the entity in model space.
        bool inPaperSpace = true;
        ar.i16(inPaperSpace);
        header.flags.set(EntityFlag::PaperSpace, inPaperSpace);
    }
}

template <typename Stream>
void describeBody(Archive<Stream>& ar, Entity& entity, BodyContext& context) {
    BodyFields<Stream> fields(ar, entity.header, context);
    entity.body.visit([&](auto& body) {
        if constexpr (requires { fields.describe(body); })
            fields.describe(body);
        else
            ar.fail();
    });
}

}  // namespace

Entity readEntity(InArchive& ar) {
    BodyContext context{ar.data.read<EntityHead>().value_or(EntityHead{})};
    Entity entity = makeEntity(EntityKind{context.head.kind});
    entity.header.layer = ar.numbering().recordAt(Target::Layer, context.head.layer);
    describeProperties(ar, entity.header, context);
    describeBody(ar, entity, context);
    return entity;
}

void writeEntity(OutArchive& ar, OutArchive& body, Entity entity, std::uint32_t owner) {
    // Back to front: the body decides on the elevation, and both on the bits in the head.
    BodyContext context{.owner = owner};
    body.data.clear();
    describeBody(body, entity, context);

    const std::size_t start = ar.data.size();
    ar.data.resize(start + sizeof(EntityHead));
    describeProperties(ar, entity.header, context);
    writeBlobBytes(ar.data, body.data);

    const FileVersion version = ar.drawing().version;
    // The checksum is counted before it is appended, because the head must be complete by then.
    const std::size_t length = ar.data.size() - start + checksumSize(version);
    EntityHead& head = context.head;
    head.kind = static_cast<std::uint8_t>(entity.header.kind);
    head.flags.set(HeadFlag::MembersFollow, sequenceMemberKind(entity) != EntityKind::None);
    // Cut to 16 bits here; the comparison at the end finds what did not fit. A length of 70000
    // would become 4464, and the archive fails.
    head.length = static_cast<std::uint16_t>(length);
    // A layer without a position becomes 0, the first in the table.
    head.layer =
        static_cast<std::uint16_t>(ar.numbering().positionOf(entity.header.layer).value_or(0));
    std::memcpy(ar.data.data() + start, &head, sizeof head);
    appendChecksum(ar.data, start, version);
    if (body.failed() || head.length != length)
        ar.fail();
}

}  // namespace vexal::dwg::bytecoded
