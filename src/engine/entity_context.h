// What a drawer is told about the entity that it draws. Its colour and lineweight have been sent.
#pragma once

#include "engine/line_context.h"

namespace vexal {

struct BlockLevel;  ///< The traversal's state of the block copy that the entity is in.

struct EntityContext {
    const EntityHeader& header;
    LineContext line;  ///< In block coordinates, with the resolved linetype.

    Color color = COLOR_WHITE;
    Color layerColor = COLOR_WHITE;  ///< Negative when the layer is off.
    Color blockColor = COLOR_WHITE;
    ResolvedLinetype layerLinetype, blockLinetype;
    const BlockLevel* level = nullptr;

    DrawContext& context() const { return *line.context; }
    DrawingRecord& drawing() const { return line.drawing(); }

    /// From the object coordinate system to the block; nothing when the two are the same.
    std::optional<Matrix4> ocs() const {
        return header.hasExtrusion() ? std::optional(ocsMatrix(header.extrusion)) : std::nullopt;
    }

    /// The context for points that are given in the object coordinate system.
    LocalLineContext inOcs() const { return {line, ocs()}; }

    /// The colour of a part of the entity, which may be BYBLOCK or BYLAYER.
    Color resolveColor(Color own) const {
        return own == COLOR_BY_BLOCK ? blockColor : own == COLOR_BY_LAYER ? layerColor : own;
    }
};

}  // namespace vexal
