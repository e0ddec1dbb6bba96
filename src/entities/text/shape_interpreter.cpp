/*
 * Strokes characters of shape fonts in two stages: a glyph's byte code is read into a list of pen
 * steps, and the steps are then replayed against the state of a text. Reading needs no pen
 * position, as the steps hold only offsets, already scaled; so one reading can stay in the font's
 * cache and serve wherever the pen stands. Replaying moves the pen and hands lines and arcs to the
 * state's hooks, which draw or measure. Both pen and scale carry over from one glyph to the next,
 * so characters must be stroked in the order of the text.
 */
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
// A byte of 127 gives a bulge of 1, and 4 * atan(1) is half a turn; -128 comes out slightly beyond
// that.
constexpr double HALF_CIRCLE_BULGE = 127;

/// A definition may be 2,000 bytes long; this leaves room for its subshapes and ends any other.
constexpr int MAX_BYTES_PER_GLYPH = 16384;
constexpr int MAX_SUBSHAPE_DEPTH = 16;
// Parts open at depths 0 to 15, so at most 16 are open at once and `replay` has room for the
// origin of each. With less room an origin would be dropped, and later `LeavePart` steps would
// restore the wrong one.
static_assert(MAX_NESTED_PARTS >= MAX_SUBSHAPE_DEPTH);
constexpr std::uint64_t BYTES_PER_STEP = 8;

/// What reading a glyph shares with the shapes that it calls.
struct Reading {
    const TextFonts& fonts;
    CodePage codePage;
    bool vertical;
    // Callers and callees share it, so a scale that a subshape changes by command stays changed
    // for its caller.
    Point2d scale;
    GlyphStrokes& strokes;
};

/// Reads one definition into the steps of its pen. A command that is only for vertical text is
/// read all the same, to no effect.
class ShapeRun {
public:
    // A callee goes on with what is left of its caller's bytes, so the limit holds for the whole
    // tree of calls. `start_` keeps the beginning of the definition while reading moves `glyph_`
    // on.
    ShapeRun(Reading& reading, const Glyph& glyph, ShapeRun* caller = nullptr)
        : reading_(reading), start_(glyph), glyph_(glyph), caller_(caller),
          depth_(caller ? caller->depth_ + 1 : 0),
          bytesLeft_(caller ? caller->bytesLeft_ : MAX_BYTES_PER_GLYPH) {}

    /// Tells whether it ends with the pen down.
    bool run() {
        skipName();
        for (Command command{}; (command = Command{nextByte()}) != Command::End;) {
            execute(command);
            // Set after the command has run, so it covers exactly the next one, which clears it
            // again unless it is `VerticalOnly` too.
            skipping_ = command == Command::VerticalOnly && !reading_.vertical;
        }
        // Only the outermost run knows the total, since each callee's bytes have been handed back
        // to it by then. 40 bytes count as 5 steps, fewer than 8 as none.
        if (!caller_)
            reading_.strokes.work =
                static_cast<std::uint64_t>(MAX_BYTES_PER_GLYPH - bytesLeft_) / BYTES_PER_STEP;
        return penDown_;
    }

private:
    // Once the bytes are spent it gives only zeros. Zero ends a name, a definition and, as the
    // offset (0, 0), a list, so each reading loop comes to an end.
    std::uint8_t nextByte() { return --bytesLeft_ >= 0 ? nextGlyphByte(glyph_) : 0; }
    double nextSignedByte() { return static_cast<std::int8_t>(nextByte()); }
    // Braces evaluate from left to right, so x is read before y; the arguments of an ordinary call
    // would have no such order.
    Point2d nextOffset() { return {nextSignedByte(), nextSignedByte()}; }
    std::uint16_t withLowByte(std::uint8_t high) {
        return static_cast<std::uint16_t>(high << 8 | nextByte());
    }

    void skipName() {
        while (nextByte() != 0) {
        }
    }

    Point2d scaled(Point2d v) const { return {v.x * reading_.scale.x, v.y * reading_.scale.y}; }
    void emit(const PenStep& step) { reading_.strokes.steps.push_back(step); }

    // Operands are read even while skipping, ahead of each test of `skipping_`; otherwise the
    // bytes of a skipped command would be taken for the commands after it.
    void execute(Command command) {
        const auto byte = static_cast<std::uint8_t>(command);
        // The high four bits are the length, the low four the direction: 0x24 goes 2 along
        // direction 4, to (0, 2). The length is that of the longer coordinate, so 0x21 goes to (2,
        // 1).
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
            // The radius is read here, as an argument, and so before the byte of octants that
            // `octantArc` reads itself.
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
            emit({.kind = PenStep::Kind::Push});
        else if (command == Command::Pop)
            emit({.kind = PenStep::Kind::Pop});
    }

