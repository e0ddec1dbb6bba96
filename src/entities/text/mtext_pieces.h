// Multiline text as measured pieces: the first half of its layout, before lines are broken.
#pragma once

#include "entities/text/mtext_format.h"

namespace vexal {

struct MtextChar {
    TextChar character;
    std::string_view spelling;  ///< As single-line text would have it.
};

/// A character or a whole stack, which no line break divides. Lengths are drawing units.
struct MtextPiece {
    enum class Kind : std::uint8_t { Glyph, Blank, Stack };

    Kind kind = Kind::Glyph;
    bool mayStartLine = false;
    MtextChar text;
    std::size_t format = 0, stack = 0;  ///< Among those of its paragraph.
    TextBox box;                        ///< From the pen.
    Point2d advance;
    double heightSet = 0;  ///< The largest of its own text height and those set just before it.
};

struct MtextBar {
    Point2d from, to;
};

/// Stacked text, arranged from the pen.
struct MtextStack {
    struct Part {
        std::vector<MtextChar> characters;
        Point2d origin;
    };

    Part upper, lower;
    std::optional<MtextBar> bar;
};

struct MtextParagraph {
    std::vector<MtextPiece> pieces;
    std::vector<MtextFormat> formats;
    std::vector<MtextStack> stacks;
    double finalHeightSet = 0;  ///< The same as for a piece, after the last.
};

class MtextMeasurer {
public:
    MtextMeasurer(DrawingRecord& drawing, MtextReader reader, const MtextFormat& format,
                  bool vertical);

    /// Null after the last; valid until the next call. A text has one more than it has "\P".
    const MtextParagraph* nextParagraph();

private:
    void read(const MtextToken& token);
    void addCharacter(const MtextToken& token);
    void addStack(const StackedText& text);
    void addPiece(MtextPiece piece);
    void startFormat();

    MtextReader reader_;
    MtextFormatState format_;
    TextStrokeState state_;
    MtextParagraph paragraph_;
    bool formatChanged_ = true;
    bool atBreakPoint_ = false;
    bool finished_ = false;
    double heightSet_ = 0;
};

}  // namespace vexal
