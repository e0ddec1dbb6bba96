/*
 * Turns drawing records into figures of pixels, which are painted at once or gathered in a path
 * until a record fills or strokes it. Curves and arcs are flattened in logical units, then
 * toFigure() maps the points to the picture. draw() is where the ways part: it adds to the path
 * between its begin and end records, and otherwise fills and strokes. Records that go on from the
 * current position pass through lineThrough(), which moves that position and extends the path's
 * open figure. Pen, brush, mapping and position come from the shared State, while the path is kept
 * here.
 */
#include "platform/portable/metafiles/emf_shapes.h"

#include <numbers>

namespace vexal::platform::emf {

namespace {

// Relies on the order of RecordType: the types with 16-bit points must stay together between these
// two.
Precision precisionOf(RecordType type) {
    const bool isShort = type >= RecordType::PolyBezier16 && type <= RecordType::PolyDraw16;
    return isShort ? Precision::Short : Precision::Long;
}

// The count is checked against the bytes left before room is made for the points. Three short
// points take 12 bytes, three long ones 24.
Polyline readPoints(Record& record, Precision precision) {
    record.skip(Record::BOUNDS_SIZE);
    return record.points(record.dword(), precision);
}

}  // namespace

bool ShapePlayer::play(RecordType type, Record& record) {
    switch (type) {
    case RecordType::MoveTo:
        moveTo(record.point());
        return true;
    case RecordType::LineTo:
        lineThrough({record.point()});
        return true;
    case RecordType::AngleArc:
        playAngleArc(record);
        return true;
    case RecordType::SetPixel: {
        // Goes straight to the canvas, even while a path is being built. The position has to be
        // read before the colour, as it lies first in the record.
        const Point pixel = roundToPixel(state_.mapping.toPicture()(record.point()));
        canvas_.setPixel(pixel, record.color());
        return true;
    }
    default:
        return playPoints(type, record) || playBoxed(type, record) || playPath(type);
    }
}

bool ShapePlayer::playPoints(RecordType type, Record& record) {
    const Precision precision = precisionOf(type);
    switch (type) {
    case RecordType::Polyline:
    case RecordType::Polyline16:
        draw(readPoints(record, precision), Kind::Line);
        return true;
    case RecordType::Polygon:
    case RecordType::Polygon16:
        draw(readPoints(record, precision), Kind::Area);
        return true;
    case RecordType::PolyBezier:
    case RecordType::PolyBezier16:
        draw(flattenBeziers(readPoints(record, precision), scale()), Kind::Line);
        return true;
    case RecordType::PolylineTo:
    case RecordType::PolylineTo16:
        lineThrough(readPoints(record, precision));
        return true;
    case RecordType::PolyBezierTo:
    case RecordType::PolyBezierTo16:
        curveThrough(readPoints(record, precision));
        return true;
    case RecordType::PolyPolyline:
    case RecordType::PolyPolyline16:
        playSeveral(record, precision, Kind::Line);
        return true;
    case RecordType::PolyPolygon:
    case RecordType::PolyPolygon16:
        playSeveral(record, precision, Kind::Area);
        return true;
    case RecordType::PolyDraw:
    case RecordType::PolyDraw16:
        playPolyDraw(record, precision);
        return true;
    default:
        return false;
    }
}

bool ShapePlayer::playBoxed(RecordType type, Record& record) {
    switch (type) {
    case RecordType::Rectangle:
        draw(record.box().corners(), Kind::Area);
        return true;
    case RecordType::RoundRect: {
        // The box gets a statement of its own because the order in which arguments are evaluated
        // is not fixed, and it lies before the size of the corners.
        const Box box = record.box();
        draw(roundedCorners(box, record.point(), scale()), Kind::Area);
        return true;
    }
    case RecordType::Ellipse:
        draw(EllipticArc::whole(record.box()).flatten(scale()), Kind::Area);
        return true;
    case RecordType::Arc:
        draw(readArc(record, record.box()), Kind::Line);
        return true;
    case RecordType::ArcTo:
        lineThrough(readArc(record, record.box()));
        return true;
    case RecordType::Chord:
        draw(readArc(record, record.box()), Kind::Area);
        return true;
    case RecordType::Pie: {
        const Box box = record.box();
        Polyline outline = readArc(record, box);
        // With the centre as last point, closing the area draws both radii.
        outline.push_back(box.centre());
        draw(outline, Kind::Area);
        return true;
    }
    default:
        return false;
    }
}

// The cases that break off share the ending below, which drops the path. Ending a path or closing
// a figure returns early, because the path is still needed.
bool ShapePlayer::playPath(RecordType type) {
    switch (type) {
    case RecordType::EndPath:
        // The finished path stays in path_ for a later fill or stroke, while new shapes are drawn
        // at once again.
        inPath_ = false;
        return true;
    case RecordType::CloseFigure:
        closeFigure();
        return true;
    case RecordType::FillPath:
        fill(path_);
        break;
    case RecordType::StrokeAndFillPath:
        // Closed before stroking, so that open figures get their last side too. Stroking alone
        // leaves them open.
        for (Figure& figure : path_)
            figure.closed = true;
        fill(path_);
        stroke(path_);
        break;
    case RecordType::StrokePath:
        stroke(path_);
        break;
    case RecordType::BeginPath:
    case RecordType::AbortPath:
    case RecordType::SelectClipPath:
        break;
    default:
        return false;
    }
    // Filling and stroking use the path up, and beginning one discards whatever was left. Just the
    // begin record leaves inPath_ true.
    path_.clear();
    figureOpen_ = false;
    inPath_ = type == RecordType::BeginPath;
    return true;
}

void ShapePlayer::playSeveral(Record& record, Precision precision, Kind kind) {
    record.skip(Record::BOUNDS_SIZE);
    const std::uint32_t figureCount = record.dword();
    record.skip(4);  // the sum of the counts
    // All counts come before the first point. Counts of 3 and 4 make the first three points one
    // figure and the next four another.
    Record counts(record.bytes(std::uint64_t{figureCount} * 4));
    std::vector<Figure> figures;
    for (std::uint32_t i = 0; i < figureCount; ++i)
        figures.push_back(toFigure(record.points(counts.dword(), precision), kind));
    // Drawn in one go, so that the fill mode applies to the figures together and one can be a hole
    // in another.
    draw(figures, kind);
}

void ShapePlayer::playPolyDraw(Record& record, Precision precision) {
    constexpr std::uint8_t CLOSE = 1, CURVE = 4, MOVE = 6;
    const Polyline points = readPoints(record, precision);
    const auto steps = record.bytes(points.size());
    // A figure may be closed before any move, and then goes back to the position from before the
    // record.
    PointF figureStart = state_.position;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The close flag can accompany any step: 5 is a curve that also closes its figure.
        const int step = steps[i] & ~CLOSE;
        if (step == MOVE) {
            figureStart = points[i];
            moveTo(figureStart);
        } else if (step == CURVE) {
            // A curve uses three points. With 7 points one may start at index 4 but not at 5,
            // where the last would be missing.
            require(i + 2 < points.size());
            curveThrough({points[i], points[i + 1], points[i + 2]});
            // Now i is at the curve's end point, whose step is the one asked for the close flag
            // below.
            i += 2;
        } else {
            lineThrough({points[i]});
        }
        if (steps[i] & CLOSE) {
            lineThrough({figureStart});
            closeFigure();
        }
    }
}

