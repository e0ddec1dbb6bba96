// A host of the engine that keeps what it is sent, turned back into world coordinates.
#pragma once

#include "engine/entity_context.h"
#include "engine/views.h"
#include "support/geometry.h"

namespace vexal::test {

struct Stroke {
    Point2d start, end;
    Color color = COLOR_WHITE;

    double length() const { return pointDistance(start, end); }
};

struct Fill {
    Contour points;
    Color color = COLOR_WHITE;

    // Adds up signed triangles that fan out from the first point, so concave contours come out
    // right and the direction doesn't matter. A square of side 2 gives 4 + 4 = 8, halved to 4.
    // Fewer than three points give 0.
    double area() const {
        double twice = 0;
        for (std::size_t i = 2; i < points.size(); ++i)
            twice += cross(points[i - 1] - points[0], points[i] - points[0]);
        return std::abs(twice) / 2;
    }
};

struct CanvasOptions {
    Box2d window{{-100, -100}, {100, 100}};
    double deviceScale = 1000;  ///< So what is kept is exact to a thousandth.
    bool displayList = false;
};

/// Looks straight down at a window of the world, or of the sheet. To draw whole drawings or
/// anything that needs the layer slots, start the drawing module first.
class Canvas {
public:
    // The engine gets `this` as user data, so a canvas has to stay where it is; its destructor and
    // `unique_ptr` rule out moves and copies. `show` comes last because it needs the begun
    // drawing, and fills `window_` and `world_`.
    explicit Canvas(std::unique_ptr<DrawingRecord> drawing = createDrawing(),
                    const CanvasOptions& options = {})
        : drawing_(std::move(drawing)),
          device_{0, 0, saturate<int>(options.window.width() * options.deviceScale),
                  saturate<int>(options.window.height() * options.deviceScale)} {
        installCallbacks();
        setDisplayListEnabled(options.displayList);
        setUserData(*drawing_, this);
        ViewRecord ownView;
        DeviceRect engineRect;
        beginDrawing(*drawing_, ownView, device_, engineRect);
        show(options.window);
    }

    // The drawing state is shared and outlives the canvas, so it is reset for the next one. Two
    // canvases alive at once would therefore disturb each other.
    ~Canvas() { drawingState() = {}; }

    /// Returns what `applyView` does.
    bool show(const Box2d& window) {
        window_ = window;
        ViewRecord view{asDirection(Z_AXIS), asPosition(withZ(window.centre(), 0)),
                        asDirection(Y_AXIS), window.width(), window.height()};
        DeviceRect engineRect;
        const bool changed = applyView(*drawing_, view, device_, engineRect);
        // Three device units, in world units: 0.003 at a scale of 1000. It depends on the scale of
        // the viewport, so it follows `applyView`.
        context().pixelTolerance = 3 / context().viewports.front().deviceScale;
        // Made from the context, so it has to be renewed after the view changes. `line()` hands
        // out a pointer to it.
        world_.emplace(context(), matrixIdentity());
        return changed;
    }

    DrawingRecord& drawing() { return *drawing_; }
    DrawContext& context() { return *drawing_->drawContext; }

    /// For calling the engine or a drawer directly, in world coordinates.
    LineContext line() { return {.context = &context(), .matrices = &*world_}; }
    EntityContext entity() { return {.header = header, .line = line()}; }

    // The pen and the colour stay as the engine last set them, so a line drawn next starts where
    // the pen was.
    void clear() {
        strokes.clear();
        fills.clear();
    }

    double strokedLength() const {
        double sum = 0;
        for (const Stroke& stroke : strokes)
            sum += stroke.length();
        return sum;
    }

    /// Overlaps count twice.
    double filledArea() const {
        double sum = 0;
        for (const Fill& fill : fills)
            sum += fill.area();
        return sum;
    }

    bool isFilled(Point2d point) const {
        return std::ranges::any_of(
            fills, [&](const Fill& fill) { return pointInContour(point, fill.points, 1e-9); });
    }

    bool isStroked(Point2d point, double tolerance = 0.01) const {
        return std::ranges::any_of(strokes, [&](const Stroke& stroke) {
            // A contour of two points encloses nothing, so it is the tolerance alone that lets a
            // point count as on the stroke.
            return pointInContour(point, std::array{stroke.start, stroke.end}, tolerance);
        });
    }

    Box2d bounds() const {
        Box2d box;
        for (const Stroke& stroke : strokes) {
            box.include(stroke.start);
            box.include(stroke.end);
        }
        for (const Fill& fill : fills)
            for (const Point2d point : fill.points)
                box.include(point);
        return box;
    }

    // Device y grows upwards like the world's, so nothing is flipped. With the default options the
    // device is 200000 wide, and x = 150000 becomes -100 + 150000 · 200 / 200000 = 50.
    Point2d toWorld(DevicePoint p) const {
        return window_.min + Point2d{p.x * window_.width() / device_.width(),
                                     p.y * window_.height() / device_.height()};
    }

    EntityHeader header;  ///< Of `entity()`.
    std::vector<Stroke> strokes;
    std::vector<Fill> fills;

private:
    static Canvas& of(void* user) { return *static_cast<Canvas*>(user); }

    static void installCallbacks() {
        // Maps each colour to itself, so that the colours kept are the ones the drawing asked for.
        for (std::size_t color = 0; color < drawingState().colorMap.size(); ++color)
            drawingState().colorMap[color] = static_cast<Color>(color);
        setMoveToCallback([](int x, int y, void* user) {
            of(user).pen_ = of(user).toWorld({x, y});
        });
        setLineToCallback([](int x, int y, void* user) {
            Canvas& self = of(user);
            const Point2d to = self.toWorld({x, y});
            // `exchange` yields the old pen as the start and moves the pen to the end, so a run of
            // calls gives a connected chain.
            self.strokes.push_back({std::exchange(self.pen_, to), to, self.color_});
        });
        setPolygonCallback([](IndexRange range, const DevicePoint* points, void* user) {
            Canvas& self = of(user);
            Fill& fill = self.fills.emplace_back(Fill{.color = self.color_});
            for (const DevicePoint point : range.of(points))
                fill.points.push_back(self.toWorld(point));
            // The pen ends at the polygon's first point, which needs a range that isn't empty.
            self.pen_ = fill.points.front();
        });
        setColorCallback([](Color color, void* user) { return of(user).color_ = color; });
    }

    std::unique_ptr<DrawingRecord> drawing_;
    DeviceRect device_;
    Box2d window_;
    std::optional<ViewportMatrices> world_;
    Point2d pen_;
    Color color_ = COLOR_WHITE;
};

/// A point of a canvas, which is only as exact as its device.
inline auto IsNear(double x, double y, double tolerance = 0.002) {
    // The default tolerance is two device steps at the default scale of 1000.
    return IsWithin(tolerance, Point2d{x, y});
}

}  // namespace vexal::test
