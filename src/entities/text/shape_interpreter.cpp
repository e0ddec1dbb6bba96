#include "entities/text/shape_interpreter.h"

#include "math/angles.h"

namespace vexal {
namespace {

/// Any byte from `FirstVector` on is a length and a direction.
enum class Command : std::uint8_t {
    End,
    PenDown,
    PenUp,
    DivideScale,
    MultiplyScale,
    Push,
    Pop,
    Subshape,
    Move,
    Moves,
    OctantArc,
    FractionalArc,
    BulgeArc,
    BulgeArcs,
    VerticalOnly,
    FirstVector = 16,
};

// clang-format off
constexpr std::array<Point2d, 16> DIRECTIONS{{
    { 1,  0}, { 1,  0.5}, { 1,  1}, { 0.5,  1}, {0,  1}, {-0.5,  1}, {-1,  1}, {-1,  0.5},
    {-1,  0}, {-1, -0.5}, {-1, -1}, {-0.5, -1}, {0, -1}, { 0.5, -1}, { 1, -1}, { 1, -0.5}}};
// clang-format on

constexpr double OCTANT = PI / 4;
constexpr double HALF_CIRCLE_BULGE = 127;

/// A definition may be 2,000 bytes long; this leaves room for its subshapes and ends any other.
constexpr int MAX_BYTES_PER_GLYPH = 16384;
constexpr int MAX_SUBSHAPE_DEPTH = 16;
constexpr std::uint64_t BYTES_PER_STEP = 8;

/// Runs one definition. A command that is only for vertical text is read all the same, to no
/// effect.
class ShapeRun {
public:
    ShapeRun(TextStrokeState& state, const Glyph& glyph, ShapeRun* caller = nullptr)
        : state_(state), start_(glyph), glyph_(glyph), caller_(caller),
          depth_(caller ? caller->depth_ + 1 : 0),
          bytesLeft_(caller ? caller->bytesLeft_ : MAX_BYTES_PER_GLYPH) {}

    /// Tells whether it ends with the pen down.
    bool run() {
        skipName();
        for (Command command{}; (command = Command{nextByte()}) != Command::End;) {
            execute(command);
            skipping_ = command == Command::VerticalOnly && !state_.vertical;
        }
        if (!caller_)
            spendWork(static_cast<std::uint64_t>(MAX_BYTES_PER_GLYPH - bytesLeft_) /
                      BYTES_PER_STEP);
        return penDown_;
    }

private:
    std::uint8_t nextByte() { return --bytesLeft_ >= 0 ? nextGlyphByte(glyph_) : 0; }
    double nextSignedByte() { return static_cast<std::int8_t>(nextByte()); }
    Point2d nextOffset() { return {nextSignedByte(), nextSignedByte()}; }
    std::uint16_t withLowByte(std::uint8_t high) {
        return static_cast<std::uint16_t>(high << 8 | nextByte());
    }

    void skipName() {
        while (nextByte() != 0) {
        }
    }

    Point2d scaled(Point2d v) const { return {v.x * state_.scale.x, v.y * state_.scale.y}; }

    void execute(Command command) {
        const auto byte = static_cast<std::uint8_t>(command);
        if (command >= Command::FirstVector)
            return move(DIRECTIONS[byte & 0xF] * (byte >> 4));
        switch (command) {
        case Command::DivideScale:
        case Command::MultiplyScale:
            return changeScale(command, nextByte());
        case Command::Subshape:
            return subshape();
        case Command::Move:
            return move(nextOffset());
        case Command::Moves:
            for (Point2d offset; (offset = nextOffset()) != Point2d{};)
                move(offset);
            return;
        case Command::OctantArc:
            return octantArc(0, 0, nextByte());
        case Command::FractionalArc:
            return fractionalArc();
        case Command::BulgeArc:
            bulgeArc();
            return;
        case Command::BulgeArcs:
            while (bulgeArc()) {
            }
            return;
        default:
            return handlePen(command);
        }
    }

    void handlePen(Command command) {
        if (skipping_)
            return;
        if (command == Command::PenDown || command == Command::PenUp)
            penDown_ = command == Command::PenDown;
        else if (command == Command::Push)
            state_.shapeStack.push(state_.pen);
        else if (command == Command::Pop)
            state_.shapeStack.pop(state_.pen);
    }

    void changeScale(Command command, double factor) {
        if (skipping_)
            return;
        if (command == Command::MultiplyScale)
            state_.scale = state_.scale * factor;
        else if (factor != 0)
            state_.scale = state_.scale / factor;
    }

    void move(Point2d offset) {
        if (skipping_)
            return;
        const Point2d from = std::exchange(state_.pen, state_.pen + scaled(offset));
        if (penDown_)
            state_.hooks.strokeLineHook(state_, from, state_.pen);
    }

    void strokeArc(const Circle& circle, double from, double to, bool clockwise) {
        if (clockwise)
            std::swap(from, to);
        if (penDown_)
            state_.hooks.strokeArcHook(state_, circle.centre, circle.radius, from,
                                       to > from ? to : to + TWO_PI);
    }

    void fractionalArc() {
        const int startOffset = nextByte();
        const int endOffset = nextByte();
        octantArc(startOffset, endOffset, withLowByte(nextByte()));
    }

