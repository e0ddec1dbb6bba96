/*
 * Takes entities from a list for drawing and tells the host's `entityRead` hook of them. The
 * sequence readers peek at the next entity's kind before taking it, so whatever follows the
 * sequence stays in the list.
 */
#include "engine/entity_reading.h"

namespace vexal {
namespace {

bool isNext(const EntityCursor& list, EntityKind kind) {
    const Entity* entity = list.peek();
    return entity && entity->header.kind == kind;
}

bool isInSequence(const EntityCursor& list) {
    return isNext(list, EntityKind::Vertex) || isNext(list, EntityKind::Attrib);
}

}  // namespace

const Entity* readNextEntityForDrawing(const DrawContext& context, EntityCursor& list) {
    const Entity* entity = readNextEntity(list);
    if (const EntityReadHook entityRead = drawingState().entityRead; entity && entityRead) {
        // The layer is replaced in a copy, which leaves the stored header as it was.
        EntityHeader header = entity->header;
        header.layer = effectiveLayer(context, header);
        entityRead(header, entity->body, context.userData());
    }
    return entity;
}

void readSequenceForDrawing(const DrawContext& context, EntityCursor& list) {
    while (isInSequence(list))
        readNextEntityForDrawing(context, list);
    // The loop has used up the vertices and attributes, so this takes just the SEQEND, if one
    // follows.
    skipToSequenceEnd(context, list);
}

void skipToSequenceEnd(const DrawContext& context, EntityCursor& list) {
    while (isInSequence(list))
        readNextEntity(list);
    if (isNext(list, EntityKind::Seqend))
        readNextEntityForDrawing(context, list);
}

}  // namespace vexal
