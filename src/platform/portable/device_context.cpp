// Bitmaps, pens, brushes and memory contexts without a window system behind them.
#include "platform/portable/canvas.h"
#include "platform/portable/drawing_tools.h"

#include <cstdlib>
#include <limits>

namespace vexal::platform {

namespace {

class NullContext final : public WithDrawingTools<DeviceContext> {
public:
    void lineTo(Point) override {}
    void setPixel(Point, Color) override {}
    void polygon(std::span<const Point>) override {}
    void fillRect(const Rect&, Color) override {}
};

class BitmapContext final : public WithDrawingTools<DeviceContext> {
public:
    explicit BitmapContext(Bitmap& bitmap) : isBlack_(bitmap.isUntouched()), canvas_(bitmap) {}

    void lineTo(Point point) override {
        isBlack_ = false;
        canvas_.drawLine(tools().position, point, tools().pen.color, tools().pen.width);
        moveTo(point);
    }

    void setPixel(Point point, Color color) override {
        isBlack_ = false;
        canvas_.setPixel(point, color);
    }

    void polygon(std::span<const Point> vertices) override {
        isBlack_ = false;
        canvas_.addContour(vertices);
        canvas_.fillShape(tools().fillMode, tools().brush);
        canvas_.drawPolyline(vertices, true, tools().pen.color, tools().pen.width);
    }

    /// A black background on a fresh bitmap would change no pixel, and only cost a write to every
    /// page of it.
    void fillRect(const Rect& rect, Color color) override {
        if (isBlack_ && color == BLACK)
            return;
        isBlack_ = false;
        canvas_.fillRect(rect, color);
    }

private:
    bool isBlack_;  ///< Asked of the bitmap before the canvas takes its bits.
    Canvas canvas_;
};

}  // namespace

std::optional<Bitmap> Bitmap::create(Size size) {
    if (size.width < 1 || size.height < 1)
        return std::nullopt;
    const std::uint64_t byteCount = DibView{.size = size}.byteCount();
    if (byteCount > std::numeric_limits<std::ptrdiff_t>::max())
        return std::nullopt;
    // Fresh pages are black already, which calloc knows and a vector does not.
    std::shared_ptr<void> memory(std::calloc(static_cast<std::size_t>(byteCount), 1), std::free);
    auto* const bits = static_cast<std::uint8_t*>(memory.get());
    if (!bits)
        return std::nullopt;
    Bitmap bitmap(size, bits, std::move(memory));
    bitmap.untouched_ = true;
    return bitmap;
}

Pen::Pen(Color color, std::int32_t width) : color_(color), width_(width) {}

Brush::Brush(Color color) : color_(color) {}

std::unique_ptr<DeviceContext> createMemoryContext() {
    return std::make_unique<NullContext>();
}

std::unique_ptr<DeviceContext> createMemoryContext(Bitmap& bitmap) {
    return std::make_unique<BitmapContext>(bitmap);
}

}  // namespace vexal::platform
