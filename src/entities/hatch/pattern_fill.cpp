#include "entities/hatch/pattern_fill.h"

#include "engine/work_budget.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace vexal {
namespace {

/// Of lines, and of pieces.
constexpr double FAMILY_LIMIT = 1e6;

/// Of lines and pieces in all its families, lest a hatch multiply the limit by their number.
constexpr double HATCH_LIMIT = 5e6;

/// What looking at one segment counts for against that.
constexpr double SEGMENT_COST = 0.05;

/// In spacings. A vertex this near to a line lies on it, whatever rounding has done to either.
constexpr double ON_LINE = 1e-6;

/// Device units round a window, lest rounding lose a line along its edge.
constexpr double WINDOW_MARGIN = 2;

/// Seeing everything.
constexpr double FAR = std::numeric_limits<double>::infinity();
constexpr Box2d UNBOUNDED{{-FAR, -FAR}, {FAR, FAR}};

bool isVerticalAngle(double angle) {
    return std::abs(std::cos(angle)) < PI * 1e-6;
}

/// Files round their angles; lines that are meant to lie along an axis do so exactly.
Point2d lineDirection(double angle) {
    const Point2d direction = polar(angle);
    if (isVerticalAngle(angle))
        return {0, std::copysign(1.0, direction.y)};
    if (std::abs(direction.y) < 1e-6)
        return {std::copysign(1.0, direction.x), 0};
    return direction;
}

/// Coordinates in which a family is simple: x runs along the lines, and line k is y = k.
class FamilyFrame {
public:
    explicit FamilyFrame(const HatchPatternLine& family)
        : base_(family.basePoint), direction_(lineDirection(family.angle)),
          spacing_(cross(direction_, family.offset)), stagger_(dot(direction_, family.offset)) {}

    Point2d fromPlane(Point2d point) const {
        return {dot(direction_, point - base_), cross(direction_, point - base_) / spacing_};
    }

    Point2d toPlane(double along, double line) const {
        return base_ + rotate({along, line * spacing_}, direction_);
    }

    /// Where the dashes of a line begin.
    double dashOrigin(double line) const { return line * stagger_; }

    double spacing() const { return std::abs(spacing_); }

    /// The length on a device of a unit along the lines.
    double stretchOn(const HatchView& view) const {
        return length(view.xStep * direction_.x + view.yStep * direction_.y);
    }

    /// The distance between two lines on a device; 0 where the device sees the plane edge-on.
    double spacingOn(const HatchView& view) const {
        const double stretch = stretchOn(view);
        return stretch > 0 ? std::abs(cross(view.xStep, view.yStep)) * spacing() / stretch : 0;
    }

    /// What the views show of the plane, as a box in this frame; unbounded when a view sees the
    /// plane edge-on.
    Box2d seenBy(std::span<const HatchView> views) const {
        if (views.empty())
            return UNBOUNDED;
        Box2d seen;
        for (const HatchView& view : views) {
            const double determinant = cross(view.xStep, view.yStep);
            for (const Point2d corner : view.window.grown(WINDOW_MARGIN).corners()) {
                const Point2d fromOrigin = corner - view.origin;
                const Point2d plane{cross(fromOrigin, view.yStep) / determinant,
                                    cross(view.xStep, fromOrigin) / determinant};
                const Point2d inFrame = fromPlane(plane);
                if (!isFinite(inFrame))
                    return UNBOUNDED;
                seen.include(inFrame);
            }
        }
        return seen;
    }

private:
    Point2d base_, direction_;
    double spacing_, stagger_;
};

/// A part of a line, by its distances along it.
struct Stretch {
    double from = 0, to = 0;
};

/// The dashes and dots of one period of a line, which is continuous when it has no period.
class DashPattern {
public:
    explicit DashPattern(std::span<const double> lengths) : continuous_(lengths.empty()) {
        for (const double length : lengths) {
            if (length >= 0)
                dashes_.push_back({period_, period_ + length});
            period_ += std::abs(length);
        }
    }

    /// About how many pieces a stretch of this length breaks into; at least one.
    double pieceCount(double length) const {
        return continuous_ ? 1 : std::max(length / period_ * dashCount(), 1.0);
    }

    bool isDrawable() const {
        return continuous_ || (!dashes_.empty() && period_ >= 1e-200 && std::isfinite(period_));
    }

    bool isContinuous() const { return continuous_; }

    /// The length after which the dashes repeat.
    double period() const { return period_; }