    // Counts for the steps read from here on, as those before it are stored scaled. Dividing by 0
    // leaves the scale as it is.
    void changeScale(Command command, double factor) {
        if (skipping_)
            return;
        if (command == Command::MultiplyScale)
            reading_.scale = reading_.scale * factor;
        else if (factor != 0)
            reading_.scale = reading_.scale / factor;
    }

    void move(Point2d offset) {
        if (skipping_)
            return;
        emit({.kind = penDown_ ? PenStep::Kind::Line : PenStep::Kind::Move,
              .offset = scaled(offset)});
    }

    void fractionalArc() {
        const int startOffset = nextByte();
        const int endOffset = nextByte();
        octantArc(startOffset, endOffset, withLowByte(nextByte()));
    }

    /// The offsets are 256ths of an octant, in the sense of the arc.
    void octantArc(int startOffset, int endOffset, double radius) {
        // Bit 7 means clockwise, bits 4 to 6 give the first octant and the low four bits their
        // number. 0x12 runs from 45° to 135°, while 0x92 runs clockwise from 45° to 315°.
        const int octants = nextByte();
        if (skipping_)
            return;
        const bool clockwise = (octants & 0x80) != 0;
        const int sense = clockwise ? -1 : 1;
        const int first = octants >> 4 & 7;
        // With an end offset the last octant is covered only in part and is not counted as whole.
        // For 0x12 with offsets 128 and 64, one whole octant remains: the arc runs from 1.5
        // octants, 67.5°, to 2.25 octants, 101.25°.
        const int count = (octants & 0xF) - (endOffset != 0 ? 1 : 0);
        // The mask wraps backwards as well: 1 - 2 is -1, which becomes octant 7.
        const int last = (first + sense * count) & 7;
        const double from = (first + sense * startOffset / 256.0) * OCTANT;
        const double to = (last + sense * endOffset / 256.0) * OCTANT;

        const double scaledRadius = radius * reading_.scale.x;
        // The hook wants counter-clockwise angles, so a clockwise arc swaps its ends here, while
        // `from` and `to` still tell which way the pen travels.
        const auto [start, end] = clockwise ? std::pair{to, from} : std::pair{from, to};
        // `offset` leads from the centre to the pen, `exit` from the centre to where the pen ends.
        // Equal angles make a full circle, as when the count is 0 or 8 without offsets. With the
        // pen up the step is kept for its movement alone.
        emit({.kind = PenStep::Kind::Arc,
              .stroked = penDown_,
              .offset = scaled(polar(from, radius)),
              .exit = polar(to, scaledRadius),
              .radius = scaledRadius,
              .start = start,
              .end = end > start ? end : end + TWO_PI});
    }

    /// False at the offset (0, 0), which ends a list of them.
    bool bulgeArc() {
        const Point2d offset = nextOffset();
        if (offset == Point2d{})
            return false;
        const double bulge = nextSignedByte() / HALF_CIRCLE_BULGE;
        // A zero bulge is a straight line, and with the pen up only the end of the arc matters.
        // The bulge byte has been read by now in either case.
        if (bulge == 0 || skipping_ || !penDown_) {
            move(offset);
            return true;
        }
        // The sign goes into `clockwise` and the size into the sweep: a byte of -64 is a clockwise
        // arc of about 107°.
        emit({.kind = PenStep::Kind::Bulge,
              .clockwise = bulge < 0,
              .offset = scaled(offset),
              .sweep = 4 * std::atan(std::abs(bulge))});
        return true;
    }

    void subshape() {
        const FontRecord& font = *glyph_.font;
        const std::uint8_t first = nextByte();
        if (font.kind.has(FONT_BIGFONT) && first == 0)
            return placedSubshape();
        // The code takes two bytes in a Unicode font, or where the first byte is marked in
        // `escapeRanges`: in the former 0x26 and 0x05 call shape 0x2605.
        const bool hasTwoBytes = font.kind.has(FONT_UNIFONT) || font.escapeRanges[first];
        call(hasTwoBytes ? withLowByte(first) : first);
    }

