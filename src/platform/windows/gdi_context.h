// Drawing into one of GDI's device contexts, whether a bitmap or a metafile is behind it.
#pragma once

#include "platform/device_context.h"
#include "platform/windows/system.h"

namespace vexal::platform {

using MemoryDc = Owned<HDC, ::DeleteDC>;

/// Compatible with the screen, and with the picture selected. Null on failure.
MemoryDc createMemoryDc(const Bitmap& picture);

inline void releaseScreenDc(HDC screen) {
    ::ReleaseDC(nullptr, screen);
}

inline Owned<HDC, releaseScreenDc> screenDc() {
    return Owned<HDC, releaseScreenDc>(::GetDC(nullptr));
}

/// `Interface` is `DeviceContext` or an extension of it; `OwnedDc` knows how the context ends.
template <typename Interface, typename OwnedDc>
class GdiContext : public Interface {
public:
    explicit GdiContext(OwnedDc dc) : dc_(std::move(dc)) {}

    void selectPen(const Pen& pen) override { select(pen.handle(), pen_); }
    void selectBrush(const Brush& brush) override { select(brush.handle(), brush_); }

    void deselectObjects() override {
        ::SelectObject(dc(), ::GetStockObject(BLACK_PEN));
        ::SelectObject(dc(), ::GetStockObject(WHITE_BRUSH));
        pen_ = brush_ = nullptr;
    }

    void setFillMode(FillMode mode) override {
        ::SetPolyFillMode(dc(), mode == FillMode::Winding ? WINDING : ALTERNATE);
    }

    void moveTo(Point point) override { ::MoveToEx(dc(), point.x, point.y, nullptr); }
    void lineTo(Point point) override { ::LineTo(dc(), point.x, point.y); }
    void setPixel(Point point, Color color) override { ::SetPixel(dc(), point.x, point.y, color); }

    void polygon(std::span<const Point> vertices) override {
        static_assert(sizeof(Point) == sizeof(POINT));
        ::Polygon(dc(), reinterpret_cast<const POINT*>(vertices.data()),
                  static_cast<int>(vertices.size()));
    }

    void fillRect(const Rect& rect, Color color) override {
        const Brush brush(color);
        ::SelectObject(dc(), brush.handle().get());
        ::PatBlt(dc(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 PATCOPY);
        ::SelectObject(dc(), brush_ ? brush_.get() : ::GetStockObject(WHITE_BRUSH));
    }

protected:
    HDC dc() const { return dc_.get(); }
    HDC releaseDc() { return dc_.release(); }

private:
    /// An object that could not be made leaves the one before it in use.
    void select(const std::shared_ptr<void>& object, std::shared_ptr<void>& selected) {
        if (!object || object == selected)
            return;
        ::SelectObject(dc(), object.get());
        selected = object;
    }

    // An object must not be deleted while it is selected, so these outlive the context.
    std::shared_ptr<void> pen_, brush_;
    OwnedDc dc_;
};

}  // namespace vexal::platform
