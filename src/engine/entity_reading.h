// Reading an entity list while it is drawn, which the traversal and the polyline drawer share: the
// host hears of what is read, and what lies on layer 0 inside a block takes its insert's layer.
#pragma once

#include "engine/draw_context.h"

namespace vexal {

/// An attribute keeps its own layer here: its insert is not the one that encloses it.
inline Handle effectiveLayer(const DrawContext& context, const EntityHeader& header) {
    const bool inherits = context.insertLayer != Handle{} && header.kind != EntityKind::Attrib &&
                          header.layer == context.drawing.layers[0].handle;
    return inherits ? context.insertLayer : header.layer;
}

/// Null at the end of the list. The entity is as stored: ask `effectiveLayer` for its layer.
const Entity* readNextEntityForDrawing(const DrawContext& context, EntityCursor& list);

/// Reads the vertices or attributes from the cursor on, and their SEQEND.
void readSequenceForDrawing(const DrawContext& context, EntityCursor& list);

/// The same, but the host hears of the SEQEND alone.
void skipToSequenceEnd(const DrawContext& context, EntityCursor& list);

}  // namespace vexal
