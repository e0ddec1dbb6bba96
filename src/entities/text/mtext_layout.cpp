/*
 * Turns text and its parameters into placed runs of characters, with the size and frame of the
 * block. The base format comes from the text style; a measurer then hands over one paragraph at a
 * time, and the line setter breaks it into lines and places them. Each line's place follows from
 * running totals and the height of the line before, so paragraphs must be set in text order. Only
 * after the last one is the block's size known, and a final pass then moves all runs and bars to
 * suit the attachment.
 */
#include "entities/text/mtext_layout.h"

#include "entities/text/font_manager.h"
#include "entities/text/text_chars.h"

namespace vexal {
namespace {

using Pieces = std::span<const MtextPiece>;
using PieceKind = MtextPiece::Kind;

constexpr double EXACT_LINE_SPACING = 1.666667;

/// How far across the block (x) and how far down it (y) the insertion point is, from 0 to 1.
Point2d attachmentShares(MtextAttachment attachment) {
    // An attachment out of range is treated as the top left corner.
    if (attachment < MtextAttachment::TopLeft || attachment > MtextAttachment::BottomRight)
        return {};
    // Relies on the attachments being numbered row by row, three to a row: index 5 is column 2 of
    // row 1, which gives shares of 1 and 0.5.
    const int index = static_cast<int>(attachment) - static_cast<int>(MtextAttachment::TopLeft);
    const int column = index % 3, row = index / 3;
    return {column / 2.0, row / 2.0};
}

/// Widens `whole` by `part`, which is measured from `origin`.
void appendBox(TextBox& whole, const TextBox& part, Point2d origin) {
    if (part.isEmpty())
        return;
    whole.include(origin + part.min);
    whole.include(origin + part.max);
}

/// A line as far as it has been filled, measured from its start.
struct LineMetrics {
    void append(const MtextPiece& piece) {
        appendBox(strokes, piece.box, pen);
        // Only the first piece decides this: one without strokes means that the line begins with a
        // blank.
        if (count == 0)
            indented = piece.box.isEmpty();
        pen += piece.advance;
        largestHeight = std::max(largestHeight, piece.heightSet);
        ++count;
    }

    /// Blanks take room at the start of a line, but not at its end.
    TextBox box() const {
        TextBox whole = strokes;
        // Stretches the box back to the line's start, so leading blanks count: strokes from 4 to
        // 10 make a width of 10, not 6. Trailing blanks add no strokes and so no width.
        if (indented && !whole.isEmpty())
            whole.min.x = std::min(whole.min.x, 0.0);
        return whole;
    }

    std::size_t count = 0;
    Point2d pen;
    TextBox strokes;
    bool indented = false;
    double largestHeight = 0;
};

/// Breaks paragraphs into lines and puts each below the one before, the block's top at the origin.
class LineSetter {
public:
    // Lines wrap only if the reference width is more than a tenth of the text height: a height of
    // 2.5 needs a width above 0.25.
    LineSetter(const MtextParams& params, MtextLayout& layout)
        : params_(params), layout_(layout), shares_(attachmentShares(params.attachment)),
          wraps_(layout.source.wrapLines && params.referenceWidth > params.height / 10) {}

    void setParagraph(const MtextParagraph& paragraph) {
        Pieces rest = paragraph.pieces;
        // The body runs once even for a paragraph with no pieces, so an empty paragraph still
        // takes up a line. Otherwise `fillLine` takes at least one piece, which ends the loop.
        do {
            LineMetrics line = fillLine(rest);
            const Pieces pieces = rest.first(line.count);
            rest = rest.subspan(line.count);
            // A height set at the paragraph's end belongs to its last line, so it is merged in
            // only when no pieces are left.
            if (rest.empty())
                line.largestHeight = std::max(line.largestHeight, paragraph.finalHeightSet);
            layoutMtextLine(paragraph, pieces, line);
        } while (!rest.empty());
    }

