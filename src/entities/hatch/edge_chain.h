// Puts the edges of a loop end to end. Files keep a loop's edges in any order and either direction:
// an arc runs counter-clockwise whichever way its loop goes, and some writers list the edges as
// they found them. A fill needs them as one path round the area.
#pragma once

#include "entities/hatch/boundary.h"

namespace vexal {

/// The segments of one edge, from `begin` up to `end` in its loop's list.
struct EdgeRun {
    std::size_t begin = 0, end = 0;
};

/// Orders the runs, and turns those that point the wrong way, so that each starts where the last
/// one ends and the last ends where the first starts. Runs that cannot be put so stay as they are.
void chainEdges(std::vector<HatchSegment>& segments, std::span<const EdgeRun> runs);

}  // namespace vexal
