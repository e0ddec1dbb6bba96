// IMAGE entities. A host may draw their files itself, and is told where; or it may load them as
// BMP, and is sent their pixels. One that does neither gets their frames.
#pragma once

#include "engine/entity_context.h"

namespace vexal {

/// False when the image has no definition. The host is asked for its file once.
bool drawImage(const EntityContext& entity, const ImageBody& image);

}  // namespace vexal
