// Where lines and polygons go: into a bitmap, into a metafile, or nowhere.
#pragma once

#include "platform/bitmap.h"

namespace vexal::platform {

/// A solid pen. Widths of 0 and 1 draw single pixels; wider pens have round ends.
class Pen {
public:
    explicit Pen(Color color = BLACK, std::int32_t width = 0);

    Color color() const { return color_; }
    std::int32_t width() const { return width_; }

    /// The system's own object, where the system has such objects.
    const std::shared_ptr<void>& handle() const { return handle_; }

private:
    Color color_;
    std::int32_t width_;
    std::shared_ptr<void> handle_;
};

/// A solid brush.
class Brush {
public:
    explicit Brush(Color color = WHITE);

    Color color() const { return color_; }
    const std::shared_ptr<void>& handle() const { return handle_; }

private:
    Color color_;
    std::shared_ptr<void> handle_;
};

/// Starts with a thin black pen at (0, 0), a white brush and the alternate fill mode.
class DeviceContext {
public:
    DeviceContext() = default;
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    virtual ~DeviceContext() = default;

    virtual void selectPen(const Pen& pen) = 0;
    virtual void selectBrush(const Brush& brush) = 0;
    /// Goes back to the pen and the brush that the context started with.
    virtual void deselectObjects() = 0;
    virtual void setFillMode(FillMode mode) = 0;

    virtual void moveTo(Point point) = 0;
    /// A thin line leaves out its last pixel.
    virtual void lineTo(Point point) = 0;
    virtual void setPixel(Point point, Color color) = 0;
    /// Filled with the brush and outlined with the pen, which stays where it was.
    virtual void polygon(std::span<const Point> vertices) = 0;
    virtual void fillRect(const Rect& rect, Color color) = 0;

    /// What wide pens have cost since the last call, in pixels filled. A line as wide as the
    /// picture can fill it all, which its length does not tell; a context that only records the
    /// width pays nothing for it.
    virtual std::uint64_t takePenWork() { return 0; }
};

/// A context without a bitmap: all that is drawn into it is lost. Null when none can be had.
std::unique_ptr<DeviceContext> createMemoryContext();

/// The bitmap must outlive the context, and its pixels are complete once the context is gone.
std::unique_ptr<DeviceContext> createMemoryContext(Bitmap& bitmap);

/// Copy a picture to the top left corner of a device context or a window that the host handed in.
bool blitToHostContext(const Bitmap& picture, void* context);
bool paintHostWindow(const Bitmap& picture, void* window);

}  // namespace vexal::platform
