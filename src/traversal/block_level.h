// Where the traversal stands. A pass makes a walk over each top-level list: model space, the
// layout, the model space of each external reference. A walk has a level for its list, and one more
// for each copy of a block that is being drawn.
#pragma once

#include "engine/line_context.h"
#include "traversal/name_list.h"
#include "traversal/pass.h"
#include "traversal/xclip.h"

namespace vexal {

/// Blocks and external references nest no deeper than this.
inline constexpr int MAX_NESTING_DEPTH = 256;

/// Most entities are on the layer of the one before them.
struct LayerCache {
    const LayerRecord* layer = nullptr;
    ResolvedLinetype linetype;
};

struct Walk {
    Walk(Pass& ownPass, DrawContext& ownContext, int ownXrefDepth, NameList paths);

    Pass& pass;
    DrawContext& context;
    const int xrefDepth;
    const std::shared_ptr<const NameList> names;  ///< Of this drawing and those that lead to it.
    const double baseLtscale;

    std::vector<Xclip> xclipStack;
    LayerCache layerCache;
    bool sheetViewportSeen = false;
};

/// What entities take from the insert that shows them.
struct Inherited {
    Color color = COLOR_WHITE;
    ResolvedLinetype linetype;
    const PlotStyle* plotStyle = nullptr;
    Lineweight lineweight = 0;
    Handle insertLayer;  ///< Stands in for layer 0; none at the top.
    ViewportSet viewportOff;
};

/// While a level is the innermost, the scales in the draw context are those of its block.
struct BlockLevel {
    /// The top level of a walk.
    BlockLevel(Walk& ownWalk, const BlockHeader& ownBlock, const Matrix4& toWorld,
               const Inherited& properties);

    /// A copy of a block inside another level.
    BlockLevel(const BlockLevel& outerLevel, const BlockHeader& ownBlock, const Matrix4& toWorld,
               const Inherited& properties);

    ~BlockLevel();
    BlockLevel(const BlockLevel&) = delete;
    BlockLevel& operator=(const BlockLevel&) = delete;

    DrawContext& context() const { return walk.context; }
    DrawingRecord& drawing() const { return walk.context.drawing; }

    /// Whether this is anything but one of the root drawing's own two lists.
    bool isNested() const { return depth > 0 || walk.xrefDepth > 0; }

    /// Not a block that is being expanded already, which would never end.
    bool canExpand(const BlockHeader& inner) const;

    Walk& walk;
    const BlockLevel* const outer = nullptr;
    const BlockHeader& block;
    const int depth = 0;
    const ViewportMatrices matrices;
    const Inherited& inherited;
    Handle xrefInsert;  ///< The insert, when the block stands for an external reference.

private:
    void applyScales() const;
};

}  // namespace vexal