    /// The offsets are 256ths of an octant, in the sense of the arc.
    void octantArc(int startOffset, int endOffset, double radius) {
        const int octants = nextByte();
        if (skipping_)
            return;
        const bool clockwise = (octants & 0x80) != 0;
        const int sense = clockwise ? -1 : 1;
        const int first = octants >> 4 & 7;
        const int count = (octants & 0xF) - (endOffset != 0 ? 1 : 0);
        const int last = (first + sense * count) & 7;
        const double from = (first + sense * startOffset / 256.0) * OCTANT;
        const double to = (last + sense * endOffset / 256.0) * OCTANT;

        const Circle circle{state_.pen - scaled(polar(from, radius)), radius * state_.scale.x};
        strokeArc(circle, from, to, clockwise);
        state_.pen = circle.centre + polar(to, circle.radius);
    }

    /// False at the offset (0, 0), which ends a list of them.
    bool bulgeArc() {
        const Point2d offset = nextOffset();
        if (offset == Point2d{})
            return false;
        const double bulge = nextSignedByte() / HALF_CIRCLE_BULGE;
        if (bulge == 0 || skipping_) {
            move(offset);
            return true;
        }
        const Point2d from = std::exchange(state_.pen, state_.pen + scaled(offset));
        const Point2d to = state_.pen;
        const double angle = 4 * std::atan(std::abs(bulge));
        const Circle circle =
            bulge > 0 ? arcCenterFromChord(from, to, angle) : arcCenterFromChord(to, from, angle);
        strokeArc(circle, vectorAngle(from - circle.centre), vectorAngle(to - circle.centre),
                  bulge < 0);
        return true;
    }

    void subshape() {
        const FontRecord& font = *glyph_.font;
        const std::uint8_t first = nextByte();
        if (font.kind.has(FONT_BIGFONT) && first == 0)
            return placedSubshape();
        const bool hasTwoBytes = font.kind.has(FONT_UNIFONT) || font.escapeRanges[first];
        call(hasTwoBytes ? withLowByte(first) : first);
    }

    /// A big font composes characters of parts, each fitted into a rectangle of its own.
    void placedSubshape() {
        const std::uint16_t code = withLowByte(nextByte());
        const Point2d origin = nextOffset();
        const double width = nextByte();
        const double height = nextByte();
        const int unit = glyph_.font->bigfontHeight;
        const ScopedValue pen(state_.pen, state_.pen + origin);
        const ScopedValue scale(state_.scale,
                                unit != 0 ? Point2d{width, height} / unit : state_.scale);
        call(code);
    }

    void call(std::uint16_t code) {
        if (skipping_ || depth_ == MAX_SUBSHAPE_DEPTH)
            return;
        const auto glyph = findGlyph(state_.fonts, {code, FIND_FORCE_BIGFONT}, state_.codePage());
        if (!glyph || isRunning(*glyph))
            return;
        ShapeRun callee(state_, *glyph, this);
        penDown_ = callee.run();
        bytesLeft_ = callee.bytesLeft_;
    }

    bool isRunning(const Glyph& glyph) const {
        return (glyph.font == start_.font && glyph.position == start_.position) ||
               (caller_ && caller_->isRunning(glyph));
    }

    TextStrokeState& state_;
    const Glyph start_;
    Glyph glyph_;
    const ShapeRun* caller_;
    int depth_;
    int bytesLeft_;
    bool penDown_ = true;
    bool skipping_ = false;
};

/// The line along a glyph that began at `start`, `level` text heights above the baseline.
void strokeScore(TextStrokeState& state, Point2d start, double level) {
    constexpr double VERTICAL_TEXT_INDENT = -0.13;
    const Point2d offset =
        Point2d{state.vertical ? VERTICAL_TEXT_INDENT : 0, level} * state.fonts.cellHeight();
    const Point2d end =
        state.vertical ? Point2d{start.x, state.pen.y} : Point2d{state.pen.x, start.y};
    state.hooks.strokeLineHook(state, start + offset, end + offset);
}

}  // namespace

void interpretShape(TextStrokeState& state, const Glyph& glyph, LineFlags lineFlags) {
    constexpr double OVERLINE_LEVEL = 1.2, UNDERLINE_LEVEL = -0.2;
    const Point2d start = state.pen;
    bool penDown = true;
    if (glyph.font->isOs())
        state.hooks.osGlyphHook(state, glyph);
    else
        penDown = ShapeRun(state, glyph).run();

    if (state.measureAdvance)
        extendTextBox(start, state.pen, state.box, state.boxMatrix);
    if (!state.drawFlag() && !penDown)
        return;
    if (lineFlags.has(LineFlag::Overline))
        strokeScore(state, start, OVERLINE_LEVEL);
    if (lineFlags.has(LineFlag::Underline))
        strokeScore(state, start, UNDERLINE_LEVEL);
}

bool strokeCharacter(TextStrokeState& state, TextChar character, LineFlags lineFlags) {
    const TextFonts& fonts = state.fonts;
    const auto glyph = findGlyph(fonts, character, state.codePage());
    if (!glyph)
        return false;
    if (character.code == ' ' && glyph->code != ' ') {
        // Some fonts have no blank, and a question mark between any two words would not do.
        state.pen += (state.vertical ? Point2d{0, -1} : Point2d{0.75, 0}) * fonts.cellHeight();
        return true;
    }
    if (fonts.usesBigfont()) {
        const double scale = glyph->font == fonts.bigfont ? 1 : fonts.bigfontScale();
        state.scale = {scale, scale};
    }
    interpretShape(state, *glyph, lineFlags);
    return true;
}

}  // namespace vexal