    /// Calls `visit` with what is drawn of `span` on a line whose pattern starts at `origin`: with
    /// each dash that reaches into `seen`, whole.
    template <typename Visitor>
    void forEachDash(Stretch span, Stretch seen, double origin, Visitor&& visit) const {
        const Stretch looked{std::max(span.from, seen.from), std::min(span.to, seen.to)};
        if (looked.from > looked.to)
            return;
        if (continuous_)
            return visit(span);
        const double rest = std::fmod(looked.from - origin, period_);
        if (!std::isfinite(rest))
            return;
        // From where the span is first seen, which keeps the steps from being lost in a large
        // number.
        double periodStart = rest < 0 ? -rest - period_ : -rest;
        const double before = span.from - looked.from, length = looked.to - looked.from,
                     end = span.to - looked.from;
        auto dash = std::partition_point(dashes_.begin(), dashes_.end(), [&](Stretch passed) {
            return periodStart + passed.from < 0 && periodStart + passed.to <= 0;
        });
        for (;; ++dash) {
            if (dash == dashes_.end()) {
                dash = dashes_.begin();
                periodStart += period_;
            }
            if (periodStart + dash->from >= length)
                return;
            visit(Stretch{looked.from + std::max(periodStart + dash->from, before),
                          looked.from + std::min(periodStart + dash->to, end)});
        }
    }

private:
    double dashCount() const { return static_cast<double>(dashes_.size()); }

    bool continuous_;
    std::vector<Stretch> dashes_;
    double period_ = 0;
};

/// Keeps count of the loops that a line is inside, and says whether the style fills there.
class LoopTracker {
public:
    LoopTracker(std::span<const SegmentLoop> loops, HatchStyle style)
        : loops_(loops), style_(style), inside_(loops.size()) {}

    void cross(std::size_t loop) {
        inside_[loop] ^= 1;
        const int change = inside_[loop] ? 1 : -1;
        depth_ += change;
        textBoxDepth_ += loops_[loop].isTextBox ? change : 0;
    }

    /// Whether the line is inside no loop; the depth counts the loops that it is inside.
    bool isOutside() const { return depth_ == 0; }

    /// A loop that is not quite closed may have been entered for good.
    void leave(std::size_t loop) {
        if (inside_[loop])
            cross(loop);
    }

    bool isFilled() const {
        if (style_ == HatchStyle::Outermost)
            return depth_ == 1;
        if (style_ == HatchStyle::Ignore)
            return depth_ > 0;
        return depth_ % 2 == 1 && textBoxDepth_ == 0;
    }

private:
    std::span<const SegmentLoop> loops_;
    HatchStyle style_;
    std::vector<std::uint8_t> inside_;  ///< By loop; bytes cost less to flip than bits.
    int depth_ = 0, textBoxDepth_ = 0;
};

class PatternFill {
public:
    PatternFill(std::span<const SegmentLoop> loops, HatchStyle style, const HatchLineSink& sink,
                std::span<const HatchView> views)
        : loops_(loops), tracker_(loops, style), sink_(sink), views_(views) {
        for (const SegmentLoop& loop : loops)
            segmentCount_ += loop.segments.size();
        edges_.reserve(segmentCount_);
    }

    /// Returns false when the family would take too much to draw.
    bool drawFamily(const HatchPatternLine& family, FamilyLook look) {
        isTooDense_ = false;
        const FamilyFrame frame(family);
        const DashPattern given(family.dashes), continuous({});
        const DashPattern& dashes = look == FamilyLook::Dashed ? given : continuous;
        seen_ = frame.seenBy(views_);
        if (given.isDrawable() && afford(static_cast<double>(segmentCount_) * SEGMENT_COST) &&
            findLines(frame) && findCrossings()) {
            findSpans(frame.spacing() * ON_LINE);
            drawHatchDashes(frame, dashes);
        }
        return !isTooDense_;
    }

private:
    /// A segment in the family's frame.
    struct Edge {
        Point2d low, high;
        std::size_t loop;
        std::size_t firstLine = 0, endLine = 0;  ///< Of the lines that it crosses.
    };

    struct Crossing {
        double along;
        std::size_t loop;
    };

    struct Span {
        double line;
        Stretch along;
    };

    bool afford(double work) {
        if (!(work <= workLeft_)) {
            isTooDense_ = true;
            return false;
        }
        workLeft_ -= work;
        spendWork(saturate<std::uint64_t>(work));
        return true;
    }

    /// Of lines, crossings or pieces of one family.
    bool isWithinFamilyLimit(double count) {
        isTooDense_ = isTooDense_ || !(count <= FAMILY_LIMIT);
        return !isTooDense_;
    }

