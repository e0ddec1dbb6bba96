/*
 * Creates drawings and finds, adds, moves and removes what is in them. Entities live in one list
 * for each block, between a BLOCK at the front and an ENDBLK at the back, and `entityIndex` maps
 * each handle to a block position and a list position. Lookups go through that index, so an edit
 * that shifts entities must update it before the next lookup. New handles come from the seed in
 * the header, and entities pass through `adopt` before they enter a list.
 */
#include "filelayer/database/drawing.h"

#include "filelayer/database/entity_repair.h"
#include "filelayer/database/finish.h"
#include "filelayer/database/standard_records.h"

namespace vexal {
namespace {

void reindexEntities(DrawingRecord& drawing) {
    drawing.entityIndex = {};
    // Sized once, since a table that grows as it fills touches each of its smaller copies too.
    std::size_t count = 0;
    for (const BlockHeader& block : drawing.blocks)
        count += block.entities.size();
    drawing.entityIndex.reserve(count);
    // Counts along with the loops, so the third entity of the second block is stored as block 1,
    // position 2. This needs iteration to follow the same order as indexing with `[]`.
    EntityLocation location;
    for (const BlockHeader& block : drawing.blocks) {
        location.position = 0;
        for (const Entity& entity : block.entities) {
            drawing.entityIndex.insert(entity.header.handle, location);
            ++location.position;
        }
        ++location.block;
    }
}

/// Readies an entity for a place in `block` of a finished drawing.
void adopt(DrawingRecord& drawing, const BlockHeader& block, Entity& entity) {
    setEntityDefaults(drawing, entity);
    // The flag follows the block that receives the entity, whatever the entity said before.
    entity.header.flags.set(EntityFlag::PaperSpace, isPaperSpace(drawing, block));
}

auto iteratorAt(EntityList& list, std::size_t position) {
    return list.begin() + static_cast<std::ptrdiff_t>(position);
}

}  // namespace

std::unique_ptr<DrawingRecord> createDrawing() {
    auto drawing = std::make_unique<DrawingRecord>();
    finishDrawing(*drawing);
    return drawing;
}

Handle allocateHandle(DrawingRecord& drawing) {
    Handle& seed = drawing.header.handseed;
    // Returns the old seed and leaves the next one: a seed of 47 gives 47 and becomes 48. Nothing
    // is checked against handles in use, so the seed must already lie above them all.
    return std::exchange(seed, Handle(seed.value() + 1));
}

Handle addObject(DrawingRecord& drawing, ObjectBody body, Handle owner) {
    Object object{{}, std::move(body)};
    object.header.handle = allocateHandle(drawing);
    object.header.owner = owner;
    object.header.type = registerObjectType(drawing.classes, object.body);
    return drawing.objects.add(std::move(object)).header.handle;
}

const LinetypeRecord* getLinetypeByHandle(const DrawingRecord& drawing, Handle handle) {
    if (handle == drawing.byLayerLinetype.handle)
        return &drawing.byLayerLinetype;
    if (handle == drawing.byBlockLinetype.handle)
        return &drawing.byBlockLinetype;
    return drawing.linetypes.find(handle);
}

const LinetypeRecord* findLinetypeByName(const DrawingRecord& drawing, std::string_view name) {
    // The two special names are tested first, so a table record of the same name would not be
    // reached.
    if (equalNamesNoCase(name, BY_LAYER_NAME))
        return &drawing.byLayerLinetype;
    if (equalNamesNoCase(name, BY_BLOCK_NAME))
        return &drawing.byBlockLinetype;
    return drawing.linetypes.findByName(name);
}

const VportRecord* findActiveVport(const DrawingRecord& drawing) {
    for (auto vports = rewindVportTable(drawing); const VportRecord* vport = nextVport(vports);)
        if (!vport->deleted && equalNamesNoCase(vport->name, ACTIVE_VPORT_NAME))
            return vport;
    return nullptr;
}

Handle findDictionaryEntry(const DrawingRecord& drawing, Handle dictionary, std::string_view name) {
    const DictionaryBody* body = asDictionary(drawing.objects.find(dictionary));
    return body ? findDictionaryEntry(*body, name) : Handle{};
}

const EntityList* getBlockEntityList(const DrawingRecord& drawing, Handle block) {
    const BlockHeader* header = drawing.blocks.find(block);
    return header ? &header->entities : nullptr;
}

std::size_t countBlockEntities(const DrawingRecord& drawing, Handle block) {
    const EntityList* list = getBlockEntityList(drawing, block);
    // Takes off BLOCK and ENDBLK, so a list of 5 counts as 3. Both must be present, because the
    // subtraction is unsigned.
    return list ? list->size() - 2 : 0;
}

EntityCursor locateEntity(const DrawingRecord& drawing, Handle handle) {
    const EntityLocation* location = drawing.entityIndex.find(handle);
    if (!location)
        return {};
    return {&drawing.blocks[location->block].entities, location->position};
}

const Entity* lookupHandle(const DrawingRecord& drawing, Handle handle) {
    return locateEntity(drawing, handle).peek();
}

const Entity* readEntityByHandle(const DrawingRecord& drawing, const EntityList& list,
                                 Handle handle) {
    const EntityCursor cursor = locateEntity(drawing, handle);
    // Lists are compared by address, so a copy of a block's list finds nothing.
    return cursor.items == &list ? cursor.peek() : nullptr;
}

void setEntityDefaults(DrawingRecord& drawing, Entity& entity) {
    EntityHeader& header = entity.header;
    if (!header.handle)
        header.handle = allocateHandle(drawing);
    if (!header.layer)
        header.layer = drawing.layers[0].handle;
    if (!header.linetype)
        header.linetype = drawing.byLayerLinetype.handle;
    header.kind = registerEntityKind(drawing.classes, entity);
    completeEntity(entity);
}

Handle appendEntity(DrawingRecord& drawing, Handle block, Entity entity) {
    const auto blockPosition = drawing.blocks.positionOf(block);
    if (!blockPosition)
        return {};
    // A handle already in use, as on a copied entity, is emptied so that `adopt` allocates a new
    // one.
    if (drawing.entityIndex.contains(entity.header.handle))
        entity.header.handle = {};
    adopt(drawing, drawing.blocks[*blockPosition], entity);
    const Handle handle = entity.header.handle;

    EntityList& list = drawing.blocks[*blockPosition].entities;
    list.push_back(std::move(entity));
    // Swaps the new entity with the ENDBLK: BLOCK, A, ENDBLK, B becomes BLOCK, A, B, ENDBLK. Only
    // the last two positions change, so only these are indexed again.
    std::swap(list.back(), list[list.size() - 2]);
    for (const std::size_t position : {list.size() - 2, list.size() - 1})
        drawing.entityIndex.assign(
            list[position].header.handle,
            {static_cast<std::uint32_t>(*blockPosition), static_cast<std::uint32_t>(position)});
    return handle;
}

Handle insertEntityAfter(DrawingRecord& drawing, Handle block, Handle predecessor, Entity entity) {
    BlockHeader* header = drawing.blocks.find(block);
    if (!header)
        return {};
    EntityList& list = header->entities;
    const EntityCursor before =
        predecessor ? locateEntity(drawing, predecessor) : rewindEntityList(list);
    // Refuses a predecessor that is unknown, in another block or the ENDBLK, behind which nothing
    // may stand. This comes before `adopt`, so a refusal uses up no handle.
    if (before.items != &list || before.position == list.size() - 1)
        return {};
    if (drawing.entityIndex.contains(entity.header.handle))
        entity.header.handle = {};
    adopt(drawing, *header, entity);
    const auto inserted = list.insert(iteratorAt(list, before.position + 1), std::move(entity));
    reindexEntities(drawing);
    return inserted->header.handle;
}

std::optional<Entity> deleteEntity(DrawingRecord& drawing, Handle handle) {
    const EntityLocation* location = drawing.entityIndex.find(handle);
    if (!location)
        return std::nullopt;
    EntityList& list = drawing.blocks[location->block].entities;
    // BLOCK and ENDBLK cannot be deleted, as the other operations count on them at both ends.
    if (location->position == 0 || location->position == list.size() - 1)
        return std::nullopt;
    Entity entity = std::move(list[location->position]);
    list.erase(iteratorAt(list, location->position));
    // Rebuilding the index invalidates `location`, so it must come after the last use of it.
    reindexEntities(drawing);
    return entity;
}

bool replaceEntity(DrawingRecord& drawing, Entity entity) {
    const EntityLocation* location = drawing.entityIndex.find(entity.header.handle);
    if (!location)
        return false;
    BlockHeader& block = drawing.blocks[location->block];
    adopt(drawing, block, entity);
    // Handle and position stay the same, so the index needs no change.
    block.entities[location->position] = std::move(entity);
    return true;
}

Handle addBlock(DrawingRecord& drawing, std::string name, Flags<BlockFlag> flags) {
    BlockHeader block;
    block.name = std::move(name);
    block.flags = flags;
    repairEntityList(block);
    // The block is not in the table yet; its entities are indexed under the position it will take
    // when `addRecord` appends it. No other block may be added in between.
    EntityLocation location{static_cast<std::uint32_t>(drawing.blocks.size()), 0};
    for (Entity& entity : block.entities) {
        adopt(drawing, block, entity);
        drawing.entityIndex.insert(entity.header.handle, location);
        ++location.position;
    }
    return addRecord(drawing, drawing.blocks, std::move(block));
}

}  // namespace vexal
