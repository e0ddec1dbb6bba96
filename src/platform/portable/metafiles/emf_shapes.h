// Plays the records that draw lines and areas, at once or by way of a path.
#pragma once

#include "platform/portable/canvas.h"
#include "platform/portable/metafiles/emf_state.h"

namespace vexal::platform::emf {

class ShapePlayer {
public:
    ShapePlayer(Canvas& canvas, State& state) : canvas_(canvas), state_(state) {}

    /// False for a record of another kind.
    bool play(RecordType type, Record& record);

private:
    enum class Kind { Line, Area };

    /// In pixels: a path is not moved by a later change of the mapping.
    struct Figure {
        std::vector<Point> points;
        bool closed = false;
    };

    bool playPoints(RecordType type, Record& record);
    bool playBoxed(RecordType type, Record& record);
    bool playPath(RecordType type);
    void playSeveral(Record& record, Precision precision, Kind kind);
    void playPolyDraw(Record& record, Precision precision);
    void playAngleArc(Record& record);
    Polyline readArc(Record& record, const Box& box) const;

    double scale() const { return state_.mapping.toPicture().scale(); }
    Figure toFigure(const Polyline& points, Kind kind) const;
    void draw(const Polyline& points, Kind kind) { draw({toFigure(points, kind)}, kind); }
    void draw(const std::vector<Figure>& figures, Kind kind);
    void moveTo(PointF point);
    void lineThrough(Polyline points);
    void curveThrough(Polyline points);
    void closeFigure();
    void fill(const std::vector<Figure>& figures);
    void stroke(const std::vector<Figure>& figures);

    Canvas& canvas_;
    State& state_;
    std::vector<Figure> path_;
    bool inPath_ = false;
    /// Whether a line from the current position continues the path's last figure.
    bool figureOpen_ = false;
};

}  // namespace vexal::platform::emf
