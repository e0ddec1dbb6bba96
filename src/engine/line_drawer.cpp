/*
 * Draws line segments into the viewports of a pass: continuous, in a linetype's pattern, or with a
 * width. `drawLine` picks the route: a tracer takes the segment whole, one with neither pattern
 * nor width goes straight out, and the others pass through `PatternedSegment`. That class lays the
 * elements from start to end and keeps the current element and the repetitions left in the
 * context's `DashState`, so that consecutive segments with the same primitive id continue one
 * pattern. Because that state is shared, the segments of a curve must be drawn in their order.
 */
#include "engine/line_drawer.h"

#include "engine/clipped_output.h"
#include "engine/scoped_value.h"
#include "engine/tracer.h"
#include "engine/wide_pieces.h"

namespace vexal {
namespace {

// Rounding can leave a sliver at the end of a segment; a remainder up to this many device units
// counts as laid.
constexpr double NEGLIGIBLE_LENGTH = 1e-10;
constexpr double ENDLESS = std::numeric_limits<double>::infinity();

// A pattern that is finer than this is drawn as the continuous line that it would look like.
constexpr double MIN_ELEMENT_LENGTH = 2;
constexpr double MAX_PLAIN_REPETITIONS = 1000;
constexpr double MAX_PIECES = 100'000;

bool isComplex(const LinetypeDash& dash) {
    return dash.flags.has({DashFlag::Text, DashFlag::Shape}) || dash.shapeNumber != 0;
}

double deviceSegmentLength(const Point3d& start, const Point3d& end, const Matrix4& toDevice) {
    return length(transformVector(end - start, toDevice));
}

/// A linetype's pattern in device units. Dashes keep their size on the sheet.
class Pattern {
public:
    // Without a pattern the period stays 0, which `showsOn` refuses, so a wide line of a plain
    // linetype comes out in one piece. Gaps are negative and count by their size: 12, -6 at scale
    // 1 has a period of 18.
    explicit Pattern(const LineContext& line)
        : scale_(line.drawing().header.ltscale * line.context->viewports.front().deviceScale *
                 line.linetypeScale) {
        if (line.linetype.hasPattern())
            dashes_ = line.linetype.record->dashes;
        for (const LinetypeDash& dash : dashes_)
            period_ += lengthOf(dash);
    }

    std::span<const LinetypeDash> dashes() const { return dashes_; }
    double scale() const { return scale_; }
    double period() const { return period_; }
    double lengthOf(const LinetypeDash& dash) const { return std::abs(dash.length) * scale_; }

    bool hasDash() const {
        return std::ranges::any_of(dashes_, [](const auto& dash) { return dash.length > 0; });
    }

    /// Whether it is worth laying along a segment, which is measured both ways.
    bool showsOn(double deviceLength, double blockLength) const {
        const auto count = static_cast<double>(dashes_.size());
        // Written as a negation so that NaN fails too. An empty pattern stops here by its period
        // of 0, before anything is divided by the count. The last test bounds the work: 30000
        // units with a period of 10 and 4 elements make 12000 pieces.
        if (!(period_ > 0 && period_ < ENDLESS && deviceLength / period_ * count <= MAX_PIECES))
            return false;
        const bool isDots = dashes_.size() == 2 && dashes_[0].length == 0;
        // The mean length decides: four elements in a period of 6 average 1.5, so the line is
        // drawn continuous. A dot with its gap is exempt.
        if (!isDots && period_ / count < MIN_ELEMENT_LENGTH)
            return false;
        if (std::ranges::any_of(dashes_, isComplex))
            return true;
        const bool hasNoGap =
            dashes_.size() == 2 && dashes_[0].length > 0 && dashes_[1].length == 0;
        // Both measures must agree, so that neither zooming in nor tiny units lose the dashes.
        return !hasNoGap && std::min(deviceLength, blockLength) / period_ < MAX_PLAIN_REPETITIONS;
    }

private:
    std::span<const LinetypeDash> dashes_;
    double scale_;
    double period_ = 0;
};

/// One segment, measured in one viewport and drawn in a set of them.
class PatternedSegment {
public:
    // `measuredIn` supplies the length, the scale and the dash state, while `drawnIn` only says
    // where the pieces go.
    PatternedSegment(const LineContext& line, const Point3d& start, const Point3d& end,
                     const SegmentOptions& options, std::size_t measuredIn, ViewportSet drawnIn)
        : line_(line), start_(start), end_(end), options_(options), viewports_(drawnIn),
          state_(line.context->dashStates[measuredIn]), pattern_(line),
          deviceScale_(line.context->viewports[measuredIn].deviceScale),
          length_(deviceSegmentLength(start, end, (*line.matrices)[measuredIn])) {
        if (options.width)
            edges_ = wideSegmentEdges(*options.width, start, end);
    }

