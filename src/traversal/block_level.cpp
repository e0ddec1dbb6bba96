/*
 * Keeps the scales in the draw context and the drawing's linetype scale matched to the innermost
 * block level. Each level applies its scales when built, and its destructor applies those of the
 * level around it, so levels must end in the reverse order of their creation.
 */
#include "traversal/block_level.h"

namespace vexal {

// The linetype scale is read before any level of this walk can change it; the top level puts this
// value back.
Walk::Walk(Pass& ownPass, DrawContext& ownContext, int ownXrefDepth, NameList paths)
    : pass(ownPass), context(ownContext), xrefDepth(ownXrefDepth),
      names(std::make_shared<const NameList>(std::move(paths))),
      baseLtscale(context.drawing.header.ltscale) {}

BlockLevel::BlockLevel(Walk& ownWalk, const BlockHeader& ownBlock, const Matrix4& toWorld,
                       const Inherited& properties)
    : walk(ownWalk), block(ownBlock), matrices(walk.context, toWorld), inherited(properties) {
    applyScales();
}

BlockLevel::BlockLevel(const BlockLevel& outerLevel, const BlockHeader& ownBlock,
                       const Matrix4& toWorld, const Inherited& properties)
    : walk(outerLevel.walk), outer(&outerLevel), block(ownBlock), depth(outerLevel.depth + 1),
      matrices(walk.context, toWorld), inherited(properties) {
    applyScales();
}

BlockLevel::~BlockLevel() {
    if (outer)
        outer->applyScales();
    else
        drawing().header.ltscale = walk.baseLtscale;
}

// Compares blocks by address along the chain of outer levels. At depth 255 one more level still
// fits.
bool BlockLevel::canExpand(const BlockHeader& inner) const {
    for (const BlockLevel* level = this; level; level = level->outer)
        if (&level->block == &inner)
            return false;
    return depth < MAX_NESTING_DEPTH;
}

void BlockLevel::applyScales() const {
    constexpr double TOLERANCE_IN_DEVICE_UNITS = 3;
    constexpr double CURVE_SCALE_FACTOR = 0.2;
    constexpr double SMALLEST_SCALE = 1e-300;

    DrawContext& target = context();
    // The tiny floor keeps the division below from being by zero when there are no viewports or
    // their scales are zero.
    double largest = SMALLEST_SCALE;
    for (std::size_t viewport = 0; viewport < target.viewportCount(); ++viewport) {
        const double scale = matrixScale(matrices[viewport]);
        target.viewports[viewport].deviceScale = scale;
        largest = std::max(largest, scale);
    }
    target.pixelTolerance = TOLERANCE_IN_DEVICE_UNITS / largest;
    target.curveScale = largest * drawingState().curveResolutionFactor * target.displayListScale *
                        CURVE_SCALE_FACTOR;

    // Dashes keep their printed size inside a scaled block.
    const double blockScale = matrixScale(matrices.toWorld());
    // Divides the walk's base value, not the current one, so nesting does not compound: a base of
    // 1 in a block scaled by 2 gives 0.5.
    drawing().header.ltscale = blockScale > 0 ? walk.baseLtscale / blockScale : walk.baseLtscale;
}

}  // namespace vexal