    /// Measures the block, and moves it to where its attachment puts it.
    void finish() {
        MtextSize& size = layout_.size;
        size.width = textBox_.isEmpty() ? 0 : textBox_.width();
        // The last line's bottom is negative where strokes go below the baseline: an advance of 10
        // and a bottom of -1 make a height of 11.
        size.height = totalAdvance_ - lastLineBottom_;

        // Lines were placed with the block's top at the origin, so a bottom attachment lifts them
        // by the full height and a middle one by half. The x shares were already applied line by
        // line.
        const Point2d shift = params_.insertion + Point2d{0, size.height * shares_.y};
        for (MtextRun& run : layout_.runs) {
            run.origin += shift;
            if (run.bar)
                run.bar = {run.bar->from + shift, run.bar->to + shift};
        }
        const Point2d corner = shift + lineOrigin() - Point2d{size.width * shares_.x, 0};
        layout_.frame = {corner, corner + Point2d{size.width, size.height}};
    }

private:
    bool lineOverflows(const LineMetrics& line) const {
        const TextBox box = line.box();
        const double length = layout_.vertical ? box.height() : box.width();
        // The small tolerance makes a line that exactly fills the reference width count as
        // overflowing.
        return wraps_ && length - params_.referenceWidth > -1e-10;
    }

    /// Takes whole words while they fit, and always the first.
    LineMetrics fillLine(Pieces pieces) const {
        LineMetrics line;
        std::optional<LineMetrics> atBreakPoint;
        for (const MtextPiece& piece : pieces) {
            // Remembers the line as it stood before this piece, to return to if a later piece
            // overflows. With three words 4 wide and a width of 10, the third reaches 12 and the
            // line goes back to two. Before the first break point there is nothing to return to,
            // so a long first word runs over.
            if (piece.mayStartLine && line.count > 0)
                atBreakPoint = line;
            line.append(piece);
            if (atBreakPoint && lineOverflows(line))
                return *atBreakPoint;
        }
        return line;
    }

    // `previousHeight_` is empty for the first line, which gets no spacing factor; a first
    // vertical line does not advance at all.
    double lineAdvance(double lineHeight) const {
        const double factor = params_.lineSpacingFactor;
        if (layout_.vertical)
            return previousHeight_ ? 2 * lineHeight * factor : 0;
        // For a text height of 3 and a factor of 1, the first line advances 3 and later ones about
        // 5, however tall their contents are.
        if (params_.lineSpacingStyle != LineSpacingStyle::AtLeast)
            return params_.height * (previousHeight_ ? EXACT_LINE_SPACING * factor : 1);
        if (!previousHeight_)
            return lineHeight;
        // With a previous height, text height and line height of 3 each this is 1 + 1 + 3 = 5,
        // times the factor.
        return (*previousHeight_ / 3 + params_.height / 3 + lineHeight) * factor;
    }

    Point2d lineOrigin() const {
        return layout_.vertical ? Point2d{totalAdvance_, 0} : Point2d{0, -totalAdvance_};
    }

    double attachmentXOffset(const TextBox& box) const {
        // Puts the attachment's share of the box at x = 0: a box from 1 to 9 with a share of 0.5
        // moves by -5, to lie from -4 to 4.
        return box.isEmpty() ? 0 : -(box.min.x + box.width() * shares_.x);
    }

    void layoutMtextLine(const MtextParagraph& paragraph, Pieces pieces, const LineMetrics& line) {
        const TextBox box = line.box();
        // Normally strokes that rise above the set height make the line taller; in tolerance mode
        // the set height alone counts.
        const double height = params_.toleranceTextMode ? line.largestHeight
                                                        : std::max(line.largestHeight, box.max.y);
        // Must come before `previousHeight_` is overwritten, since the advance depends on the
        // height of the line before.
        totalAdvance_ += lineAdvance(height);
        previousHeight_ = height;

        const Point2d start = lineOrigin() + Point2d{attachmentXOffset(box), 0};
        placePieces(paragraph, pieces, start, height);
        lastLineBottom_ = box.isEmpty() ? 0 : box.min.y;
        appendBox(textBox_, box, start);
    }

    void placePieces(const MtextParagraph& paragraph, Pieces pieces, Point2d pen, double height) {
        const MtextPiece* previous = nullptr;
        for (const MtextPiece& piece : pieces) {
            const MtextFormat& format = paragraph.formats[piece.format];
            if (piece.kind == PieceKind::Stack) {
                const double raise = alignRunVertically(format, piece.box.max.y, height);
                placeStack(paragraph.stacks[piece.stack], format, pen + Point2d{0, raise});
                // Text after a stack has to start a run of its own; extending would add it to the
                // stack's lower part.
                previous = nullptr;
            } else {
                if (!previous || previous->format != piece.format)
                    startRun(format,
                             pen + Point2d{0, alignRunVertically(format, format.height, height)});
                extendRun(piece.text);
                previous = &piece;
            }
            pen += piece.advance;
        }
    }

