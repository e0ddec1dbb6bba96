#include "platform/portable/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vexal::platform {

namespace {

constexpr int BYTES_PER_PIXEL = 3;

void store(std::uint8_t* pixel, Color color) {
    pixel[0] = blueOf(color);
    pixel[1] = greenOf(color);
    pixel[2] = redOf(color);
}

/// The first of `count` pixels whose centre is not before `position`; `count` when there is none.
std::int32_t firstPixelFrom(double position, std::int32_t count) {
    if (!(position > 0))
        return 0;
    if (position >= count)
        return count;
    const auto whole = static_cast<std::int32_t>(position);
    return whole < position ? whole + 1 : whole;
}

/// Half the chord of a circle about the origin, at a height above or below its centre.
double halfChord(double radius, double rise) {
    return std::sqrt(std::max(radius * radius - rise * rise, 0.0));
}

// What a wide line costs besides the pixels that it fills, in pixels that would cost as much: a
// row of it that it works out, and a row of what is known that it only looks up.
constexpr std::uint64_t ROW_WORK = 16, LOOKUP_WORK = 4;

/// Raises a flag for as long as it lives.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

Canvas::InkMemory::InkMemory(Size size)
    : width_(size.width), rows_(static_cast<std::size_t>(std::max(size.height, 0))) {}

void Canvas::InkMemory::add(std::int32_t row, Span span) {
    Runs& known = rows_[static_cast<std::size_t>(row)];
    if (known.generation != generation_)
        known = {.generation = generation_};
    const bool wasWhole = isWhole(known);
    // The runs before the span, the span with all that overlap or touch it, and the runs after it.
    std::array<Span, RUNS_PER_ROW + 1> runs;
    std::size_t count = 0, next = 0;
    for (; next < known.count && known.spans[next].right < span.left; ++next)
        runs[count++] = known.spans[next];
    for (; next < known.count && known.spans[next].left <= span.right; ++next)
        span = {std::min(span.left, known.spans[next].left),
                std::max(span.right, known.spans[next].right)};
    runs[count++] = span;
    for (; next < known.count; ++next)
        runs[count++] = known.spans[next];
    if (count > RUNS_PER_ROW) {
        // The shortest run is forgotten, which is no more than not knowing it.
        const std::span<Span> all = std::span(runs).first(count);
        const auto shortest =
            std::ranges::min_element(all, {}, [](Span run) { return run.right - run.left; });
        std::move(shortest + 1, all.end(), shortest);
        --count;
    }
    std::copy_n(runs.begin(), count, known.spans.begin());
    known.count = count;
    if (!wasWhole && isWhole(known))
        ++wholeRows_;
}

void Canvas::InkMemory::forget(Color color) {
    ink_ = color;
    ++generation_;
    wholeRows_ = 0;
    lastDisc_.reset();
}

/// A line's course along x or along y.
struct Canvas::Course {
    Course(std::int32_t from, std::int32_t to, std::int32_t pixelCount)
        : start(from), direction(to < from ? -1 : 1), length((to - start) * direction),
          limit(pixelCount) {}

    /// The steps from the start to the first pixel in the bitmap, and to the first one past it.
    std::int64_t entry() const { return direction > 0 ? -start : start - limit + 1; }
    std::int64_t exit() const { return entry() + limit; }
    bool missesBitmap() const { return length < entry() || exit() <= 0; }

    std::int64_t start, direction, length, limit;
};

std::int32_t roundToPixel(double value) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (!(value > Limits::min()))
        return Limits::min();
    return value < Limits::max() ? static_cast<std::int32_t>(std::floor(value + 0.5))
                                 : Limits::max();
}

Canvas::Canvas(Bitmap& bitmap)
    : size_(bitmap.size()), stride_(static_cast<std::ptrdiff_t>(bitmap.view().stride())),
      bits_(bitmap.bits()), inked_(size_) {}

std::uint8_t* Canvas::address(std::int64_t x, std::int64_t y) const {
    return bits_ + (size_.height - 1 - y) * stride_ + x * BYTES_PER_PIXEL;
}

bool Canvas::contains(std::int64_t x, std::int64_t y) const {
    return x >= 0 && x < size_.width && y >= 0 && y < size_.height;
}

Color Canvas::pixel(Point point) const {
    if (!contains(point.x, point.y))
        return BLACK;
    const std::uint8_t* bytes = address(point.x, point.y);
    return makeColor(bytes[2], bytes[1], bytes[0]);
}

void Canvas::setPixel(Point point, Color color) {
    inked_.use(color);
    if (contains(point.x, point.y))
        store(address(point.x, point.y), color);
}

