// From what an entity says of itself (by layer, by block, default) to how it looks.
#pragma once

#include "engine/entity_context.h"
#include "traversal/block_level.h"

namespace vexal {

/// What the drawers are told, and what only the traversal needs besides.
struct ResolvedEntity : EntityContext {
    const LayerRecord* layer = nullptr;
    Lineweight lineweight = 0;
    const PlotStyle* plotStyle = nullptr;
    ViewportSet viewportOff;

    /// What the entity hands down to its block. Parts of that block can show although the insert's
    /// layer is off, and then need the colour without its sign.
    Inherited bequest() const {
        const auto shown = static_cast<Color>(layer->isOff() ? std::abs(color) : color);
        return {shown, line.linetype, plotStyle, lineweight, layer->handle, viewportOff};
    }

    /// The same entity with another header and linetype, and the rest as it was resolved.
    ResolvedEntity restyled(const EntityHeader& other, ResolvedLinetype linetype) const;
};

ResolvedEntity resolveEntity(const BlockLevel& level, const Inherited& inherited,
                             const EntityHeader& header);

}  // namespace vexal
