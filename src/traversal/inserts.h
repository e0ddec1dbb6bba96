// The three ways in which a block gets drawn: by an insert, as the picture of a dimension, and as
// the head of an arrow.
#pragma once

#include "traversal/resolve.h"

namespace vexal {

/// Every row and column. The attributes are the entity loop's.
bool drawInsert(const ResolvedEntity& entity, const InsertBody& insert);

bool drawDimension(const ResolvedEntity& entity, const DimensionBody& dimension);

/// For `LayerSlots::drawArrowBlock`.
void drawArrowBlock(const EntityContext& leader, const BlockHeader& block,
                    const Matrix4& blockToWorld, Color color);

}  // namespace vexal
