/*
 * Measures multiline text one paragraph at a time, before lines are broken. The measurer pulls
 * tokens from its reader: characters and stacks become pieces with a box and an advance, and other
 * codes change the format, which carries over into the next paragraph. Pieces refer to formats and
 * stacks by index within their paragraph. One stroke state measures everything, so its fonts and
 * matrix must be brought up to date before a piece is measured.
 */
#include "entities/text/mtext_pieces.h"

namespace vexal {
namespace {

using Bar = StackedText::Bar;

struct MeasuredPart {
    std::vector<MtextChar> characters;
    TextBox box;
    double advance = 0;
};

struct MeasuredStack {
    MtextStack stack;
    TextBox box;
    double advance = 0;
};

bool allowsBreakAfter(TextChar character) {
    const std::uint16_t code = character.code;
    return drawingState().doubleByteLineBreaks &&
           ((code >= 0x8100 && code <= 0x9FFF) || (code >= 0xE000 && code <= 0xFCFF));
}

/// What is stroked next is measured from the origin.
void resetTextBox(TextStrokeState& state) {
    state.pen = {};
    state.box = {};
}

/// In drawing units.
Point2d penPosition(const TextStrokeState& state) {
    return transformPoint(withZ(state.pen, 0), state.boxMatrix).xy();
}

/// A part without strokes counts as a line of text without width.
MeasuredPart measureStackPart(TextStrokeState& state, std::string_view text,
                              const MtextFormat& format) {
    constexpr double FINAL_BLANK_SHARE = 0.75;
    const bool startsBlank = text.starts_with(' '), endsBlank = text.ends_with(' ');
    MeasuredPart part;
    double lastAdvance = 0;
    resetTextBox(state);
    while (!text.empty()) {
        const MtextToken token = nextMtextGlyphChar(text, format.fonts, state.codePage());
        part.characters.push_back({token.character, token.text});
        strokeMtextChar(state, token.character, format);
        // The pen runs on through the whole part, so a character's own advance is the difference:
        // pens at 2 and then 5 give advances of 2 and 3.
        lastAdvance = penPosition(state).x - part.advance;
        part.advance += lastAdvance;
    }
    part.box = state.box.isEmpty() ? TextBox{{}, {0, format.height}} : state.box;
    // A blank adds no glyph strokes to the box, so a leading one is counted by starting the box at
    // the pen.
    if (startsBlank)
        part.box.min.x = 0;
    // A final blank with an advance of 4 widens the box by 3.
    if (endsBlank)
        part.box.max.x += lastAdvance * FINAL_BLANK_SHARE;
    return part;
}

/// One part above the other: centred when there is a bar between them, else flush left.
MeasuredStack arrangeColumn(const MeasuredPart& upper, const MeasuredPart& lower, Bar bar,
                            double height) {
    const double gap = height / 3;
    const double width = std::max(upper.box.width(), lower.box.width());
    const Point2d corner{std::min(upper.box.min.x, lower.box.min.x),
                         std::min(upper.box.min.y, lower.box.min.y)};
    // With a height of 3 the gap is 1: over a lower box from 0 to 3 the level is 3.5, and an upper
    // box that starts at 0 gets its origin at 4.
    const double level = lower.box.max.y + gap / 2;
    MeasuredStack column{
        .box = {corner, corner + Point2d{width, upper.box.height() + lower.box.height() + gap}},
        .advance = std::max(upper.advance, lower.advance)};
    column.stack.upper.origin.y = level + gap / 2 - upper.box.min.y;
    // An empty upper part takes no room. This comes before the bar, whose centre and ends are
    // taken from the box.
    if (upper.characters.empty())
        column.box = lower.box;
    if (bar == Bar::Horizontal) {
        const double centre = column.box.centre().x;
        column.stack.upper.origin.x = centre - upper.box.centre().x;
        column.stack.lower.origin.x = centre - lower.box.centre().x;
        column.stack.bar = {{column.box.min.x, level}, {column.box.max.x, level}};
    }
    return column;
}

/// The lower part begins where the upper ends, below a slash.
MeasuredStack arrangeDiagonal(const MeasuredPart& upper, const MeasuredPart& lower, double height) {
    constexpr double SLOPE = 0.7;
    const Point2d size{upper.box.width() + lower.box.width(),
                       upper.box.height() + lower.box.height()};
    const double clearance = height / 6;
    const Point2d middle{upper.box.max.x + clearance, lower.box.max.y};
    // For a height of 6 the clearance is 1 and the arm is (3.5, 5), so the slash is 10 high, its
    // middle level with the top of the lower part.
    const Point2d arm = Point2d{SLOPE, 1} * (height * 5 / 6);

    MeasuredStack diagonal{.box = {upper.box.min, upper.box.min + size}};
    diagonal.stack.upper.origin.y = middle.y - upper.box.min.y;
    diagonal.stack.lower.origin.x = middle.x + clearance - lower.box.min.x;
    diagonal.stack.bar = {middle - arm, middle + arm};
    diagonal.advance = diagonal.stack.lower.origin.x + lower.advance;
    return diagonal;
}

/// Leans the arrangement as the glyphs in it lean.
void slantStack(MtextStack& stack, double oblique) {
    const auto slant = [slope = obliqueSlope(oblique)](Point2d& p) { p.x += p.y * slope; };
    // The lower origin needs no slant: both arrangements leave it on the baseline, where the shift
    // is zero.
    slant(stack.upper.origin);
    if (stack.bar) {
        slant(stack.bar->from);
        slant(stack.bar->to);
    }
}

MeasuredStack measureStackedText(TextStrokeState& state, const StackedText& text,
                                 const MtextFormat& format) {
    MeasuredPart upper = measureStackPart(state, text.upper, format);
    MeasuredPart lower = measureStackPart(state, text.lower, format);
    MeasuredStack whole = text.bar == Bar::Diagonal
                              ? arrangeDiagonal(upper, lower, format.height)
                              : arrangeColumn(upper, lower, text.bar, format.height);
    // The characters move out only now, since the column arrangement asks whether the upper part
    // has any.
    whole.stack.upper.characters = std::move(upper.characters);
    whole.stack.lower.characters = std::move(lower.characters);
    slantStack(whole.stack, format.oblique);
    return whole;
}

}  // namespace

MtextMeasurer::MtextMeasurer(DrawingRecord& drawing, MtextReader reader, const MtextFormat& format,
                             bool vertical)
    : reader_(reader), format_(drawing, format),
      state_(TextStrokeState::forMeasuring(drawing, format.fonts, vertical, {})) {
    constexpr std::size_t USUAL_LENGTH = 32, USUAL_FORMATS = 4;
    paragraph_.pieces.reserve(USUAL_LENGTH);
    paragraph_.formats.reserve(USUAL_FORMATS);
}

const MtextParagraph* MtextMeasurer::nextParagraph() {
    if (finished_)
        return nullptr;
    paragraph_.pieces.clear();
    paragraph_.formats.clear();
    paragraph_.stacks.clear();
    formatChanged_ = true;

    std::optional<MtextToken> token;
    while ((token = reader_.nextMtextToken(format_.current().fonts)) &&
           token->kind != MtextToken::Kind::Paragraph)
        read(*token);
    // Only the end of the text finishes the measurer; a paragraph code as the last token still
    // leaves one empty paragraph to return.
    finished_ = !token;
    // An empty paragraph has no piece to carry a height, so the current one is counted here.
    if (paragraph_.pieces.empty())
        heightSet_ = std::max(heightSet_, format_.current().height);
    paragraph_.finalHeightSet = std::exchange(heightSet_, 0);
    return &paragraph_;
}

void MtextMeasurer::read(const MtextToken& token) {
    switch (token.kind) {
    case MtextToken::Kind::Character:
    case MtextToken::Kind::NonBreakingSpace:
        return addCharacter(token);
    case MtextToken::Kind::Stack:
        return addStack(reader_.readStackedText());
    default:
        format_.apply(token);
        // A line may start after a format code even within a word, though not with a blank.
        formatChanged_ = atBreakPoint_ = true;
        if (token.kind == MtextToken::Kind::Height)
            heightSet_ = std::max(heightSet_, format_.current().height);
    }
}

void MtextMeasurer::startFormat() {
    // Several codes in a row thus make one format, and codes that no piece follows make none.
    if (!std::exchange(formatChanged_, false))
        return;
    const MtextFormat& format = paragraph_.formats.emplace_back(format_.current());
    state_.fonts = format.fonts;
    state_.boxMatrix = format.placementAt({}).matrix();
}

void MtextMeasurer::addCharacter(const MtextToken& token) {
    startFormat();
    measureMtextChar(state_, token.character, format_.current());

    MtextPiece piece{
        .text = {token.character, token.text}, .box = state_.box, .advance = penPosition(state_)};
    // A non-breaking space has the same character code but stays a glyph, so it opens no break
    // point.
    if (token.kind == MtextToken::Kind::Character && token.character.code == ' ')
        piece.kind = MtextPiece::Kind::Blank;
    addPiece(piece);
    // Set after the piece is added, because addPiece still needs what came before it: in "a b" the
    // blank lets "b" start a line.
    atBreakPoint_ = piece.kind == MtextPiece::Kind::Blank || allowsBreakAfter(token.character);
}

void MtextMeasurer::addStack(const StackedText& text) {
    startFormat();
    MeasuredStack whole = measureStackedText(state_, text, format_.current());
    addPiece({.kind = MtextPiece::Kind::Stack,
              .stack = paragraph_.stacks.size(),
              .box = whole.box,
              .advance = {whole.advance, 0}});
    paragraph_.stacks.push_back(std::move(whole.stack));
    atBreakPoint_ = false;
}

void MtextMeasurer::addPiece(MtextPiece piece) {
    piece.format = paragraph_.formats.size() - 1;
    piece.mayStartLine = atBreakPoint_ && piece.kind != MtextPiece::Kind::Blank;
    // Heights set since the last piece count once, on this one: after "\H5;\H2;" a character has a
    // height set of 5, not 2.
    piece.heightSet = std::max(std::exchange(heightSet_, 0), format_.current().height);
    paragraph_.pieces.push_back(piece);
}

}  // namespace vexal
