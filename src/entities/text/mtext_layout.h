// Where everything in a block of multiline text goes. The layout draws nothing: it yields runs,
// each of which one line of single-line text could stand for.
#pragma once

#include "entities/text/mtext_params.h"
#include "entities/text/mtext_pieces.h"

namespace vexal {

/// Characters of one format that follow each other on a line.
struct MtextRun {
    Point2d origin;  ///< The start of its baseline.
    MtextFormat format;
    std::size_t first = 0, count = 0;  ///< Among the characters of the layout.
    std::optional<MtextBar> bar;       ///< Of the fraction whose upper part this is.
};

struct MtextSize {
    double width = 0, height = 0;
};

struct MtextLayout {
    MtextLayout() = default;
    MtextLayout(MtextLayout&&) = default;  // a copy would refer to this one's text

    std::span<const MtextChar> charactersOf(const MtextRun& run) const {
        return std::span(characters).subspan(run.first, run.count);
    }

    /// The string of a single-line text that shows the run, with its overline and underline.
    std::string textOf(const MtextRun& run) const;

    std::vector<MtextRun> runs;
    std::vector<MtextChar> characters;
    const TextStyleRecord* style = nullptr;
    bool vertical = false;
    MtextSize size;
    TextBox frame;  ///< As large as `size`, and standing on the last baseline.
    MtextString source;
};

/// In the plane of the block. Needs no draw context.
MtextLayout layoutMtext(DrawingRecord& drawing, const MtextParams& params);

}  // namespace vexal