    void draw() {
        if (!pattern_.showsOn(length_, pointDistance(start_, end_)))
            return outputPiece(0, 1);
        // NO_PRIMITIVE starts afresh on each segment. Any other id resumes the pattern where the
        // last segment with that id left it.
        if (options_.primitiveId == NO_PRIMITIVE || options_.primitiveId != state_.primitiveId)
            startPattern();
        if (options_.fitLength == 0 && length_ < pattern_.period() && !pattern_.hasDash()) {
            outputPiece(0, 0);  // too short for its dots
            return outputPiece(1, 1);
        }
        skipUnseenRepetitions_ = isOutOfSight();
        while (length_ - laid_ > NEGLIGIBLE_LENGTH)
            nextDashPiece();
    }

private:
    /// Centres the pattern: what whole repetitions leave over is shared between the first element
    /// and a closing dash, so that both ends of the curve look alike.
    void startPattern() {
        // The wide piece held from the previous primitive is finished first, so that the new
        // pattern does not join onto it.
        fillLastWideSegmentInViewport(line_, state_.heldPiece);
        const bool runsOn = options_.fitLength == RUN_ON;
        const double fitLength =
            runsOn || options_.fitLength == 0 ? length_ : options_.fitLength * deviceScale_;
        // The small addend lets a quotient that rounding left just under a whole number count as
        // whole. The leftover can then fall slightly below zero, hence its clamp.
        const double repetitions = std::floor(fitLength / pattern_.period() + 1e-12);
        const double leftover = std::max(fitLength - repetitions * pattern_.period(), 0.0);

        state_.primitiveId = options_.primitiveId;
        state_.repetitionsLeft = runsOn ? ENDLESS : repetitions;
        // Reads `repetitionsLeft`, so that must be set before. If no repetition fits, a first
        // element other than a dot becomes endless, stays so when halved below, and the curve is
        // drawn solid.
        enterElement(0);
        // For 12, -6 on 100 units, five repetitions of 18 leave 10. The first dash gets (12 + 10)
        // / 2 = 11, the repetitions end at 89, and the closing dash fills the last 11.
        const double first = pattern_.dashes().front().length;
        if (first > 0)
            state_.elementLeft = (state_.elementLeft + leftover) / 2;
        else if (first < 0)
            state_.elementLeft += leftover / 2;
    }

    void enterElement(std::size_t index) {
        const LinetypeDash& dash = pattern_.dashes()[index];
        // Once the repetitions are used up, the first element takes all that remains of the curve.
        // A dot cannot stretch, so a pattern that begins with one simply goes on.
        const bool closes = index == 0 && state_.repetitionsLeft <= 0 && dash.length != 0;
        state_.elementIndex = index;
        state_.elementLeft = closes ? ENDLESS : pattern_.lengthOf(dash);
    }