void ShapePlayer::playAngleArc(Record& record) {
    constexpr double RADIANS_A_DEGREE = std::numbers::pi / 180;
    const PointF centre = record.point();
    const double radius = record.dword();
    const double start = record.real();
    const double sweep = record.real();
    // One whole turn draws as much as any number of them.
    const double fullTurn = std::abs(sweep) >= 360 ? std::copysign(360, sweep) : 0;
    // The remainder keeps the sign of the sweep: 810 becomes 360 + 90 and -800 becomes -360 - 80.
    // The arc thus still ends at the right point, where the next line starts.
    const double drawn = fullTurn + std::fmod(sweep, 360);
    // Joins the current position to the start of the arc. The angles are negated because they
    // count counter-clockwise while y grows downwards.
    lineThrough(
        EllipticArc{centre, {radius, radius}, -start * RADIANS_A_DEGREE, -drawn * RADIANS_A_DEGREE}
            .flatten(scale()));
}

Polyline ShapePlayer::readArc(Record& record, const Box& box) const {
    const PointF from = record.point(), to = record.point();
    return EllipticArc::between(box, from, to, state_.clockwiseArcs).flatten(scale());
}

ShapePlayer::Figure ShapePlayer::toFigure(const Polyline& points, Kind kind) const {
    const Affine toPicture = state_.mapping.toPicture();
    Figure figure{.closed = kind == Kind::Area};
    for (const PointF point : points)
        figure.points.push_back(roundToPixel(toPicture(point)));
    return figure;
}

void ShapePlayer::draw(const std::vector<Figure>& figures, Kind kind) {
    if (inPath_) {
        path_.insert(path_.end(), figures.begin(), figures.end());
        // Whole shapes end the open figure. lineThrough() sets the flag again after its call, so
        // the order there matters.
        figureOpen_ = false;
        return;
    }
    if (kind == Kind::Area)
        fill(figures);
    // Stroked after filling, or the area would cover the inner half of its outline.
    stroke(figures);
}

void ShapePlayer::moveTo(PointF point) {
    state_.position = point;
    figureOpen_ = false;
}

void ShapePlayer::lineThrough(Polyline points) {
    // Putting the position in front also means that the list has a last point even if the record
    // brought none.
    points.insert(points.begin(), state_.position);
    state_.position = points.back();
    if (inPath_ && figureOpen_) {
        const std::vector<Point> more = toFigure(points, Kind::Line).points;
        // The first point is left out, since the figure already ends there. The path has a last
        // figure here: figureOpen_ is set just after one was added and is cleared together with
        // the path.
        path_.back().points.insert(path_.back().points.end(), more.begin() + 1, more.end());
    } else {
        draw(points, Kind::Line);
        figureOpen_ = inPath_;
    }
}

void ShapePlayer::curveThrough(Polyline points) {
    // A Bezier curve needs its starting point, which the record leaves to the current position.
    points.insert(points.begin(), state_.position);
    lineThrough(flattenBeziers(points, scale()));
}

void ShapePlayer::closeFigure() {
    if (inPath_ && !path_.empty())
        path_.back().closed = true;
    figureOpen_ = false;
}

void ShapePlayer::fill(const std::vector<Figure>& figures) {
    // Left before any contour is added, so that none waits on the canvas for the next fill.
    if (!state_.brush.color)
        return;
    for (const Figure& figure : figures)
        canvas_.addContour(figure.points);
    canvas_.fillShape(state_.fillMode, *state_.brush.color);
}

void ShapePlayer::stroke(const std::vector<Figure>& figures) {
    if (!state_.pen.color)
        return;
    // The width is in logical units: 2 at a scale of 1.5 gives 3 pixels.
    const std::int32_t width = roundToPixel(state_.pen.width * scale());
    for (const Figure& figure : figures)
        canvas_.drawPolyline(figure.points, figure.closed, *state_.pen.color, width);
}

}  // namespace vexal::platform::emf
