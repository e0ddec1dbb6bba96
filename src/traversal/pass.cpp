/*
 * Turns the count of entities read into progress reports, and sets up the state that lasts for one
 * pass.
 */
#include "traversal/pass.h"

#include "traversal/xrefs.h"

namespace vexal {

Progress::Progress(const DrawingRecord& drawing)
    : userData_(drawing.userData),
      entityTotal_(countBlockEntities(drawing, drawing.currentLayoutBlock) +
                   countBlockEntities(drawing, drawing.modelSpaceBlock)) {}

void Progress::report(int percent) const {
    if (const auto progress = drawingState().progress)
        progress(percent, userData_);
}

void Progress::reportNewStep() {
    constexpr int STEP = 5;
    if (entityTotal_ == 0)
        return;
    const auto percent =
        static_cast<int>(std::min(entityCounter_, entityTotal_) * 100 / entityTotal_);
    if (percent >= lastProgress_ + STEP) {
        // Rounds down to a multiple of five: after 10, a jump to 17 reports 15, and the next
        // report is due at 20.
        lastProgress_ = percent - percent % STEP;
        report(lastProgress_);
    }
}

Pass::Pass(DrawingRecord& rootDrawing)
    : root(*rootDrawing.drawContext), progress(rootDrawing), work(rootDrawing.fileSize) {}

// Defined here, where xrefs.h is included, because the queue's unique_ptr needs the complete
// XrefRequest to delete it.
Pass::~Pass() = default;

}  // namespace vexal