    /// Lays the current element, or as much of it as the segment has room for.
    void nextDashPiece() {
        spendWork(1);
        // The index is checked because one primitive may change its linetype on the way.
        const std::size_t index = state_.elementIndex % pattern_.dashes().size();
        const LinetypeDash& dash = pattern_.dashes()[index];
        const bool completes = state_.elementLeft <= length_ - laid_;
        // An element that outruns the segment sets `laid_` to `length_` itself, not to a sum, so
        // the loop in `draw` is sure to end.
        const double from = std::exchange(laid_, completes ? laid_ + state_.elementLeft : length_);

        // An endless element is drawn even if it is a gap, because it closes the curve. An
        // ordinary gap finishes the held wide piece, which must not be joined to the dash beyond
        // the gap.
        if (dash.length >= 0 || state_.elementLeft == ENDLESS)
            outputPiece(from / length_, laid_ / length_);
        else
            fillLastWideSegmentInViewport(line_, state_.heldPiece);

        if (!completes) {
            // The rest is carried into the primitive's next segment: a dash of 12 that found room
            // for 5 has 7 to go.
            state_.elementLeft -= laid_ - from;
            return;
        }
        // A text or shape comes where its element ends, and so only once for an element that spans
        // several segments.
        if (isComplex(dash))
            drawElement(dash);
        if (index + 1 == pattern_.dashes().size())
            finishRepetition();
        enterElement((index + 1) % pattern_.dashes().size());
    }

    /// Of a segment that nobody sees only the ends matter: for the extents, and for the phase.
    void finishRepetition() {
        --state_.repetitionsLeft;
        if (!skipUnseenRepetitions_)
            return;
        const double fitting = std::floor((length_ - laid_) / pattern_.period());
        // One fitting repetition is kept back so that the far end is still laid. With 95 units
        // left, a period of 10 and 20 repetitions to go, 8 are skipped. Only whole periods go,
        // which keeps the phase, and an endless count stays endless.
        const double skipped = std::max(std::min(fitting, state_.repetitionsLeft) - 1, 0.0);
        laid_ += skipped * pattern_.period();
        state_.repetitionsLeft -= skipped;
    }

    bool isOutOfSight() const {
        if (line_.thickness != Point3d{})
            return false;
        const SegmentWidthInfo width = options_.width ? *options_.width : SegmentWidthInfo{};
        // One viewport that may show the segment is enough to lay it in full. The period is
        // divided by the measuring viewport's scale first, so that the reach can be scaled for
        // each viewport in turn.
        for (const std::size_t i : viewports_) {
            const ViewportRecord& viewport = line_.context->viewports[i];
            const double reach = (pattern_.period() / deviceScale_ + std::abs(width.startWidth) +
                                  std::abs(width.endWidth)) *
                                 viewport.deviceScale;
            const Matrix4& toDevice = (*line_.matrices)[i];
            if (clipSegmentToRect(
                    {projectPointToDevice(start_, toDevice), projectPointToDevice(end_, toDevice)},
                    viewport.clipRect.grown(reach)))
                return false;
        }
        return true;
    }

    // The far end is returned as it was given, so that rounding cannot part it from the start of
    // the next segment.
    Point3d pointAt(double fraction) const {
        return fraction == 1 ? end_ : lerp(start_, end_, fraction);
    }

    /// Between two fractions of the segment.
    void outputPiece(double from, double to) {
        if (!options_.width) {
            for (const std::size_t viewport : viewports_)
                outputSegment(line_, pointAt(from), pointAt(to), viewport);
            return;
        }
        // Edges and widths are interpolated over the whole segment, so that dashes follow its
        // taper: between widths 2 and 4, a dash that starts at 0.25 is 2.5 wide there.
        const auto edgeAt = [&](double fraction) {
            return WideEdge{lerp(edges_.start.left, edges_.end.left, fraction),
                            lerp(edges_.start.right, edges_.end.right, fraction)};
        };
        const auto widthAt = [&](double fraction) {
            return std::lerp(options_.width->startWidth, options_.width->endWidth, fraction);
        };
        addWidePiece(line_, state_.heldPiece,
                     {.start = edgeAt(from),
                      .end = edgeAt(to),
                      .direction = (end_ - start_).xy(),
                      .endWidth = widthAt(to),
                      .viewports = viewports_},
                     widthAt(from));
    }

