// Bitmaps, pens, brushes and memory contexts without a window system behind them.
#include "platform/portable/canvas.h"
#include "platform/portable/drawing_tools.h"

#include <cstdlib>
#include <limits>
#include <sys/mman.h>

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

    std::uint64_t takePenWork() override { return canvas_.takePenWork(); }

private:
    bool isBlack_;  ///< Asked of the bitmap before the canvas takes its bits.
    Canvas canvas_;
};

/// Fresh pages, which are black already. Where the system has pages of 2 MiB, a picture that large
/// gets them: taking in small ones one at a time, as drawing first touches them, costs more than
/// most drawing does.
std::shared_ptr<void> allocatePixels(std::size_t byteCount) {
#if defined(MADV_HUGEPAGE)
    constexpr std::size_t LARGE_PAGE = std::size_t{2} << 20;
    if (byteCount >= LARGE_PAGE && byteCount <= std::numeric_limits<std::size_t>::max() / 2) {
        const std::size_t mapped = byteCount + LARGE_PAGE;  // room to start on a large page
        void* const start =
            ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start != MAP_FAILED) {
            const auto address = reinterpret_cast<std::uintptr_t>(start);
            void* const aligned = static_cast<std::uint8_t*>(start) +
                                  (LARGE_PAGE - address % LARGE_PAGE) % LARGE_PAGE;
            // Only a hint, whatever it answers. The end stays in small pages, of which a picture
            // may touch only some.
            ::madvise(aligned, byteCount / LARGE_PAGE * LARGE_PAGE, MADV_HUGEPAGE);
            return {aligned, [start, mapped](void*) { ::munmap(start, mapped); }};
        }
    }
#endif
    return {std::calloc(byteCount, 1), std::free};
}

}  // namespace

std::optional<Bitmap> Bitmap::create(Size size) {
    if (size.width < 1 || size.height < 1)
        return std::nullopt;
    const std::uint64_t byteCount = DibView{.size = size}.byteCount();
    if (byteCount > std::numeric_limits<std::ptrdiff_t>::max())
        return std::nullopt;
    std::shared_ptr<void> memory = allocatePixels(static_cast<std::size_t>(byteCount));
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
