// TOLERANCE entities: the framed rows of cells in which a geometric tolerance is written.
#pragma once

#include "engine/entity_context.h"
#include "entities/text/mtext_params.h"

namespace vexal {

/// A tolerance as geometry alone, in a plane whose origin is the middle of the first row's left
/// edge. It refers to the text of the body that it was made from.
struct ToleranceLayout {
    struct Edge {
        Point2d from, to;
    };

    Matrix4 placement;  ///< From that plane to the block.
    std::vector<Edge> frame;
    std::vector<MtextParams> cells;
    /// As the style has them.
    Color toleranceFrameColor = COLOR_BY_BLOCK, toleranceTextColor = COLOR_BY_BLOCK;
};

ToleranceLayout layoutTolerance(DrawingRecord& drawing, const EntityHeader& header,
                                const ToleranceBody& tolerance);

bool drawTolerance(const EntityContext& entity, const ToleranceBody& tolerance);

}  // namespace vexal