void Canvas::fillSpan(std::int32_t row, std::int32_t left, std::int32_t right, Color color) {
    if (!inWideLine_)
        return writeSpan(row, left, right, color);
    penWork_ += ROW_WORK;
    if (inked_.holds(row, {left, right}))
        return;
    inked_.forEachGap(row, {left, right}, [&](Span gap) {
        writeSpan(row, gap.left, gap.right, color);
        penWork_ += static_cast<std::uint64_t>(gap.right - gap.left);
    });
    inked_.add(row, {left, right});
}

void Canvas::writeSpan(std::int32_t row, std::int32_t left, std::int32_t right, Color color) {
    constexpr std::int32_t SEED_PIXELS = 16;
    std::uint8_t* const first = address(left, row);
    const std::ptrdiff_t count = right - left;
    std::ptrdiff_t done = 0;
    for (; done < std::min<std::ptrdiff_t>(count, SEED_PIXELS); ++done)
        store(first + done * BYTES_PER_PIXEL, color);
    // Pixels of three bytes fit no wide store, but doubling what is there does.
    for (; done < count; done *= 2)
        std::copy_n(first, std::min(done, count - done) * BYTES_PER_PIXEL,
                    first + done * BYTES_PER_PIXEL);
}

void Canvas::fillBlock(std::int32_t firstRow, std::int32_t endRow, std::int32_t left,
                       std::int32_t right, Color color) {
    constexpr std::int32_t NARROW = 4;
    if (left >= right || firstRow >= endRow)
        return;
    if (right - left > NARROW || inWideLine_) {
        for (std::int32_t row = firstRow; row < endRow; ++row)
            fillSpan(row, left, right, color);
        return;
    }
    // A narrow block, such as the strips that fill a curved outline, goes up its columns.
    const std::ptrdiff_t count = right - left;
    std::uint8_t* first = address(left, firstRow);
    for (std::int32_t row = firstRow; row < endRow; ++row, first -= stride_)
        for (std::ptrdiff_t done = 0; done < count; ++done)
            store(first + done * BYTES_PER_PIXEL, color);
}

void Canvas::fillRect(const Rect& rect, Color color) {
    inked_.use(color);
    const std::int32_t left = std::clamp(rect.left, 0, size_.width);
    const std::int32_t right = std::clamp(rect.right, 0, size_.width);
    for (std::int32_t row = std::max(rect.top, 0); row < std::min(rect.bottom, size_.height); ++row)
        fillSpan(row, left, right, color);
}

void Canvas::drawLine(Point from, Point to, Color color, std::int32_t width) {
    inked_.use(color);
    if (width <= 1)
        drawThinLine(from, to, color);
    else
        drawWideLine(from, to, color, width / 2.0);
}

void Canvas::drawPolyline(std::span<const Point> points, bool closed, Color color,
                          std::int32_t width) {
    for (std::size_t i = 1; i < points.size(); ++i)
        drawLine(points[i - 1], points[i], color, width);
    if (closed && points.size() > 1)
        drawLine(points.back(), points.front(), color, width);
}

// One pixel for each step along the major axis: the nearest one, and of two equally near the upper
// or the left, so that a line covers the same pixels in both directions.
void Canvas::drawThinLine(Point from, Point to, Color color) {
    if (from == to)
        return;
    const Course x(from.x, to.x, size_.width), y(from.y, to.y, size_.height);
    // Most lines lie inside, where every pixel between their ends is in the bitmap.
    if (contains(from.x, from.y) && contains(to.x, to.y)) {
        if (y.length > x.length)
            walkThinLine<true, true>(y, x, color);
        else
            walkThinLine<false, true>(x, y, color);
        return;
    }
    if (x.missesBitmap() || y.missesBitmap())
        return;
    // Each way of walking knows its steps, and holds its courses by value, not through a choice.
    if (y.length > x.length)
        walkThinLine<true, false>(y, x, color);
    else
        walkThinLine<false, false>(x, y, color);
}

