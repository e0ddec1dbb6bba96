/*
 * Draws blocks for inserts, dimensions and arrow heads. All three end in BlockExpansion, which
 * opens a nested level for each copy and gives it to the entity loop, and the loop comes back here
 * for inserts inside the block. An insert first checks that its block may be drawn, then charges
 * the budget for its copies, sets the clip boundary and draws row by row. A dimension is recast as
 * an insert, while an arrow head brings its finished placement.
 */
#include "traversal/inserts.h"

#include "engine/entity_reading.h"
#include "engine/scoped_value.h"
#include "engine/tracer.h"
#include "traversal/entity_loop.h"

namespace vexal {
namespace {

/// Draws copies of one block for one entity.
class BlockExpansion {
public:
    // The scoped values put the context back when the expansion goes, so it must outlive its
    // copies. Once the paper space flag is on, it stays on for the blocks nested inside.
    BlockExpansion(const EntityContext& owner, const BlockHeader& block, const Inherited& inherited,
                   Handle xrefInsert = {})
        : outer_(*owner.level), block_(block), inherited_(inherited), xrefInsert_(xrefInsert),
          paperSpacePass_(owner.context().paperSpacePass,
                          owner.context().paperSpacePass || owner.header.inPaperSpace()),
          viewportOff_(owner.context().viewportOff, inherited.viewportOff),
          insertLayer_(owner.context().insertLayer, inherited.insertLayer) {}

    void announceCopies(std::uint64_t copies) const {
        // A block of 500 entities in a 100 by 100 array is charged as 10000 copies and 5000000
        // entities. Beyond the limits this throws, before any copy is drawn.
        outer_.walk.pass.budget.spend(copies, copies * block_.entities.size());
    }

    /// An external reference has a base point of its own, which is not known before it is opened.
    Matrix4 fromBasePoint(Matrix4 placement) const {
        if (!xrefInsert_)
            matrixPreTranslate(-block_.definition().basePoint, placement);
        return placement;
    }

    // The insert's handle must be in the level before the loop starts, since the BLOCK entity
    // reads it to queue the reference. The result is ignored: a copy that runs out of memory does
    // not stop the next one.
    void drawCopy(const Matrix4& placement) const {
        BlockLevel level(outer_, block_, fromBasePoint(placement), inherited_);
        level.xrefInsert = xrefInsert_;
        drawEntities(level);
    }

private:
    const BlockLevel& outer_;
    const BlockHeader& block_;
    Inherited inherited_;
    Handle xrefInsert_;
    ScopedValue<bool> paperSpacePass_;
    ScopedValue<ViewportSet> viewportOff_;
    ScopedValue<Handle> insertLayer_;
};

const BlockHeader* findExpandableBlock(const BlockLevel& level, Handle handle) {
    const BlockHeader* block = getBlockByHandle(level.drawing(), handle);
    return block && level.canExpand(*block) ? block : nullptr;
}

// The second flag counts only below another reference; attached directly to the root drawing, such
// a block is still drawn.
bool isSkippedXref(const BlockHeader& block, const Walk& walk) {
    return block.skippedAlways() || (block.skippedInsideXref() && walk.xrefDepth > 0);
}

/// Where the copies of an insert stand in the world. The arithmetic is kept out of line: its
/// matrices would else stay on the stack at each of 256 levels.
class InsertRecord {
public:
    [[gnu::noinline]] InsertRecord(const EntityContext& entity, const InsertBody& insert)
        : insert_(insert), turn_(insert.rotation != 0 ? polar(insert.rotation) : Point2d{1, 0}),
          base_(entity.line.matrices->toWorld()) {
        // The left matrix applies first: from the entity's own axes, then on to the world.
        if (const auto ocs = entity.ocs())
            base_ = *ocs * base_;
    }

    int rowCount() const { return std::max<int>(insert_.rowCount, 0); }
    int columnCount() const { return std::max<int>(insert_.columnCount, 0); }