    /// A big font composes characters of parts, each fitted into a rectangle of its own.
    void placedSubshape() {
        const std::uint16_t code = withLowByte(nextByte());
        const Point2d origin = nextOffset();
        const double width = nextByte();
        const double height = nextByte();
        // `call` tests the depth as well, but by then an `EnterPart` too many would have been
        // emitted for `replay` to hold.
        if (skipping_ || depth_ == MAX_SUBSHAPE_DEPTH)
            return;
        // A part 8 wide and 16 high in a font of height 16 gets the scale (0.5, 1), in place of
        // the one in force. A height of 0 keeps the current scale and avoids the division.
        const int unit = glyph_.font->bigfontHeight;
        const ScopedValue scale(reading_.scale,
                                unit != 0 ? Point2d{width, height} / unit : reading_.scale);
        emit({.kind = PenStep::Kind::EnterPart, .offset = origin});
        call(code);
        emit({.kind = PenStep::Kind::LeavePart});
    }

    void call(std::uint16_t code) {
        if (skipping_ || depth_ == MAX_SUBSHAPE_DEPTH)
            return;
        // Set before the search, because a shape that these fonts lack may be found with others,
        // so a failed call must keep the glyph out of the cache too.
        reading_.strokes.callsSubshapes = true;
        const auto glyph = findGlyph(reading_.fonts, {code, FIND_FORCE_BIGFONT}, reading_.codePage);
        // A shape that is still being read is not entered again, which stops shapes that call
        // themselves, directly or through others. Calling one twice in a row is fine.
        if (!glyph || isRunning(*glyph))
            return;
        ShapeRun callee(reading_, *glyph, this);
        // The callee starts with its pen down whatever the caller's was, and the caller goes on
        // with the pen as the callee left it.
        penDown_ = callee.run();
        bytesLeft_ = callee.bytesLeft_;
    }

    bool isRunning(const Glyph& glyph) const {
        return (glyph.font == start_.font && glyph.position == start_.position) ||
               (caller_ && caller_->isRunning(glyph));
    }

    Reading& reading_;
    const Glyph start_;
    Glyph glyph_;
    const ShapeRun* caller_;
    int depth_;
    int bytesLeft_;
    bool penDown_ = true;
    bool skipping_ = false;
};

GlyphStrokes readGlyph(const TextStrokeState& state, const Glyph& glyph) {
    GlyphStrokes strokes;
    Reading reading{state.fonts, state.codePage(), state.vertical, state.scale, strokes};
    strokes.endsPenDown = ShapeRun(reading, glyph).run();
    strokes.endScale = reading.scale;
    return strokes;
}

void strokeBulge(TextStrokeState& state, const PenStep& step) {
    const Point2d from = std::exchange(state.pen, state.pen + step.offset);
    const Point2d to = state.pen;
    // Seen from its other end a clockwise arc is counter-clockwise, so its chord is handed over
    // reversed and its angles are swapped below.
    const Circle circle = step.clockwise ? arcCenterFromChord(to, from, step.sweep)
                                         : arcCenterFromChord(from, to, step.sweep);
    double start = vectorAngle(from - circle.centre);
    double end = vectorAngle(to - circle.centre);
    if (step.clockwise)
        std::swap(start, end);
    state.hooks.strokeArcHook(state, circle.centre, circle.radius, start,
                              end > start ? end : end + TWO_PI);
}

using StepIterator = std::vector<PenStep>::const_iterator;

/// Strokes the lines that the pen draws one after another from `step` on, each from where the last
/// one ended, handing them on together; returns the first step that is no line.
StepIterator strokeLines(TextStrokeState& state, StepIterator step, StepIterator end) {
    std::array<Point2d, MAX_RUN_POINTS>& points = state.runPoints;
    points[0] = state.pen;
    std::size_t count = 1;
    for (; step != end && step->kind == PenStep::Kind::Line; ++step) {
        // Flushed only when another line is waiting, so the last call never gets a lone point. 40
        // lines go out as 31 and 9, the last point of the first run opening the second.
        if (count == points.size()) {
            state.hooks.strokeLinesHook(state, points);
            points[0] = points.back();
            count = 1;
        }
        state.pen = state.pen + step->offset;
        points[count++] = state.pen;
    }
    state.hooks.strokeLinesHook(state, std::span(points).first(count));
    return step;
}

