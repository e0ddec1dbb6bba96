// Spatial filters: the boundary that cuts an insert down to a part of its block.
#pragma once

#include "engine/draw_context.h"

namespace vexal {

struct Walk;

struct Xclip {
    const SpatialFilterBody* filter = nullptr;
    Matrix4 clipMatrix;  ///< From the block to the world.
    /// It belongs to the insert of an external reference, and comes into force when that is drawn.
    bool deferred = false;
};

/// Null when the insert has none, or has it switched off.
const SpatialFilterBody* getInsertSpatialFilter(const DrawingRecord& drawing,
                                                const EntityHeader& insert);

/// Confines all output to the boundary, which then counts for the extents in that output's stead.
void pushXclip(Walk& walk, const Xclip& xclip);
void popXclip(Walk& walk);

class ScopedXclip {
public:
    ScopedXclip(Walk& walk, const Xclip& xclip) : walk_(walk) { pushXclip(walk, xclip); }
    ~ScopedXclip() { popXclip(walk_); }
    ScopedXclip(const ScopedXclip&) = delete;
    ScopedXclip& operator=(const ScopedXclip&) = delete;

private:
    Walk& walk_;
};

}  // namespace vexal
