// What each render call builds on its stack: the output's size, its copy of the settings, the
// picture, and the ways to hand that picture over.
#pragma once

#include "interface/callbacks.h"
#include "interface/settings.h"

namespace vexal {

class KvtFile;

class CRenderTarget {
public:
    static constexpr std::int32_t MAX_PICTURE_SIDE = 32000;
    static constexpr int DEFAULT_TIFF_COMPRESSION = -1;

    CRenderTarget(std::int32_t width, std::int32_t height) : size_{width, height} {}
    ~CRenderTarget();

    void SetColorMode(bool on) { colorMode_ = on; }
    void SetBackColor(platform::Color color) { backColor_ = color; }
    void SetZoomFactor(double factor) { zoomFactor_ = factor; }

    /// On: the drawing goes to the file of `SetKvtFile`, and there is no picture.
    void SetKvtMode(bool on);
    void SetKvtFile(KvtFile* file);

    /// Whether `LoadAndRender` would try the path: the size and the settings make a picture, and
    /// the name is that of a drawing, or in pixels of an enhanced metafile.
    bool CanRender(std::string_view path) const;

    /// A drawing or an enhanced metafile, as the last three letters of the path say.
    bool LoadAndRender(std::string_view path);

    // Each is false unless something has been rendered.
    bool PaintWindow(void* window) const;
    bool BlitTo(void* context) const;
    bool WriteBmp(std::string_view path) const;
    bool WriteGif(std::string_view path) const;
    bool WritePng(std::string_view path) const;
    bool WriteTiff(std::string_view path, int compression) const;
    bool WriteJpeg(std::string_view path) const;
    bool WriteTga(std::string_view path) const;

    /// Straight into the metafile. A drawing that cannot be drawn leaves an empty picture there.
    bool RenderEmf(std::string_view drawingPath, std::string_view outputPath) const;

private:
    bool RenderDrawing(platform::DeviceContext& context, std::string_view path) const;
    bool PlayEnhMetafile(std::string_view path);
    /// The picture, with as much memory free for its writer as can be; empty when there is none.
    platform::DibView PictureToWrite() const;

    RenderReferences references_;
    platform::Size size_;
    double zoomFactor_ = DEFAULT_ZOOM_FACTOR;
    bool colorMode_ = true;
    bool kvtMode_ = false;
    platform::Color backColor_ = platform::BLACK;
    std::optional<platform::Bitmap> picture_;
};

}  // namespace vexal
