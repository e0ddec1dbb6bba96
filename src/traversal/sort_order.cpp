/*
 * Works out the order in which the entities of a block are drawn. loadSortents keeps its pairs
 * sorted by entity handle, which the binary search in sortKeyOf depends on. buildDrawOrder sorts
 * positions and keys, so the entity list itself is left as it was.
 */
#include "traversal/sort_order.h"

#include "filelayer/database/kit.h"

namespace vexal {
namespace {

bool compareSortentsPairs(const SortentsEntry& a, const SortentsEntry& b) {
    return a.entity < b.entity;
}

bool compareSortKeys(const EntityOrderRecord& a, const EntityOrderRecord& b) {
    return a.sortKey < b.sortKey;
}

Handle sortKeyOf(Handle entity, const SortentsList& sortents) {
    const auto pair = std::ranges::lower_bound(sortents, entity, {}, &SortentsEntry::entity);
    return pair != sortents.end() && pair->entity == entity ? pair->sortHandle : entity;
}

}  // namespace

SortentsList loadSortents(const DrawingRecord& drawing, Handle block) {
    const BlockHeader* header = getBlockByHandle(drawing, block);
    // A block that is found resets the error number, and having no sort table is not an error.
    setErrorNumber(header ? Error::None : Error::BlockNotFound);
    if (!header)
        return {};
    const auto* table = getObjectBody<SortentsTableBody>(
        drawing, findDictionaryEntry(drawing, header->extensionDictionary, "ACAD_SORTENTS"));
    if (!table)
        return {};

    SortentsList sortents;
    for (const SortentsEntry& pair : table->entries)
        if (readEntityByHandle(drawing, header->entities, pair.entity))
            sortents.push_back(pair);
    // If an entity is named twice, the stable sort keeps the first pair in front, and that is the
    // one sortKeyOf finds.
    std::ranges::stable_sort(sortents, compareSortentsPairs);
    return sortents;
}

std::vector<EntityOrderRecord> buildDrawOrder(const EntityList& list,
                                              const SortentsList& sortents) {
    std::vector<EntityOrderRecord> order;
    bool inSequence = false;
    // Written as a sum because the size is unsigned: for an empty list, size minus one would wrap
    // round to a huge number.
    for (std::size_t position = 1; position + 1 < list.size(); ++position) {
        const Entity& entity = list[position];
        if (inSequence) {
            // The closing Seqend is passed over along with the members.
            inSequence = entity.header.kind != EntityKind::Seqend;
        } else {
            order.push_back({position, sortKeyOf(entity.header.handle, sortents)});
            inSequence = sequenceMemberKind(entity) != EntityKind::None;
        }
    }
    // Equal keys keep the order of the block. Entities 20, 21 and 22 with the pair 22 to 20 have
    // keys 20, 21, 20 and are drawn as 20, 22, 21.
    std::ranges::stable_sort(order, compareSortKeys);
    return order;
}

}  // namespace vexal