    static double alignRunVertically(const MtextFormat& format, double height, double lineHeight) {
        switch (format.alignment) {
        case MtextAlignment::Middle:
            return (lineHeight - height) / 2;
        case MtextAlignment::Top:
            return lineHeight - height;
        default:
            return 0;
        }
    }

    void placeStack(const MtextStack& stack, const MtextFormat& format, Point2d pen) {
        placeStackPart(stack.upper, format, pen);
        // The bar hangs on the run of the upper part, so this has to stand between the two parts.
        // That run exists even if the part has no characters.
        if (stack.bar)
            layout_.runs.back().bar = {pen + stack.bar->from, pen + stack.bar->to};
        placeStackPart(stack.lower, format, pen);
    }

    void placeStackPart(const MtextStack::Part& part, const MtextFormat& format, Point2d pen) {
        startRun(format, pen + part.origin);
        for (const MtextChar& character : part.characters)
            extendRun(character);
    }

    void startRun(const MtextFormat& format, Point2d origin) {
        // A run records where its characters begin in the shared list, and `extendRun` adds to the
        // last run only, so a run must be completed before the next one starts.
        layout_.runs.push_back({origin, format, layout_.characters.size()});
    }

    void extendRun(const MtextChar& character) {
        layout_.characters.push_back(character);
        ++layout_.runs.back().count;
    }

    const MtextParams& params_;
    MtextLayout& layout_;
    const Point2d shares_;
    const bool wraps_;
    std::optional<double> previousHeight_;
    // How far the current line is from the block's origin: down for horizontal text, across for
    // vertical.
    double totalAdvance_ = 0;
    double lastLineBottom_ = 0;
    TextBox textBox_;
};

}  // namespace

std::string MtextLayout::textOf(const MtextRun& run) const {
    std::string text;
    if (run.format.lineFlags.has(LineFlag::Overline))
        text += "%%o";
    if (run.format.lineFlags.has(LineFlag::Underline))
        text += "%%u";
    const auto shown = charactersOf(run);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // A lone percent sign before another would read as the start of a control code, so it is
        // written as the code for the sign itself: the characters %, % and d become "%%%%d".
        const bool wouldStartCode = shown[i].spelling == "%" && i + 1 < shown.size() &&
                                    shown[i + 1].spelling.starts_with('%');
        text += wouldStartCode ? "%%%" : shown[i].spelling;
    }
    return text;
}

MtextLayout layoutMtext(DrawingRecord& drawing, const MtextParams& params) {
    MtextLayout layout;
    layout.source = getMtextString(params.text, params.interpretFormatCodes, drawing.version);
    // A view into `layout.source`, which must stay unchanged while the measurer reads from it.
    const std::string_view text(layout.source.text.data(), layout.source.text.size());
    if (isBlankText(text))
        return layout;

    const TextStyleRecord* ownStyle = getTextStyleByHandle(drawing, params.style);
    // A handle that finds no style falls back to the drawing's first one.
    const TextStyleRecord& style = ownStyle ? *ownStyle : drawing.textStyles[0];
    // A width factor of 0 in the style is taken as 1, since it would flatten every glyph.
    const MtextFormat format{.fonts = loadStyleFonts(drawing, style),
                             .height = params.height,
                             .widthFactor = style.widthFactor != 0 ? style.widthFactor : 1,
                             .oblique = style.oblique};
    layout.style = &style;
    layout.vertical = params.drawingDirection == MtextDirection::TopToBottom ||
                      style.flags.has(TextStyleFlag::Vertical);
    layout.characters.reserve(text.size());

    MtextMeasurer measurer(drawing, {drawing, text, params.interpretFormatCodes}, format,
                           layout.vertical);
    LineSetter setter(params, layout);
    while (const MtextParagraph* paragraph = measurer.nextParagraph())
        setter.setParagraph(*paragraph);
    setter.finish();
    return layout;
}

}  // namespace vexal