    [[gnu::noinline]] Matrix4 placement(int row, int column) const {
        // Spacing turns with the insert but is not scaled. With column spacing 10 and a quarter
        // turn, column 2 has the offset (20, 0), which becomes (0, 20) from the insertion point,
        // whatever the scale.
        const Point2d offset{column * insert_.columnSpacing, row * insert_.rowSpacing};
        const Point3d& scale = insert_.scale;
        return matrixFromAxes(withZ(turn_ * scale.x, 0), withZ(perpendicular(turn_) * scale.y, 0),
                              Z_AXIS * (scale.z != 0 ? scale.z : 1),
                              insert_.insertion + withZ(rotate(offset, turn_), 0)) *
               base_;
    }

private:
    const InsertBody& insert_;
    Point2d turn_;
    Matrix4 base_;
};

void expandInsert(const ResolvedEntity& entity, const InsertBody& insert) {
    Walk& walk = entity.level->walk;
    const BlockHeader* block = findExpandableBlock(*entity.level, insert.block);
    if (!block)
        return;
    const bool isXref = block->flags.has(BlockFlag::Xref);
    if (isXref && isSkippedXref(*block, walk))
        return;

    // Set for external references only, and so also what decides whether the base point is
    // subtracted.
    const Handle xrefInsert = isXref ? entity.header.handle : Handle{};
    const InsertRecord record(entity, insert);
    const BlockExpansion expansion(entity, *block, entity.bequest(), xrefInsert);
    expansion.announceCopies(static_cast<std::uint64_t>(record.rowCount()) *
                             static_cast<std::uint64_t>(record.columnCount()));

    // The boundary goes with the first copy, and clips them all.
    std::optional<ScopedXclip> xclip;
    if (const SpatialFilterBody* filter = getInsertSpatialFilter(entity.drawing(), entity.header)) {
        // A reference is exempt, because its contents come from another drawing and a count of
        // zero here says nothing about them.
        if (!isXref && countBlockEntities(entity.drawing(), insert.block) == 0)
            return;  // or the boundary of nothing would count for the extents
        xclip.emplace(walk, Xclip{filter, expansion.fromBasePoint(record.placement(0, 0)), isXref});
    }

    for (int row = 0; row < record.rowCount(); ++row)
        for (int column = 0; column < record.columnCount(); ++column)
            expansion.drawCopy(record.placement(row, column));
}

}  // namespace

bool drawInsert(const ResolvedEntity& entity, const InsertBody& insert) {
    return catchAllocationFailure(Error::AllocInsertRecord, [&] { expandInsert(entity, insert); });
}

bool drawDimension(const ResolvedEntity& entity, const DimensionBody& dimension) {
    // A rotation above this limit means that no block is drawn, which counts as success.
    constexpr double UNSET_ROTATION = 1e90;
    if (dimension.blockRotation > UNSET_ROTATION)
        return true;
    // Definition points show no symbol.
    const ScopedValue pointMode(entity.drawing().header.pdmode, 0);
    // Fields not named here keep the defaults of InsertBody. The budget and the clip boundary
    // apply as for any insert.
    return drawInsert(entity, {.insertion = dimension.blockInsertion,
                               .rotation = dimension.blockRotation,
                               .block = dimension.block});
}

void drawArrowBlock(const EntityContext& leader, const BlockHeader& block,
                    const Matrix4& blockToWorld, Color color) {
    // A tracer takes the block whole, so neither the nesting check nor the copy budget comes into
    // play.
    if (Tracer* tracer = leader.context().tracer)
        return tracer->block(block, blockToWorld, color);
    if (!leader.level->canExpand(block))
        return;
    const BlockExpansion expansion(leader, block,
                                   {.color = color,
                                    .linetype = leader.line.linetype,
                                    .insertLayer = effectiveLayer(leader.context(), leader.header),
                                    .viewportOff = leader.context().viewportOff});
    expansion.announceCopies(1);
    expansion.drawCopy(blockToWorld);
}

}  // namespace vexal
