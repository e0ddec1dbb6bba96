// What a pass remembers from one entity to the next, however deep in blocks and external
// references it is.
#pragma once

#include "engine/draw_context.h"

#include <deque>
#include <memory>

namespace vexal {

struct XrefRequest;

/// Tells the host how much of the drawing's own two lists is done, in steps of five per cent.
class Progress {
public:
    explicit Progress(const DrawingRecord& drawing);

    void report(int percent) const;

    /// Comes before each attempt to read an entity.
    void advance() {
        if (drawingState().progress)
            reportNewStep();
        ++entityCounter_;
    }

private:
    void reportNewStep();

    void* userData_;
    std::uint64_t entityTotal_;
    std::uint64_t entityCounter_ = 0;
    int lastProgress_ = 0;
};

// A few lines of a file can nest arrays of blocks until no host would live to see the picture. A
// pass gives up beyond this many copies of blocks, or this many entities in them.
inline constexpr std::uint64_t MAX_BLOCK_COPIES = 5'000'000;
inline constexpr std::uint64_t MAX_COPIED_ENTITIES = 50'000'000;

class CopyBudget {
public:
    /// To be called before the copies are drawn, so that an absurd array costs no time at all.
    void spend(std::uint64_t copies, std::uint64_t entities) {
        copies_ += copies;
        entities_ += entities;
        if (copies_ > MAX_BLOCK_COPIES || entities_ > MAX_COPIED_ENTITIES)
            throw PassAbandoned{};
        spendWork(copies * STEPS_PER_COPY);
    }

private:
    static constexpr std::uint64_t STEPS_PER_COPY = 4;

    std::uint64_t copies_ = 0, entities_ = 0;
};

struct Pass {
    explicit Pass(DrawingRecord& rootDrawing);
    ~Pass();

    DrawContext& root;
    Progress progress;
    CopyBudget budget;
    WorkBudget work;
    std::deque<std::unique_ptr<XrefRequest>> xrefQueue;  ///< Drawn when the current list is done.
};

}  // namespace vexal
