// Multiline styles and proxy graphics name a linetype by its place in the table.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

/// A place that the table lacks gives continuous lines.
inline ResolvedLinetype linetypeByIndex(const EntityContext& entity, std::int32_t index) {
    if (index == LINETYPE_INDEX_BY_LAYER)
        return entity.layerLinetype;
    if (index == LINETYPE_INDEX_BY_BLOCK)
        return entity.blockLinetype;
    return {entity.drawing().linetypes.at(static_cast<std::size_t>(index)), &entity.drawing()};
}

}  // namespace vexal