/// Moves the pen of `state` as the glyph did when it was read, and strokes what it stroked.
void replay(TextStrokeState& state, const GlyphStrokes& strokes) {
    std::array<Point2d, MAX_NESTED_PARTS>& partOrigins = state.partOrigins;
    std::size_t parts = 0;
    const StepIterator end = strokes.steps.end();
    for (StepIterator step = strokes.steps.begin(); step != end;) {
        if (step->kind == PenStep::Kind::Line) {
            step = strokeLines(state, step, end);
            continue;
        }
        switch (step->kind) {
        case PenStep::Kind::Line:
        case PenStep::Kind::Move:
            state.pen = state.pen + step->offset;
            break;
        case PenStep::Kind::Arc: {
            const Point2d centre = state.pen - step->offset;
            if (step->stroked)
                state.hooks.strokeArcHook(state, centre, step->radius, step->start, step->end);
            state.pen = centre + step->exit;
            break;
        }
        case PenStep::Kind::Bulge:
            strokeBulge(state, *step);
            break;
        case PenStep::Kind::Push:
            // The stack belongs to the text, so a position that one glyph leaves on it can be
            // popped by a later one.
            state.shapeStack.push(state.pen);
            break;
        case PenStep::Kind::Pop:
            state.shapeStack.pop(state.pen);
            break;
        case PenStep::Kind::EnterPart:
            if (parts < partOrigins.size())
                partOrigins[parts++] = state.pen;
            state.pen = state.pen + step->offset;
            break;
        case PenStep::Kind::LeavePart:
            if (parts > 0)
                state.pen = partOrigins[--parts];
            break;
        }
        ++step;
    }
    // The next glyph starts from this scale, unless `strokeCharacter` sets it afresh.
    state.scale = strokes.endScale;
    spendWork(strokes.work);
    state.workSpent += strokes.work;
}

/// A glyph that calls other shapes is read afresh each time, since what it calls depends on the
/// fonts of the text as well as on its own.
bool strokeShape(TextStrokeState& state, const Glyph& glyph) {
    GlyphCache& cache = glyph.font->glyphCache;
    // Without subshapes, a reading depends on nothing but these and the font that owns the cache.
    // The scale must be here because the steps are stored scaled.
    const GlyphCache::Key key{glyph.position, state.scale, state.vertical};
    const GlyphStrokes* strokes = cache.find(key);
    if (!strokes) {
        GlyphStrokes read = readGlyph(state, glyph);
        if (read.callsSubshapes || !(strokes = cache.keep(key, std::move(read)))) {
            replay(state, read);
            return read.endsPenDown;
        }
    }
    replay(state, *strokes);
    return strokes->endsPenDown;
}

/// The line along a glyph that began at `start`, `level` text heights above the baseline.
void strokeScore(TextStrokeState& state, Point2d start, double level) {
    constexpr double VERTICAL_TEXT_INDENT = -0.13;
    const Point2d offset =
        Point2d{state.vertical ? VERTICAL_TEXT_INDENT : 0, level} * state.fonts.cellHeight();
    // Only the coordinate along the text follows the pen. From (5, 0) to a pen at (13, 2), with a
    // cell height of 10, an underline runs from (5, -2) to (13, -2).
    const Point2d end =
        state.vertical ? Point2d{start.x, state.pen.y} : Point2d{state.pen.x, start.y};
    strokeLine(state, start + offset, end + offset);
}

}  // namespace

void interpretShape(TextStrokeState& state, const Glyph& glyph, LineFlags lineFlags) {
    constexpr double OVERLINE_LEVEL = 1.2, UNDERLINE_LEVEL = -0.2;
    const Point2d start = state.pen;
    bool penDown = true;
    if (glyph.font->isOs())
        state.hooks.osGlyphHook(state, glyph);
    else
        penDown = strokeShape(state, glyph);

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
    // Another code than the one asked for means a substitute was found. The pen only advances, by
    // 6 for a cell height of 8 in horizontal text, and no line is drawn above or below the gap.
    if (character.code == ' ' && glyph->code != ' ') {
        // Some fonts have no blank, and a question mark between any two words would not do.
        state.pen += (state.vertical ? Point2d{0, -1} : Point2d{0.75, 0}) * fonts.cellHeight();
        return true;
    }
    // Set for each character, because neighbours may come from different fonts and a glyph may
    // leave another scale behind.
    if (fonts.usesBigfont()) {
        const double scale = glyph->font == fonts.bigfont ? 1 : fonts.bigfontScale();
        state.scale = {scale, scale};
    }
    interpretShape(state, *glyph, lineFlags);
    return true;
}

}  // namespace vexal