    void drawElement(const LinetypeDash& dash) const {
        const auto drawLinetypeElement = drawingState().layers.drawLinetypeElement;
        if (!drawLinetypeElement)
            return;
        const ScopedValue active(line_.context->viewportActive, viewports_);
        // The pattern's scale leads to device units. Dividing by the device scale leaves units of
        // the line, in which the position is given too.
        drawLinetypeElement(line_, {.dash = dash,
                                    .position = pointAt(laid_ / length_),
                                    .angle = std::atan2(end_.y - start_.y, end_.x - start_.x),
                                    .scale = pattern_.scale() / deviceScale_});
    }

    // These references point at the caller's arguments, so the object must not outlive the call
    // that makes it; `drawLine` uses it only as a temporary.
    const LineContext& line_;
    const Point3d& start_;
    const Point3d& end_;
    const SegmentOptions& options_;
    const ViewportSet viewports_;
    // Lives in the context, not here, which is how the phase outlasts this segment.
    DashState& state_;
    const Pattern pattern_;
    const double deviceScale_;
    const double length_;  // in device units, as is `laid_`
    double laid_ = 0;
    bool skipUnseenRepetitions_ = false;
    WideEdges edges_;
};

}  // namespace

void drawLine(const LineContext& line, const Point3d& start, const Point3d& end,
              const SegmentOptions& options) {
    if (Tracer* tracer = line.context->tracer)
        return tracer->line(line, start, end, options.primitiveId);
    const ViewportSet viewports = drawnViewports(line);
    if (!line.linetype.hasPattern() && !options.width) {
        for (const std::size_t viewport : viewports)
            outputSegment(line, start, end, viewport);
    } else if (isSeenThroughViewports(line) && line.drawing().header.psltscale != 0) {
        // Each viewport measures the segment itself and resumes its own dash state, so dashes can
        // fall differently in each.
        for (const std::size_t viewport : viewports)
            PatternedSegment(line, start, end, options, viewport, ViewportSet::only(viewport))
                .draw();
    } else if (!viewports.empty()) {
        // Viewport 0 measures for all, even if it is not among those drawn. The pattern is laid
        // once, and its dashes fall on the same points of the line everywhere.
        PatternedSegment(line, start, end, options, 0, viewports).draw();
    }
}

namespace {

// An empty set of viewports passes as well; the callers then loop over nothing.
bool isPlain(const LineContext& line, ViewportSet viewports) {
    return !line.context->tracer && !line.linetype.hasPattern() && line.thickness == Point3d{} &&
           std::popcount(viewports.bits) <= 1;
}

}  // namespace

bool drawsPlainLines(const LineContext& line) {
    return isPlain(line, drawnViewports(line));
}

void drawConnectedLines(const LineContext& line, std::span<const Point2d> points, double z,
                        const SegmentOptions& options) {
    const ViewportSet viewports = drawnViewports(line);
    if (!isPlain(line, viewports)) {
        // Counting from 1 avoids `size() - 1`, which would wrap round for an empty span. Fewer
        // than two points draw nothing.
        for (std::size_t i = 1; i < points.size(); ++i)
            drawLine(line, withZ(points[i - 1], z), withZ(points[i], z), options);
        return;
    }
    // The path goes out whole, once for each viewport. With no pattern to place, the primitive id
    // and the fit length play no part.
    for (const std::size_t viewport : viewports)
        outputClippedPath(line, points, viewport, z);
}

void drawConnectedLines(const LineContext& line, std::span<const Point3d> points,
                        const SegmentOptions& options) {
    const ViewportSet viewports = drawnViewports(line);
    if (!isPlain(line, viewports)) {
        for (std::size_t i = 1; i < points.size(); ++i)
            drawLine(line, points[i - 1], points[i], options);
        return;
    }
    for (const std::size_t viewport : viewports)
        outputClippedPath(line, points, viewport);
}

void drawQuadOutline(const LineContext& line, const std::array<Point3d, 4>& corners,
                     const SegmentOptions& options) {
    // The modulo leads the last line from corner 3 back to corner 0. With a primitive id in
    // `options` a pattern runs on round the corners; without one it starts anew on each side.
    for (std::size_t i = 0; i < corners.size(); ++i)
        drawLine(line, corners[i], corners[(i + 1) % corners.size()], options);
}

}  // namespace vexal
