// How a linetype is laid along the segments of one polyline.
#pragma once

#include "engine/line_drawer.h"

namespace vexal {

/// With linetype generation the pattern runs on across the vertices. Without, it is fitted to each
/// segment and each arc.
class PatternLayout {
public:
    PatternLayout(DrawContext& context, bool linetypeGeneration)
        : context_(context), fitPatternPerSegment_(!linetypeGeneration),
          whole_(context.nextPrimitiveId()) {}

    /// For the next segment, or for all the chords of the next arc.
    SegmentOptions next(double arcLength = 0) const {
        if (fitPatternPerSegment_)
            return {context_.nextPrimitiveId(), arcLength};
        return {whole_, RUN_ON};
    }

private:
    DrawContext& context_;
    bool fitPatternPerSegment_;
    PrimitiveId whole_;
};

}  // namespace vexal