    /// The lines that pass through the hatch and are seen; one that only grazes the hatch is none
    /// of them.
    bool findLines(const FamilyFrame& frame) {
        edges_.clear();
        Box2d bounds;
        for (std::size_t loop = 0; loop < loops_.size(); ++loop)
            for (const HatchSegment& segment : loops_[loop].segments) {
                const Point2d a = frame.fromPlane(segment.start), b = frame.fromPlane(segment.end);
                if (!isFinite(a) || !isFinite(b))
                    return false;
                edges_.push_back(a.y < b.y ? Edge{a, b, loop} : Edge{b, a, loop});
                bounds.include(a);
                bounds.include(b);
            }
        firstLine_ = std::max(std::ceil(bounds.min.y + ON_LINE), std::ceil(seen_.min.y));
        const double end = std::min(std::ceil(bounds.max.y - ON_LINE), std::floor(seen_.max.y) + 1);
        const double count = end - firstLine_;
        lineCount_ = saturate<std::size_t>(count);
        return count >= 1 && isWithinFamilyLimit(count) && afford(count);
    }

    /// The first line at or above a vertex. An edge crosses the lines from that of its low end up
    /// to but not including that of its high end, so a vertex counts once where the boundary passes
    /// through the line, and twice or not at all where it turns back.
    std::size_t lineAbove(Point2d vertex) const {
        // A whole number, which below the count of lines converts the cheaper way.
        const double line = std::ceil(vertex.y - ON_LINE) - firstLine_;
        if (!(line > 0))
            return 0;
        if (line >= static_cast<double>(lineCount_))
            return lineCount_;
        return static_cast<std::size_t>(static_cast<std::int64_t>(line));
    }

    /// Groups the crossings by line, in the order of the boundary.
    bool findCrossings() {
        // Unsigned differences that add up to each line's count, however they wrap on the way.
        lineEnds_.assign(lineCount_ + 1, 0);
        double total = 0;
        for (Edge& edge : edges_) {
            const std::size_t first = lineAbove(edge.low), end = lineAbove(edge.high);
            edge.firstLine = first;
            edge.endLine = end;
            ++lineEnds_[first];
            --lineEnds_[end];
            total += static_cast<double>(end - first);
        }
        if (!isWithinFamilyLimit(total / 2) || !afford(total / 2))
            return false;
        std::partial_sum(lineEnds_.begin(), lineEnds_.end(), lineEnds_.begin());
        std::exclusive_scan(lineEnds_.begin(), lineEnds_.end(), lineEnds_.begin(), std::size_t{0});

        // Every place is written below.
        if (lineEnds_.back() > crossingRoom_) {
            crossingRoom_ = std::max(lineEnds_.back(), 2 * crossingRoom_);
            crossings_ = std::make_unique_for_overwrite<Crossing[]>(crossingRoom_);
        }
        crossingCount_ = lineEnds_.back();
        for (const Edge& edge : edges_)
            for (std::size_t line = edge.firstLine; line < edge.endLine; ++line) {
                const double share = (lineNumber(line) - edge.low.y) / (edge.high.y - edge.low.y);
                const Point2d point = lerp(edge.low, edge.high, std::clamp(share, 0.0, 1.0));
                crossings_[lineEnds_[line]++] = {point.x, edge.loop};
            }
        return true;
    }

    /// Where a line touches a corner from outside, the span is no longer than `negligible`.
    void findSpans(double negligible) {
        spans_.clear();
        // A line has fewer spans than crossings.
        spans_.reserve(crossingCount_);
        for (std::size_t line = 0, first = 0; line < lineCount_; first = lineEnds_[line++]) {
            // Of an odd number, which a gap in a loop brings about, the last is dropped.
            const std::span crossings = std::span(crossings_.get(), crossingCount_)
                                            .subspan(first, (lineEnds_[line] - first) / 2 * 2);
            if (crossings.empty())
                continue;
            sortAlong(crossings);
            // Between two crossings of one loop that is no text box, a line is filled in every
            // style, and it leaves the loop again.
            if (crossings.size() == 2 && crossings[0].loop == crossings[1].loop &&
                !loops_[crossings[0].loop].isTextBox) {
                addSpan(line, {crossings[0].along, crossings[1].along}, negligible);
                continue;
            }
            for (std::size_t i = 1; i < crossings.size(); ++i) {
                tracker_.cross(crossings[i - 1].loop);
                if (tracker_.isFilled())
                    addSpan(line, {crossings[i - 1].along, crossings[i].along}, negligible);
            }
            // Past its last crossing a line has mostly left every loop that it entered.
            tracker_.cross(crossings.back().loop);
            if (!tracker_.isOutside())
                for (const Crossing& crossing : crossings)
                    tracker_.leave(crossing.loop);
        }
    }