template <bool STEEP, bool INSIDE>
void Canvas::walkThinLine(const Course major, const Course minor, Color color) {
    std::int64_t step = INSIDE ? 0 : std::max<std::int64_t>(major.entry(), 0);
    const std::int64_t end = INSIDE ? major.length : std::min(major.exit(), major.length);
    std::int64_t across = minor.start;
    std::int64_t error = (minor.direction < 0 ? 1 : 0) - major.length;
    if (!INSIDE && step > 0) {
        // Both factors are below 2^32, so the product fits, though only without a sign.
        const auto climb = static_cast<std::uint64_t>(minor.length) * step;
        across += minor.direction * static_cast<std::int64_t>(climb / major.length);
        error += 2 * static_cast<std::int64_t>(climb % major.length);
    }
    // The pixel's place in the bits moves by a fixed step along and across, which costs less than
    // working out each address; it is kept as an offset, since it may lie outside while the minor
    // axis is off the bitmap.
    const auto offsetOf = [&](std::int64_t column, std::int64_t row) {
        return (size_.height - 1 - row) * stride_ + column * BYTES_PER_PIXEL;
    };
    const std::ptrdiff_t alongStep = (STEEP ? -stride_ : BYTES_PER_PIXEL) * major.direction;
    const std::ptrdiff_t acrossStep = (STEEP ? BYTES_PER_PIXEL : -stride_) * minor.direction;
    const std::int64_t along = major.start + step * major.direction;
    std::ptrdiff_t offset = STEEP ? offsetOf(across, along) : offsetOf(along, across);
    if (minor.length == 0) {
        // An upright or level line keeps to one column or row, which is in the bitmap.
        for (; step < end; ++step, offset += alongStep)
            store(bits_ + offset, color);
        return;
    }
    for (; step < end; ++step, error += 2 * minor.length, offset += alongStep) {
        if (error > 0) {
            across += minor.direction;
            offset += acrossStep;
            error -= 2 * major.length;
        }
        if (INSIDE || (across >= 0 && across < minor.limit))
            store(bits_ + offset, color);
    }
}

void Canvas::drawWideLine(Point from, Point to, Color color, double radius) {
    // Over a bitmap that is all of its colour, the line would change no pixel.
    if (inked_.holdsBitmap())
        return;
    const RaisedFlag inWideLine(inWideLine_);
    // And once a disc has filled the bitmap, neither the other disc nor the strip can add to it.
    if (discHoldsBitmap(from, radius) || discHoldsBitmap(to, radius))
        return fillBlock(0, size_.height, 0, size_.width, color);
    fillDisc({from, radius}, color);
    if (from == to)
        return;
    fillDisc({to, radius}, color);
    const PointF start = toPointF(from), end = toPointF(to), along = end - start;
    const PointF side = PointF{-along.y, along.x} * (radius / std::hypot(along.x, along.y));
    const std::array corners{start + side, end + side, end - side, start - side};
    const auto [left, right] = std::ranges::minmax(corners, {}, &PointF::x);
    const auto [top, bottom] = std::ranges::minmax(corners, {}, &PointF::y);
    if (isInked(pixelsAround({left.x, top.y}, {right.x, bottom.y})))
        return;
    for (std::size_t i = 0; i < corners.size(); ++i)
        addEdge(corners[i], corners[(i + 1) % corners.size()]);
    fillOutline(FillMode::Winding, color);
}

// The farthest pixel is at a corner. One that lies a pixel inside the circle is in a row of the
// disc and between the ends of that row, whatever their rounding, for any radius that a pen can
// have.
bool Canvas::discHoldsBitmap(Point centre, double radius) const {
    const std::int64_t across =
        std::max<std::int64_t>(centre.x, size_.width - 1 - std::int64_t{centre.x});
    const std::int64_t down =
        std::max<std::int64_t>(centre.y, size_.height - 1 - std::int64_t{centre.y});
    return std::hypot(static_cast<double>(across), static_cast<double>(down)) <= radius - 1;
}

// No fill takes a pixel whose centre lies outside its bounds; a pixel more all round leaves room
// for rounding.
Rect Canvas::pixelsAround(PointF low, PointF high) const {
    return {firstPixelFrom(low.x - 1, size_.width), firstPixelFrom(low.y - 1, size_.height),
            firstPixelFrom(high.x + 1, size_.width), firstPixelFrom(high.y + 1, size_.height)};
}

bool Canvas::isInked(const Rect& pixels) {
    if (pixels.left >= pixels.right)
        return true;
    std::int32_t row = pixels.top;
    while (row < pixels.bottom && inked_.holds(row, {pixels.left, pixels.right}))
        ++row;
    const bool isWhole = row >= pixels.bottom;
    penWork_ += static_cast<std::uint64_t>(row - pixels.top + (isWhole ? 0 : 1)) * LOOKUP_WORK;
    return isWhole;
}

