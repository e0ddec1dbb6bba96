// The two things that a pass does with the display list: record it, or replay it.
#pragma once

#include "engine/draw_context.h"

namespace vexal {

/// While it lives, all output is written into the emptied display list on its way to the host.
/// It does nothing for a context whose display list is off.
class RecordingPass {
public:
    explicit RecordingPass(DrawContext& context);
    ~RecordingPass();
    RecordingPass(const RecordingPass&) = delete;
    RecordingPass& operator=(const RecordingPass&) = delete;

    /// Says that the whole drawing has been drawn, so that the list may be replayed.
    void complete();

private:
    DrawContext& context_;
};

/// Draws the applied view from the list, without looking at an entity.
void replayDisplayList(DrawContext& context);

}  // namespace vexal