    void addSpan(std::size_t line, Stretch along, double negligible) {
        if (along.to - along.from > negligible && along.to >= seen_.min.x &&
            along.from <= seen_.max.x)
            spans_.push_back({lineNumber(line), along});
    }

    /// The order of std::sort, whose every comparison it makes: a line has few crossings, and for
    /// so few that sort would insert each in turn, which is done here without its overhead.
    static void sortAlong(std::span<Crossing> crossings) {
        constexpr std::size_t INSERTED = 16;
        const auto before = [](Crossing a, Crossing b) { return a.along < b.along; };
        if (crossings.size() > INSERTED)
            return std::sort(crossings.begin(), crossings.end(), before);
        for (auto next = crossings.begin() + 1; next < crossings.end(); ++next) {
            const Crossing moved = *next;
            auto place = next;
            if (before(moved, *crossings.begin())) {
                std::move_backward(crossings.begin(), next, next + 1);
                place = crossings.begin();
            } else {
                for (; before(moved, *(place - 1)); --place)
                    *place = *(place - 1);
            }
            *place = moved;
        }
    }

    void drawHatchDashes(const FamilyFrame& frame, const DashPattern& dashes) {
        const Stretch seen{seen_.min.x, seen_.max.x};
        double pieces = 0;
        for (const Span& span : spans_)
            pieces += dashes.pieceCount(std::min(span.along.to, seen.to) -
                                        std::max(span.along.from, seen.from));
        if (!isWithinFamilyLimit(pieces) || !afford(pieces - static_cast<double>(spans_.size())))
            return;
        for (const Span& span : spans_)
            dashes.forEachDash(span.along, seen, frame.dashOrigin(span.line), [&](Stretch piece) {
                sink_(frame.toPlane(piece.from, span.line), frame.toPlane(piece.to, span.line));
            });
    }

    double lineNumber(std::size_t line) const { return firstLine_ + static_cast<double>(line); }

    std::span<const SegmentLoop> loops_;
    LoopTracker tracker_;
    const HatchLineSink& sink_;
    std::span<const HatchView> views_;
    std::size_t segmentCount_ = 0;
    double workLeft_ = HATCH_LIMIT;
    bool isTooDense_ = false;  ///< Of the family at hand.

    // Of the family at hand.
    Box2d seen_;  ///< In its frame.
    std::vector<Edge> edges_;
    double firstLine_ = 0;
    std::size_t lineCount_ = 0;
    std::unique_ptr<Crossing[]> crossings_;  ///< By line, as lineEnds_ says.
    std::size_t crossingCount_ = 0, crossingRoom_ = 0;
    std::vector<std::size_t> lineEnds_;  ///< By line: where its crossings end.
    std::vector<Span> spans_;
};

}  // namespace

FamilyLook lookOf(const HatchPatternLine& family, const HatchView& view) {
    const FamilyFrame frame(family);
    const DashPattern dashes(family.dashes);
    if (!dashes.isDrawable())
        return FamilyLook::Dashed;
    // Dashes that repeat within a pixel leave no pixel of their line unlit. Lines closer than a
    // pixel leave none between them only where their dashes do so too: gaps that are seen along
    // them still show as the pattern's texture.
    if (!dashes.isContinuous() && !(dashes.period() * frame.stretchOn(view) < view.pixel))
        return FamilyLook::Dashed;
    const double spacing = frame.spacingOn(view);
    return spacing > 0 && spacing < view.pixel ? FamilyLook::Area : FamilyLook::Continuous;
}

bool fillHatchPattern(std::span<const SegmentLoop> loops, std::span<const HatchPatternLine> pattern,
                      HatchStyle style, const HatchLineSink& sink, const PatternSight& sight) {
    PatternFill fill(loops, style, sink, sight.views);
    bool isWhole = true;
    for (std::size_t family = 0; family < pattern.size(); ++family) {
        const FamilyLook look =
            family < sight.looks.size() ? sight.looks[family] : FamilyLook::Dashed;
        if (fill.drawFamily(pattern[family], look))
            continue;
        isWhole = false;
        if (sight.dense == DenseFamily::Stops)
            break;
    }
    return isWhole;
}

}  // namespace vexal
