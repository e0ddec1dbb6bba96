// Bitmaps, pens, brushes, memory contexts and the host's windows, all of them GDI's own.
#include "platform/windows/gdi_context.h"

#include <limits>

namespace vexal::platform {

namespace {

// Copies of the result share one GDI object, which is deleted with the last of them.
std::shared_ptr<void> share(HGDIOBJ object) {
    return Owned<HGDIOBJ, ::DeleteObject>(object);
}

class MemoryContext final : public GdiContext<DeviceContext, MemoryDc> {
public:
    // Passes a failure on: without a device context there is no MemoryContext either.
    static std::unique_ptr<DeviceContext> around(MemoryDc dc) {
        return dc ? std::make_unique<MemoryContext>(std::move(dc)) : nullptr;
    }

    using GdiContext::GdiContext;

    // GDI draws in batches, and the bitmap's pixels are about to be read behind its back.
    ~MemoryContext() override { ::GdiFlush(); }
};

}  // namespace

std::optional<Bitmap> Bitmap::create(Size size) {
    // GDI counts a bitmap's bytes in 32 bits.
    if (size.width < 1 || size.height < 1 ||
        DibView{.size = size}.byteCount() > std::numeric_limits<DWORD>::max())
        return std::nullopt;
    // A positive height means that the rows are stored from the bottom up.
    const BITMAPINFO layout{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                          .biWidth = size.width,
                                          .biHeight = size.height,
                                          .biPlanes = 1,
                                          .biBitCount = 24,
                                          .biCompression = BI_RGB}};
    void* bits = nullptr;
    // The pixels belong to the section and go with it, so the Bitmap takes the pointer and the
    // section together.
    auto section = share(::CreateDIBSection(nullptr, &layout, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section)
        return std::nullopt;
    return Bitmap(size, static_cast<std::uint8_t*>(bits), std::move(section));
}

Pen::Pen(Color color, std::int32_t width)
    : color_(color), width_(width), handle_(share(::CreatePen(PS_SOLID, width, color))) {}

Brush::Brush(Color color) : color_(color), handle_(share(::CreateSolidBrush(color))) {}

// GDI lets a bitmap be selected into one context at a time. While another one holds the picture,
// selecting it fails and the result is null.
MemoryDc createMemoryDc(const Bitmap& picture) {
    MemoryDc dc(::CreateCompatibleDC(nullptr));
    return dc && ::SelectObject(dc.get(), picture.handle()) ? std::move(dc) : nullptr;
}

std::unique_ptr<DeviceContext> createMemoryContext() {
    // No bitmap is selected here, so the context has just the single monochrome pixel that GDI
    // gives a new one.
    return MemoryContext::around(MemoryDc(::CreateCompatibleDC(nullptr)));
}

std::unique_ptr<DeviceContext> createMemoryContext(Bitmap& bitmap) {
    return MemoryContext::around(createMemoryDc(bitmap));
}

// Selects the picture into a context of its own for the copy, so no MemoryContext may still be
// drawing on it. The copy is made at full size from the top left corner.
bool blitToHostContext(const Bitmap& picture, void* context) {
    const MemoryDc source = createMemoryDc(picture);
    const auto [width, height] = picture.size();
    return source &&
           ::BitBlt(static_cast<HDC>(context), 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
}

bool paintHostWindow(const Bitmap& picture, void* window) {
    PAINTSTRUCT painting;
    // Meant for the handling of WM_PAINT. BeginPaint clips the drawing to the part of the window
    // that needs it and marks that part as painted.
    const HDC dc = ::BeginPaint(static_cast<HWND>(window), &painting);
    if (!dc)
        return false;
    // The result is kept until after EndPaint, which has to follow a successful BeginPaint even
    // when the copy fails.
    const bool painted = blitToHostContext(picture, dc);
    ::EndPaint(static_cast<HWND>(window), &painting);
    return painted;
}

}  // namespace vexal::platform