void Canvas::fillDisc(const InkMemory::Disc& disc, Color color) {
    const PointF middle = toPointF(disc.centre), corner{disc.radius, disc.radius};
    if (!inked_.holds(disc) && !isInked(pixelsAround(middle - corner, middle + corner))) {
        const std::span<const HalfChord> halfChords = halfChordsOf(disc.radius);
        const std::int64_t column = disc.centre.x;
        const auto inBitmap = [&](std::int64_t x) {
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(x, 0, size_.width));
        };
        const std::int32_t endRow = firstPixelFrom(middle.y + disc.radius, size_.height);
        std::uint64_t rowsHeld = 0;
        for (std::int32_t row = firstPixelFrom(middle.y - disc.radius, size_.height); row < endRow;
             ++row) {
            const auto distance =
                static_cast<std::uint64_t>(std::abs(std::int64_t{row} - disc.centre.y));
            const bool isExact = distance < halfChords.size() && halfChords[distance].isExact;
            const Span chord = isExact ? Span{inBitmap(column + halfChords[distance].first),
                                              inBitmap(column + halfChords[distance].end)}
                                       : roundChord(disc, row, halfChords);
            // Most rows of a disc that follows another add nothing, which is told at once.
            if (inked_.holds(row, chord))
                ++rowsHeld;
            else
                fillSpan(row, chord.left, chord.right, color);
        }
        penWork_ += rowsHeld * ROW_WORK;
    }
    inked_.add(disc);
}

// To the centre's column a row of a disc adds and subtracts the half chord, and rounds each end up
// to a pixel. Where the half chord is whole, or further than 2^-20 from a whole number, that gives
// the same offsets from any column, for the sum, below 2^32, is within 2^-22 of its exact value.
// The distances are whole, so that their squares are exact, and reach no further than the bitmap
// is high, as the rows of a disc within it do.
std::span<const Canvas::HalfChord> Canvas::halfChordsOf(double radius) {
    constexpr double MARGIN = 0x1p-20;
    if (radius == halfChordRadius_)
        return halfChords_;
    const auto count =
        static_cast<std::size_t>(std::min<double>(std::floor(radius) + 1, size_.height));
    halfChords_.resize(count);
    for (std::size_t distance = 0; distance < count; ++distance) {
        const double length = halfChord(radius, static_cast<double>(distance));
        const double whole = std::floor(length), fraction = length - whole;
        const auto offset = static_cast<std::int32_t>(whole);
        halfChords_[distance] = {.length = length,
                                 .first = -offset,
                                 .end = fraction == 0 ? offset : offset + 1,
                                 .isExact =
                                     fraction == 0 || (fraction > MARGIN && fraction < 1 - MARGIN)};
    }
    halfChordRadius_ = radius;
    penWork_ += count * ROW_WORK;
    return halfChords_;
}

Canvas::Span Canvas::roundChord(const InkMemory::Disc& disc, std::int32_t row,
                                std::span<const HalfChord> halfChords) const {
    const auto distance = static_cast<std::uint64_t>(std::abs(std::int64_t{row} - disc.centre.y));
    const PointF middle = toPointF(disc.centre);
    const double length = distance < halfChords.size() ? halfChords[distance].length
                                                       : halfChord(disc.radius, row - middle.y);
    return {firstPixelFrom(middle.x - length, size_.width),
            firstPixelFrom(middle.x + length, size_.width)};
}

void Canvas::addContour(std::span<const Point> vertices) {
    // As addEdge, for a whole coordinate is the first row that it reaches.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Point from = i == 0 ? vertices.back() : vertices[i - 1], to = vertices[i];
        const int winding = from.y < to.y ? 1 : -1;
        if (winding < 0)
            std::swap(from, to);
        const std::int32_t firstRow = std::clamp(from.y, 0, size_.height);
        const std::int32_t endRow = std::clamp(to.y, 0, size_.height);
        if (firstRow < endRow)
            edges_.push_back(
                {toPointF(from), toPointF(to) - toPointF(from), firstRow, endRow, winding});
    }
}

void Canvas::addContour(std::span<const PointF> vertices) {
    for (std::size_t i = 0; i < vertices.size(); ++i)
        addEdge(i == 0 ? vertices.back() : vertices[i - 1], vertices[i]);
}

void Canvas::addEdge(PointF from, PointF to) {
    const int winding = from.y < to.y ? 1 : -1;
    if (winding < 0)
        std::swap(from, to);
    const std::int32_t firstRow = firstPixelFrom(from.y, size_.height);
    const std::int32_t endRow = firstPixelFrom(to.y, size_.height);
    if (firstRow < endRow)
        edges_.push_back({from, to - from, firstRow, endRow, winding});
}

