// The host's own pixels in the role of a device context or a window.
#include "vexal/surface.h"

#include "platform/device_context.h"

#include <algorithm>

namespace vexal::platform {

namespace {

// The bytes that a pixel takes, and where in them each colour lies.
struct PixelLayout {
    int size, red, green, blue;
};

std::optional<PixelLayout> layoutOf(int format) {
    switch (format) {
    case VEXAL_BGR24:
        return PixelLayout{.size = 3, .red = 2, .green = 1, .blue = 0};
    case VEXAL_RGB24:
        return PixelLayout{.size = 3, .red = 0, .green = 1, .blue = 2};
    case VEXAL_BGRA32:
        return PixelLayout{.size = 4, .red = 2, .green = 1, .blue = 0};
    case VEXAL_RGBA32:
        return PixelLayout{.size = 4, .red = 0, .green = 1, .blue = 2};
    default:
        return std::nullopt;
    }
}

// The stride may be negative, for rows that follow each other backwards in memory, but it must
// span a whole row either way. At a width of 100 in a 24-bit format, 300 and -300 will do and 299
// will not. The row is measured in 64 bits, so a large width cannot overflow. An unknown format
// has no layout and is refused.
bool isUsable(const vexal_surface* surface) {
    if (!surface || !surface->pixels || surface->width < 1 || surface->height < 1)
        return false;
    const auto layout = layoutOf(surface->format);
    const std::int64_t rowBytes = layout ? std::int64_t{surface->width} * layout->size : 0;
    return layout && (surface->stride >= rowBytes || surface->stride <= -rowBytes);
}

}  // namespace

bool blitToHostContext(const Bitmap& picture, void* context) {
    const auto* surface = static_cast<const vexal_surface*>(context);
    if (!isUsable(surface))
        return false;
    constexpr std::uint8_t OPAQUE = 255;
    // There is a layout to take, because isUsable() has refused the formats without one.
    const PixelLayout layout = *layoutOf(surface->format);
    const DibView source = picture.view();
    // Only the part that both have in common is copied; the rest of a larger surface keeps its
    // pixels.
    const std::int32_t width = std::min(source.size.width, surface->width);
    for (std::int32_t y = 0; y < std::min(source.size.height, surface->height); ++y) {
        std::uint8_t* pixel = static_cast<std::uint8_t*>(surface->pixels) + y * surface->stride;
        for (std::int32_t x = 0; x < width; ++x, pixel += layout.size) {
            const Color color = source.pixel(x, y);
            pixel[layout.red] = redOf(color);
            pixel[layout.green] = greenOf(color);
            pixel[layout.blue] = blueOf(color);
            // Both 32-bit layouts have their alpha in the last byte, which would otherwise keep
            // what the host left there.
            if (layout.size == 4)
                pixel[3] = OPAQUE;
        }
    }
    return true;
}

bool paintHostWindow(const Bitmap& picture, void* window) {
    return blitToHostContext(picture, window);
}

}  // namespace vexal::platform

// The handle is the surface's own address, so the surface must outlive it. Drawing checks it
// again, as the host may have changed its fields since.
vexal_dc vexal_surface_dc(vexal_surface* surface) {
    return vexal::platform::isUsable(surface) ? surface : nullptr;
}

vexal_window vexal_surface_window(vexal_surface* surface) {
    return vexal_surface_dc(surface);
}
