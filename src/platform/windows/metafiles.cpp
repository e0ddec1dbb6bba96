// Metafiles recorded and played by GDI.
#include "platform/metafiles.h"

#include "platform/windows/gdi_context.h"

#include <string>

namespace vexal::platform {

namespace {

/// The two kinds of metafile differ only in the functions that end, read and delete them.
template <auto closeDc, auto getBits, auto deleteMetafile>
struct Format {
    using Metafile = Owned<decltype(closeDc(nullptr)), deleteMetafile>;

    // Closing is the only way to end a recording context, and it yields a metafile that must be
    // deleted in turn.
    static void discard(HDC dc) { const Metafile unwanted(closeDc(dc)); }

    // Asks for the size first, then for the bytes. A recording that could not be closed counts as
    // size 0 and gives nothing.
    static std::optional<std::vector<std::uint8_t>> finish(HDC dc) {
        const Metafile metafile(closeDc(dc));
        const UINT size = metafile ? getBits(metafile.get(), 0, nullptr) : 0;
        std::vector<std::uint8_t> bytes(size);
        if (size == 0 || getBits(metafile.get(), size, bytes.data()) != size)
            return std::nullopt;
        return bytes;
    }
};

using Emf = Format<::CloseEnhMetaFile, ::GetEnhMetaFileBits, ::DeleteEnhMetaFile>;
using Wmf = Format<::CloseMetaFile, ::GetMetaFileBitsEx, ::DeleteMetaFile>;

// A recording dropped without close is thus ended and thrown away.
template <typename Kind>
using RecordingDc = Owned<HDC, Kind::discard>;

template <typename Kind>
class Recorder final : public GdiContext<MetafileContext, RecordingDc<Kind>> {
public:
    using GdiContext<MetafileContext, RecordingDc<Kind>>::GdiContext;

    // Ownership is released first, because finish ends the context and discard must not end it
    // again.
    std::optional<std::vector<std::uint8_t>> close() override {
        return Kind::finish(this->releaseDc());
    }
};

/// In hundredths of a millimetre.
RECT frameOf(Size size, HDC screen) {
    // On a screen 508 mm and 1920 pixels wide, 96 pixels become 96 * 50800 / 1920 = 2540, or one
    // inch. MulDiv keeps the product in 64 bits and rounds.
    const auto length = [&](int pixels, int millimetresIndex, int pixelsIndex) {
        return ::MulDiv(pixels, 100 * ::GetDeviceCaps(screen, millimetresIndex),
                        ::GetDeviceCaps(screen, pixelsIndex));
    };
    return {0, 0, length(size.width, HORZSIZE, HORZRES), length(size.height, VERTSIZE, VERTRES)};
}

}  // namespace

std::unique_ptr<MetafileContext> createEnhMetafile(Size size, EnhMetafileDescription description) {
    const auto screen = screenDc();
    if (!screen)
        return nullptr;
    const RECT frame = frameOf(size, screen.get());
    // GDI expects both names terminated and one more null after them, which c_str supplies.
    const std::string names =
        std::string(description.application) + '\0' + std::string(description.picture) + '\0';
    // No file name is given, so the metafile is kept in memory. The frame is measured on the same
    // screen that serves as reference here.
    RecordingDc<Emf> dc(::CreateEnhMetaFileA(screen.get(), nullptr, &frame, names.c_str()));
    return dc ? std::make_unique<Recorder<Emf>>(std::move(dc)) : nullptr;
}

std::unique_ptr<MetafileContext> createWindowsMetafile(Size extent) {
    // The mapping calls that follow become the first records of the metafile, so whoever plays it
    // can stretch the extent to a size of their own.
    RecordingDc<Wmf> dc(::CreateMetaFileA(nullptr));
    if (!dc)
        return nullptr;
    ::SetMapMode(dc.get(), MM_ANISOTROPIC);
    ::SetWindowOrgEx(dc.get(), 0, 0, nullptr);
    ::SetWindowExtEx(dc.get(), extent.width, extent.height, nullptr);
    return std::make_unique<Recorder<Wmf>>(std::move(dc));
}

bool playEnhMetafile(std::span<const std::uint8_t> metafile, Bitmap& picture) {
    // Deletes the loaded metafile on each way out, also when there is no context to play it into.
    const Emf::Metafile loaded(
        ::SetEnhMetaFileBits(static_cast<UINT>(metafile.size()), metafile.data()));
    const MemoryDc dc = createMemoryDc(picture);
    if (!loaded || !dc)
        return false;
    // Its answer is of no use: one record that does not apply to a bitmap makes it false.
    const RECT whole{0, 0, picture.size().width, picture.size().height};
    ::PlayEnhMetaFile(dc.get(), loaded.get(), &whole);
    ::GdiFlush();
    // GDI may batch drawing calls. The flush has carried them out by now, so the picture's pixels
    // can be read.
    return true;
}

}  // namespace vexal::platform