void Canvas::fillShape(FillMode mode, Color color) {
    inked_.use(color);
    fillOutline(mode, color);
}

void Canvas::fillOutline(FillMode mode, Color color) {
    // Most faces of a fill between curves are strips between two upright edges.
    if (edges_.size() == 2 && isUpright(edges_[0]) && isUpright(edges_[1]) &&
        edges_[0].firstRow == edges_[1].firstRow && edges_[0].endRow == edges_[1].endRow) {
        fillUprightPair(edges_[0], edges_[1], edges_[0].firstRow, edges_[0].endRow, color);
        edges_.clear();
        return;
    }
    sortByFirstRow();
    for (std::int32_t row = 0; !edges_.empty() || !activeEdges_.empty();) {
        if (activeEdges_.empty())
            row = edges_.back().firstRow;
        for (; !edges_.empty() && edges_.back().firstRow == row; edges_.pop_back())
            activeEdges_.push_back(edges_.back());
        // The same edges cross every row up to the first where one of them ends or another begins.
        std::int32_t endRow = edges_.empty() ? size_.height : edges_.back().firstRow;
        for (const Edge& edge : activeEdges_)
            endRow = std::min(endRow, edge.endRow);
        fillRows(row, endRow, mode, color);
        row = endRow;
        std::erase_if(activeEdges_, [row](const Edge& edge) { return edge.endRow == row; });
    }
}

void Canvas::sortByFirstRow() {
    // Last first. Most shapes have a few edges, which std::sort would insert one by one, as is done
    // here without its overhead, making the same comparisons.
    constexpr std::size_t INSERTED = 16;
    const auto before = [](const Edge& a, const Edge& b) { return a.firstRow > b.firstRow; };
    if (edges_.size() > INSERTED || edges_.empty()) {
        std::ranges::sort(edges_, before);
        return;
    }
    for (auto next = edges_.begin() + 1; next < edges_.end(); ++next) {
        const Edge moved = *next;
        auto place = next;
        if (before(moved, edges_.front())) {
            std::move_backward(edges_.begin(), next, next + 1);
            place = edges_.begin();
        } else {
            for (; before(moved, *(place - 1)); --place)
                *place = *(place - 1);
        }
        *place = moved;
    }
}

void Canvas::fillRows(std::int32_t firstRow, std::int32_t endRow, FillMode mode, Color color) {
    if (activeEdges_.size() == 2 && isUpright(activeEdges_[0]) && isUpright(activeEdges_[1]))
        return fillUprightPair(activeEdges_[0], activeEdges_[1], firstRow, endRow, color);
    for (std::int32_t row = firstRow; row < endRow; ++row)
        fillRow(row, mode, color);
}

bool Canvas::isUpright(const Edge& edge) {
    return edge.span.x == 0 && std::isfinite(edge.top.y);
}

void Canvas::fillUprightPair(const Edge& one, const Edge& other, std::int32_t firstRow,
                             std::int32_t endRow, Color color) {
    // Upright edges cross every row in the same columns, as crossingColumn would find them.
    const std::int32_t oneColumn = firstPixelFrom(one.top.x, size_.width),
                       otherColumn = firstPixelFrom(other.top.x, size_.width);
    fillBlock(firstRow, endRow, std::min(oneColumn, otherColumn), std::max(oneColumn, otherColumn),
              color);
}

std::int32_t Canvas::crossingColumn(const Edge& edge, std::int32_t row) const {
    // Dividing last keeps a crossing that falls on a pixel's centre exact.
    return firstPixelFrom(edge.top.x + (row - edge.top.y) * edge.span.x / edge.span.y, size_.width);
}

void Canvas::fillRow(std::int32_t row, FillMode mode, Color color) {
    // A row of a small polygon mostly crosses two edges, between which it is inside by either rule.
    if (activeEdges_.size() == 2) {
        const std::int32_t one = crossingColumn(activeEdges_[0], row),
                           other = crossingColumn(activeEdges_[1], row);
        return fillSpan(row, std::min(one, other), std::max(one, other), color);
    }
    crossings_.clear();
    for (const Edge& edge : activeEdges_)
        crossings_.push_back({crossingColumn(edge, row), edge.winding});
    std::ranges::sort(crossings_, {}, &Crossing::column);
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings_.size(); ++i) {
        winding += crossings_[i].winding;
        if (mode == FillMode::Winding ? winding != 0 : winding % 2 != 0)
            fillSpan(row, crossings_[i].column, crossings_[i + 1].column, color);
    }
}

}  // namespace vexal::platform
