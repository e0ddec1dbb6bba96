// The rasteriser. It lights the pixels that Windows would, so that both builds make one picture.
//
// A pixel's centre has whole coordinates. Everything is clipped before it is walked: the cost of a
// shape is bounded by the bitmap, however far outside its coordinates lie.
#pragma once

#include "platform/bitmap.h"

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

private:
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
    void fillSpan(std::int32_t row, std::int32_t left, std::int32_t right, Color color);
    /// The rows from `firstRow` up to `endRow`, each from `left` up to `right`.
    void fillBlock(std::int32_t firstRow, std::int32_t endRow, std::int32_t left,
                   std::int32_t right, Color color);
    struct Course;
    void drawThinLine(Point from, Point to, Color color);
    template <bool STEEP, bool INSIDE>
    void walkThinLine(Course major, Course minor, Color color);
    void drawWideLine(PointF from, PointF to, Color color, double radius);
    void fillDisc(PointF centre, double radius, Color color);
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

    // Kept from one shape to the next, for the sake of their capacity.
    std::vector<Edge> edges_, activeEdges_;
    std::vector<Crossing> crossings_;
};

}  // namespace vexal::platform
