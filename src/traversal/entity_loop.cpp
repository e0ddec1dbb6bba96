#include "traversal/entity_loop.h"

#include "engine/entity_reading.h"
#include "engine/pen.h"
#include "traversal/dispatch.h"
#include "traversal/entity_work.h"
#include "traversal/viewport_entities.h"

namespace vexal {
namespace {

void countProgress(const BlockLevel& level) {
    if (!level.isNested())
        level.walk.pass.progress.advance();
}

bool isOfSpaceOnShow(const DrawContext& context, const EntityHeader& header) {
    if (header.inPaperSpace())
        return context.layoutMode && context.isRoot();
    return context.layoutMode || !context.paperSpacePass;
}

/// The numbers between the fixed kinds and the classes belong to objects, or to nothing.
bool isEntityKind(EntityKind kind) {
    return kind <= EntityKind::Mline || kind == EntityKind::Body || kind >= EntityKind::Proxy;
}

bool isBlockMarker(EntityKind kind) {
    return kind == EntityKind::Block || kind == EntityKind::Endblk;
}

bool isHidden(const ResolvedEntity& entity) {
    const EntityKind kind = entity.header.kind;
    if (!isEntityKind(kind) || entity.header.flags.has(EntityFlag::Invisible))
        return true;
    return entity.layer->isFrozen() && !isBlockMarker(kind) && kind != EntityKind::Viewport;
}

void sendPenAndDraw(const ResolvedEntity& entity, const EntityBody& body, EntityCursor& list) {
    const EntityKind kind = entity.header.kind;
    if (kind == EntityKind::Viewport && entity.layer->isFrozen())
        return;

    setDrawLineweight(entity.context(), entity.lineweight);
    if (entity.color >= 0 || !entity.layer->isOff())
        setMappedColor(entity.context(), entity.color);

    // A block may hold entities on layers that are on.
    if (!entity.layer->isOff() || kind == EntityKind::Insert || isBlockMarker(kind))
        dispatchEntity(entity, body, list);
}

/// What the host makes of the entity and its linetype is drawn, and the drawing stays as it is.
/// Out of line, or every level of nested blocks would set stack aside for the copies.
[[gnu::noinline]] void drawAsHostWishes(const ResolvedEntity& entity, EntityBody body,
                                        EntityCursor& list) {
    EntityHeader header = entity.header;
    header.layer = entity.layer->handle;
    const ResolvedLinetype& resolved = entity.line.linetype;
    LinetypeRecord linetype = resolved.record ? *resolved.record : LinetypeRecord{};
    drawingState().beforeDraw(header, body, entity.color, linetype, entity.plotStyle,
                              entity.context().userData());
    sendPenAndDraw(entity.restyled(header, {&linetype, resolved.owner}), body, list);
}

void drawResolved(const ResolvedEntity& entity, const EntityBody& body, EntityCursor& list) {
    spendWork(stepsToRead(body));
    entity.context().viewportOff = entity.viewportOff;
    if (const auto* viewport = body.as<ViewportBody>())
        measureViewport(entity, *viewport);

    if (drawingState().beforeDraw)
        drawAsHostWishes(entity, body, list);
    else
        sendPenAndDraw(entity, body, list);
}

/// Attributes lie in the coordinates of the level, but take colour and layer from their insert.
void drawAttributes(const ResolvedEntity& insert, EntityCursor& cursor) {
    const BlockLevel& level = *insert.level;
    Inherited inherited = level.inherited;
    inherited.color = insert.bequest().color;
    inherited.insertLayer = insert.layer->handle;
    inherited.viewportOff = insert.viewportOff;

    const Entity* member = nullptr;
    do {
        countProgress(level);
        member = readNextEntityForDrawing(level.context(), cursor);
        if (!member)
            return;
        if (const auto entity = resolveEntity(level, inherited, member->header); !isHidden(entity))
            drawResolved(entity, member->body, cursor);
    } while (member->header.kind != EntityKind::Seqend);
}

/// One entity, with its vertices or attributes.
void drawNextEntity(const BlockLevel& level, EntityCursor& cursor) {
    countProgress(level);
    const Entity& stored = *readNextEntityForDrawing(level.context(), cursor);
    const EntityKind members = sequenceMemberKind(stored);

    if (isOfSpaceOnShow(level.context(), stored.header)) {
        const ResolvedEntity entity = resolveEntity(level, level.inherited, stored.header);
        if (!isHidden(entity))
            drawResolved(entity, stored.body, cursor);
        if (const auto* viewport = stored.as<ViewportBody>();
            viewport && isSheetOfWalk(level, *viewport))
            level.walk.sheetViewportSeen = true;
        if (members == EntityKind::Attrib && !entity.layer->isFrozen())
            return drawAttributes(entity, cursor);
    }
    if (members != EntityKind::None)  // unless the polyline drawer has read them
        skipToSequenceEnd(level.context(), cursor);
}

/// The BLOCK and ENDBLK round a top-level list are no entities of the drawing.
void drawInFileOrder(const BlockLevel& level) {
    const EntityList& list = level.block.entities;
    spendWork(list.size());
    const std::size_t markers = level.depth == 0 ? 1 : 0;
    for (EntityCursor cursor{&list, markers}; cursor.position + markers < list.size();)
        drawNextEntity(level, cursor);
}

void drawInSortOrder(const BlockLevel& level, const SortentsList& sortents) {
    for (const EntityOrderRecord& record : buildDrawOrder(level.block.entities, sortents)) {
        EntityCursor cursor{&level.block.entities, record.position};
        drawNextEntity(level, cursor);
    }
}

}  // namespace

bool drawEntities(const BlockLevel& level, const SortentsList& sortents) {
    return catchAllocationFailure(Error::AllocCombinedMatrices, [&] {
        if (sortents.empty())
            drawInFileOrder(level);
        else
            drawInSortOrder(level, sortents);
        countProgress(level);
    });
}

}  // namespace vexal
