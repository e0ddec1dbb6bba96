/*
 * Reads or writes an entity through one shared description, so that both directions keep to the
 * same field order. `describeEntity` goes through identity, stored picture, placement, owner,
 * reactors and common properties, and then hands over to the description that fits the type of the
 * body. The picture precedes the body in the stream although it belongs to the body in memory, so
 * it is held in a local blob in between. AC1015 and the earlier releases differ in where the
 * layer, the linetype and the data size stand, and in how linetypes and plot styles are given.
 */
#include "filelayer/dwg/bitcoded/entity_fields.h"

#include "filelayer/dwg/bitcoded/curve_fields.h"
#include "filelayer/dwg/bitcoded/hatch_fields.h"
#include "filelayer/dwg/bitcoded/reference_fields.h"
#include "filelayer/dwg/bitcoded/text_fields.h"

namespace vexal::dwg::bitcoded {
namespace {

/// How AC1015 gives a linetype or a plot style.
enum class Source : std::uint8_t { ByLayer, ByBlock, Standard, Reference };

/// Null for a body that is not drawn from a picture stored with it.
VmBlob* proxyGraphicsOf(EntityBody& anyBody) {
    // The test is made at compile time for each body type, so a new body type with a
    // `proxyGraphics` member takes part without a change here.
    return anyBody.visit([](auto& body) -> VmBlob* {
        if constexpr (requires { body.proxyGraphics; })
            return &body.proxyGraphics;
        else
            return nullptr;
    });
}

// One flag says whether a picture follows; the byte count is present only if it does.
void describeGraphics(auto& ar, VmBlob& graphics) {
    if (ar.choice(!graphics.empty()))
        ar.bytes(graphics, ar.rlCount(graphics.size()));
}

// For an entity with handle 0x50, implied neighbours are 0x4F and 0x51, and neither is stored.
void describeNeighbours(auto& ar, bool implied, EntityLinks& links) {
    if (implied) {
        links.previous = Handle(ar.own.value() - 1);
        links.next = Handle(ar.own.value() + 1);
    } else {
        ar.softPointer(links.previous, links.next);
    }
}

// Both sides must match. If only one neighbour is adjacent, both handles are stored in full.
bool neighboursAreImplied(Handle own, const EntityLinks& links) {
    return links.previous.value() == own.value() - 1 && links.next.value() == own.value() + 1;
}

void describeLinetypeSource(auto& ar, Handle& linetype, const StandardLinetypes& standard) {
    // The order must be that of the first three enumerators of `Source`, because the position
    // found is cast to one. Any other handle gives position 3, which is `Reference`. When reading,
    // this first guess is simply overwritten.
    const std::array known{standard.byLayer, standard.byBlock, standard.continuous};
    auto source = static_cast<Source>(std::ranges::find(known, linetype) - known.begin());
    ar.bb(source);
    if (source == Source::Reference)
        ar.hardPointer(linetype);
    else
        linetype = known[static_cast<std::size_t>(source)];
}

void describePlotStyleSource(auto& ar, EntityHeader& header) {
    // The order of the tests matters: a plot style of its own outranks both flags, and `ByBlock`
    // outranks `ByLayer`. With none of them the source is `Standard`.
    Source source = header.plotStyle                                 ? Source::Reference
                    : header.flags.has(EntityFlag::PlotStyleByBlock) ? Source::ByBlock
                    : header.flags.has(EntityFlag::PlotStyleByLayer) ? Source::ByLayer
                                                                     : Source::Standard;
    ar.bb(source);
    if (source == Source::Reference)
        ar.hardPointer(header.plotStyle);
    // Both flags are set from the one source, so at most one of them remains and a `Reference` or
    // `Standard` source clears both.
    header.flags.set(EntityFlag::PlotStyleByLayer, source == Source::ByLayer);
    header.flags.set(EntityFlag::PlotStyleByBlock, source == Source::ByBlock);
}

// The flag takes a whole `bs` value, of which only the lowest bit counts: a stored 2 reads as
// visible, a stored 3 as invisible.
void describeVisibility(auto& ar, EntityHeader& header) {
    unsigned invisible = header.flags.has(EntityFlag::Invisible);
    ar.bs(invisible);
    header.flags.set(EntityFlag::Invisible, invisible & 1);
}

void describeProperties(auto& ar, EntityHeader& header, EntityLinks& links,
                        const StandardLinetypes& linetypes) {
    // Before AC1015 the layer and linetype come ahead of the neighbours, and one flag stands for
    // the by-layer linetype. From AC1015 they follow the linetype scale.
    if (!ar.r2000()) {
        ar.hardPointer(header.layer);
        if (ar.choice(header.linetype == linetypes.byLayer))
            header.linetype = linetypes.byLayer;
        else
            ar.hardPointer(header.linetype);
    }
    describeNeighbours(ar, ar.choice(neighboursAreImplied(header.handle, links)), links);
    ar.bs(header.color);
    ar.bd(header.linetypeScale);
    if (ar.r2000()) {
        ar.hardPointer(header.layer);
        describeLinetypeSource(ar, header.linetype, linetypes);
        describePlotStyleSource(ar, header);
    }
    describeVisibility(ar, header);
    if (ar.r2000()) {
        // The index is worked out only for writing; when reading, 0 is a mere placeholder until
        // `rc` fills it.
        std::uint8_t index = ar.reading() ? 0 : lineweightToIndex(header.lineweight);
        ar.rc(index);
        header.lineweight = lineweightFromIndex(index);
    }
}

// The context lets a body description reach fields outside the body, as a hatch does for its
// extrusion.
void describeBody(auto& ar, Entity& entity, EntityLinks& links) {
    const BodyContext context{entity.header, links};
    entity.body.visit([&](auto& body) { describe(ar, body, context); });
}

// The picture needs no handling here, since `describeGraphics` has already written it.
void readOrWriteBody(OutArchive& ar, Entity& entity, EntityLinks& links, VmBlob&) {
    describeBody(ar, entity, links);
}

/// The two text classes are add-ons whose layout may vary; their picture is right in any case.
void readOrWriteBody(InArchive& ar, Entity& entity, EntityLinks& links, VmBlob& graphics) {
    // The body is tried on a copy of the archive, so a failed attempt does not mark `ar` itself as
    // failed. The attempt counts only if it also uses up the data to the last bit; otherwise a
    // proxy body that keeps the class name takes its place.
    if (!ar.failed() && (entity.is<RtextBody>() || entity.is<ArcAlignedTextBody>())) {
        InArchive attempt = ar;
        describeBody(attempt, entity, links);
        if (attempt.failed() || attempt.data.bitsLeft() != 0)
            entity.body = ProxyBody{.className = classOf(entity.body)->dxfName};
    } else {
        describeBody(ar, entity, links);
    }
    // The destination is looked up only now because the body may just have been replaced. A body
    // without a field for the picture lets it go.
    if (VmBlob* kept = graphics.empty() ? nullptr : proxyGraphicsOf(entity.body))
        *kept = std::move(graphics);
}

}  // namespace

template <typename Stream>
void describeEntity(Archive<Stream>& ar, Entity& entity, EntityLinks& links,
                    const StandardLinetypes& linetypes) {
    VmBlob graphics;
    if (VmBlob* kept = ar.reading() ? nullptr : proxyGraphicsOf(entity.body))
        graphics = std::move(*kept);

    // `size` has to outlive the body: it goes to `describeIdentity`, has its own place after the
    // picture before AC1015, and is closed once the body is done.
    DataSize size;
    describeIdentity(ar, entity.header, size);
    describeGraphics(ar, graphics);
    if (!ar.r2000())
        size.describe(ar);
    ar.bb(links.placement);
    // The other two placements name a space directly, so `links.owner` is then neither read nor
    // written.
    if (links.placement == Placement::Owned)
        ar.softPointer(links.owner);
    describeReactorsAndDictionary(ar, entity.header);
    describeProperties(ar, entity.header, links, linetypes);
    readOrWriteBody(ar, entity, links, graphics);
    size.close(ar);
}

// The template is defined in this source file, so other files can use it only for the archives
// instantiated here.
template void describeEntity(InArchive&, Entity&, EntityLinks&, const StandardLinetypes&);
template void describeEntity(OutArchive&, Entity&, EntityLinks&, const StandardLinetypes&);

}  // namespace vexal::dwg::bitcoded
