/*
 * Turns chains of entities linked by handle into flat lists, in which a parent is followed by its
 * members and a SEQEND. `read` follows a chain through `append`, which reads one entity and gives
 * the handle of the next. If the chain breaks before its last entity, `recover` turns to an index
 * by owner, built once from the whole source. Members are read by the same route with their parent
 * as owner, so a damaged member chain is recovered in the same way.
 */
#include "filelayer/dwg/bitcoded/chain_reader.h"

namespace vexal::dwg::bitcoded {
namespace {

/// A file repeats the polyline's widths at every vertex that has none of its own.
void noteOwnWidths(VertexBody& vertex, const PolylineBody& polyline) {
    vertex.startWidthGiven = vertex.startWidth != polyline.startWidth;
    vertex.endWidthGiven = vertex.endWidth != polyline.endWidth;
}

}  // namespace

void ChainReader::setSpaces(Handle model, Handle paper) {
    // The first recovery files entities under these handles for good, so a later change does not
    // reach the index.
    modelSpace_ = model;
    paperSpace_ = paper;
}

Entity ChainReader::readMarker(Handle handle, EntityKind kind) {
    const auto object = source_.find(handle);
    const Entity* blank = object ? codes_.blankEntity(object->code) : nullptr;
    if (blank && blank->header.kind == kind) {
        Entity entity = *blank;
        EntityLinks links{object->code};
        if (source_.take(*object, [&](auto& ar) { describeEntity(ar, entity, links, linetypes_); }))
            return entity;
    }
    // Also reached when reading fails halfway; the partly filled copy is dropped.
    return makeEntity(kind);
}

void ChainReader::readChain(Handle block, Chain chain, EntityList& list) {
    read({block, EntityKind::None, list}, chain);
}

void ChainReader::recover(Handle block, EntityList& list) {
    recover({block, EntityKind::None, list});
}

void ChainReader::read(const Run& run, Chain chain) {
    // A chain with neither end is an empty one, not a broken one. After a break, what `follow`
    // appended stays in the list and recovery adds behind it.
    if ((chain.first || chain.last) && !follow(run, chain))
        recover(run);
}

/// False when the chain breaks before its last entity.
bool ChainReader::follow(const Run& run, Chain chain) {
    Handle handle = chain.first;
    while (const auto next = append(run, handle)) {
        // Compared only after the entity was appended, so the last one is included and its own
        // link is not followed.
        if (handle == chain.last)
            return true;
        handle = *next;
    }
    return false;
}

/// Beyond a damaged entity or a wrong link, the rest is found by the owner that each one names.
void ChainReader::recover(const Run& run) {
    if (!byOwner_)
        indexByOwner();
    // Taking the entry out means that a second recovery for the same owner finds nothing. Entities
    // come in the order of the source, and one that cannot be read is passed over.
    if (const auto owned = byOwner_->extract(run.owner))
        for (const Handle handle : owned.mapped())
            append(run, handle);
}

/// The handle that follows; nothing when there is no such entity for this chain.
std::optional<Handle> ChainReader::append(const Run& run, Handle handle) {
    const auto object = source_.find(handle);
    const Entity* blank = object ? codes_.blankEntity(object->code) : nullptr;
    if (!blank || !belongsInChain(blank->header.kind, run.memberKind))
        return std::nullopt;

    Entity& entity = run.list.emplace_back(*blank);
    EntityLinks links{object->code};
    if (!source_.take(*object, [&](auto& ar) { describeEntity(ar, entity, links, linetypes_); })) {
        // Takes the half-read entity off again, so the list holds only what was read whole.
        run.list.pop_back();
        return std::nullopt;
    }
    // Members go in before the next handle is returned, which keeps them directly behind their
    // parent.
    if (sequenceMemberKind(entity) != EntityKind::None)
        appendMembers(entity, links, run.list);
    return links.next;
}

void ChainReader::appendMembers(const Entity& parent, const EntityLinks& links, EntityList& list) {
    const std::size_t start = list.size();
    read({parent.header.handle, sequenceMemberKind(parent), list}, links.members);
    // Runs before the SEQEND is added, because it takes everything from `start` on for a vertex.
    // If the polyline is at 9, `start` is 10 and three vertices lie at 10 to 12.
    if (const auto* polyline = parent.as<PolylineBody>())
        for (std::size_t position = start; position < list.size(); ++position)
            noteOwnWidths(*list[position].as<VertexBody>(), *polyline);
    list.push_back(readMarker(links.seqend, EntityKind::Seqend));
}

void ChainReader::indexByOwner() {
    // Made even if no entity turns up, so the scan is not repeated.
    byOwner_.emplace();
    for (std::size_t position = 0; position < source_.size(); ++position) {
        const auto object = source_.at(position);
        const Entity* blank = object ? codes_.blankEntity(object->code) : nullptr;
        if (!blank)
            continue;
        Entity entity = *blank;
        EntityLinks links{object->code};
        // Only inspected, since `append` still has to take the object; the copy serves just to
        // learn its links.
        if (!source_.inspect(*object,
                             [&](auto& ar) { describeEntity(ar, entity, links, linetypes_); }))
            continue;
        const Handle owner = links.placement == Placement::Owned        ? links.owner
                             : links.placement == Placement::PaperSpace ? paperSpace_
                                                                        : modelSpace_;
        (*byOwner_)[owner].push_back(object->handle);
    }
}

}  // namespace vexal::dwg::bitcoded
