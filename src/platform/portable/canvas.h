// The rasteriser. It lights the pixels that Windows would, so that both builds make one picture.
//
// A pixel's centre has whole coordinates. Everything is clipped before it is walked: the cost of a
// shape is bounded by the bitmap, however far outside its coordinates lie.
//
// A wide pen is bounded by the bitmap too, and a line of it by what it changes: its discs and strip
// mostly cover what the lines before it covered in the same colour, and that is not filled again.
#pragma once

#include "platform/bitmap.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace vexal::platform {

/// To the nearest pixel, halves upwards. Stops at the ends of the range; NaN becomes the lower.
std::int32_t roundToPixel(double value);

inline Point roundToPixel(PointF point) {
    return {roundToPixel(point.x), roundToPixel(point.y)};
}

inline PointF toPointF(Point point) {
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

/// Must be the only writer of its bitmap while it lives, since it remembers what it has painted.
class Canvas {
public:
    explicit Canvas(Bitmap& bitmap);

    Size size() const { return size_; }
    Color pixel(Point point) const;

    void setPixel(Point point, Color color);
    void fillRect(const Rect& rect, Color color);

    /// Up to a width of 1 the last pixel is left out; wider lines have round ends.
    void drawLine(Point from, Point to, Color color, std::int32_t width);
    void drawPolyline(std::span<const Point> points, bool closed, Color color, std::int32_t width);

    /// Adds a closed contour to the shape that the next `fillShape` fills.
    void addContour(std::span<const Point> vertices);
    void addContour(std::span<const PointF> vertices);
    /// Pixels on a left or top edge are inside, those on a right or bottom edge are not.
    void fillShape(FillMode mode, Color color);

    /// What wide lines have cost since the last call, in pixels: each one filled, and each row that
    /// they looked at as a few. Thin lines cost what their length says, and are not counted.
    std::uint64_t takePenWork() { return std::exchange(penWork_, 0); }

private:
    /// Pixels from `left` up to `right`, in one row.
    struct Span {
        std::int32_t left = 0, right = 0;
    };

    /// What is known to hold one colour, the ink: a few runs of pixels in each row, and the last
    /// disc that was filled whole. Whatever is painted in another colour makes it forget all of
    /// that, at no cost, since only rows of the latest generation count.
    class InkMemory {
    public:
        /// Enough for a frame's two sides and what lies between them.
        static constexpr std::size_t RUNS_PER_ROW = 4;

        struct Disc {
            Point centre;
            double radius = 0;

            friend bool operator==(const Disc&, const Disc&) = default;
        };

        explicit InkMemory(Size size);

        /// Comes before anything is painted.
        void use(Color color) {
            if (color != ink_)
                forget(color);
        }

        bool holdsBitmap() const { return wholeRows_ == rows_.size(); }
        bool holds(const Disc& disc) const { return lastDisc_ == disc; }
        bool holds(std::int32_t row, Span span) const {
            return span.left >= span.right || std::ranges::any_of(runsOf(row), [&](Span run) {
                       return run.left <= span.left && span.right <= run.right;
                   });
        }
        /// Calls `paint` with each piece of the span that is not known, from the left.
        template <typename Paint>
        void forEachGap(std::int32_t row, Span span, Paint paint) const {
            std::int32_t from = span.left;
            for (const Span run : runsOf(row)) {
                if (run.left >= span.right)
                    break;
                if (run.left > from)
                    paint(Span{from, run.left});
                from = std::max(from, run.right);
            }
            if (from < span.right)
                paint(Span{from, span.right});
        }

        void add(std::int32_t row, Span span);
        void add(const Disc& disc) { lastDisc_ = disc; }

    private:
        /// Apart from each other, from the left.
        struct Runs {
            std::uint64_t generation = 0;
            std::size_t count = 0;
            std::array<Span, RUNS_PER_ROW> spans;
        };

        std::span<const Span> runsOf(std::int32_t row) const {
            const Runs& runs = rows_[static_cast<std::size_t>(row)];
            if (runs.generation != generation_)
                return {};
            return std::span(runs.spans).first(runs.count);
        }
        bool isWhole(const Runs& runs) const {
            return runs.count == 1 && runs.spans[0].left == 0 && runs.spans[0].right == width_;
        }
        void forget(Color color);

        Color ink_ = BLACK;
        std::uint64_t generation_ = 1;
        std::int32_t width_;
        std::vector<Runs> rows_;
        std::size_t wholeRows_ = 0;
        std::optional<Disc> lastDisc_;
    };

    /// Of a disc's row at a whole distance from its centre: half its length, and where its pixels
    /// begin and end as offsets from the centre's column, where those hold at any column.
    struct HalfChord {
        double length = 0;
        std::int32_t first = 0, end = 0;
        bool isExact = false;
    };

    struct Edge {
        PointF top, span;
        std::int32_t firstRow, endRow;
        int winding;
    };
    struct Crossing {
        std::int32_t column;
        int winding;
    };

    std::uint8_t* address(std::int64_t x, std::int64_t y) const;
    bool contains(std::int64_t x, std::int64_t y) const;
    /// Within a wide line, paints only what is not known to hold its colour.
    void fillSpan(std::int32_t row, std::int32_t left, std::int32_t right, Color color);
    void writeSpan(std::int32_t row, std::int32_t left, std::int32_t right, Color color);
    /// The rows from `firstRow` up to `endRow`, each from `left` up to `right`.
    void fillBlock(std::int32_t firstRow, std::int32_t endRow, std::int32_t left,
                   std::int32_t right, Color color);
    struct Course;
    void drawThinLine(Point from, Point to, Color color);
    template <bool STEEP, bool INSIDE>
    void walkThinLine(Course major, Course minor, Color color);
    void drawWideLine(Point from, Point to, Color color, double radius);
    bool discHoldsBitmap(Point centre, double radius) const;
    /// The pixels that a shape within these bounds may fill.
    Rect pixelsAround(PointF low, PointF high) const;
    bool isInked(const Rect& pixels);
    void fillDisc(const InkMemory::Disc& disc, Color color);
    std::span<const HalfChord> halfChordsOf(double radius);
    /// The pixels of a row of the disc where its half chord has no exact offsets.
    Span roundChord(const InkMemory::Disc& disc, std::int32_t row,
                    std::span<const HalfChord> halfChords) const;
    void fillOutline(FillMode mode, Color color);
    void addEdge(PointF from, PointF to);
    static bool isUpright(const Edge& edge);
    void fillUprightPair(const Edge& one, const Edge& other, std::int32_t firstRow,
                         std::int32_t endRow, Color color);
    std::int32_t crossingColumn(const Edge& edge, std::int32_t row) const;
    void sortByFirstRow();
    void fillRows(std::int32_t firstRow, std::int32_t endRow, FillMode mode, Color color);
    void fillRow(std::int32_t row, FillMode mode, Color color);

    Size size_;
    std::ptrdiff_t stride_;
    std::uint8_t* bits_;

    InkMemory inked_;
    bool inWideLine_ = false;  ///< while its spans go through `inked_`
    std::uint64_t penWork_ = 0;
    std::vector<HalfChord> halfChords_;  ///< of the discs of this radius
    double halfChordRadius_ = 0;

    // Kept from one shape to the next, for the sake of their capacity.
    std::vector<Edge> edges_, activeEdges_;
    std::vector<Crossing> crossings_;
};

}  // namespace vexal::platform
