/*
 * Renders a drawing or an enhanced metafile into a bitmap that the target keeps, and passes that
 * bitmap on to a window, a device context or an image writer. LoadAndRender has to come first,
 * since the output methods only read the picture. Plotter mode makes no bitmap: the drawing runs
 * against a bare memory context while the selected callbacks write the file. RenderEmf goes its
 * own way, drawing straight into a metafile without touching the picture.
 */
#include "interface/render_target.h"

#include "filelayer/database/drawing_files.h"
#include "interface/drawing_view.h"
#include "interface/writers/bmp_writer.h"
#include "interface/writers/gif_builder.h"
#include "interface/writers/image_exporter.h"
#include "interface/writers/kvt_file.h"
#include "platform/metafiles.h"
#include "platform/process.h"

namespace vexal {

namespace {

/// A letter, a dot and an extension.
constexpr std::size_t SHORTEST_PATH = 5;

/// Windows metafiles are among the unsupported: they can be written, but not played.
enum class InputKind { Unsupported, Drawing, EnhMetafile };

// Only the last three characters decide, in upper or lower case. "a.dwg" has exactly the five
// characters that are needed.
InputKind inputKindOf(std::string_view path) {
    if (path.size() < SHORTEST_PATH)
        return InputKind::Unsupported;
    const std::string extension = upperCaseAscii(path.substr(path.size() - 3));
    if (extension == "DXF" || extension == "DWG")
        return InputKind::Drawing;
    return extension == "EMF" ? InputKind::EnhMetafile : InputKind::Unsupported;
}

}  // namespace

// The picture is released by hand because members are destroyed only after this body, too late for
// the heaps to be compacted without it. The plotter callbacks and file are set outside this object
// and would outlive it, so they are put back.
CRenderTarget::~CRenderTarget() {
    picture_.reset();
    if (kvtMode_)
        SetKvtMode(false);
    platform::compactHeaps();
}

// Turning the mode on leaves the output file alone, so SetKvtFile may be called before or after
// it. Turning it off detaches the file.
void CRenderTarget::SetKvtMode(bool on) {
    kvtMode_ = on;
    selectCallbackSet(on ? CallbackSet::PlotterText : CallbackSet::DeviceContext);
    if (!on)
        setKvtOutputFile(nullptr);
}

void CRenderTarget::SetKvtFile(KvtFile* file) {
    setKvtOutputFile(file);
}

// Sides from 1 to 32000 pass. A negative zoom factor passes too; zero, infinity and NaN do not.
bool CRenderTarget::CanRender(std::string_view path) const {
    const InputKind kind = inputKindOf(path);
    const auto isSide = [](std::int32_t side) { return side >= 1 && side <= MAX_PICTURE_SIDE; };
    return (kind == InputKind::Drawing || (kind == InputKind::EnhMetafile && !kvtMode_)) &&
           references_ && isSide(size_.width) && isSide(size_.height) &&
           std::isfinite(zoomFactor_) && zoomFactor_ != 0;
}

bool CRenderTarget::LoadAndRender(std::string_view path) {
    if (!CanRender(path))
        return false;
    platform::compactHeaps();
    if (kvtMode_) {
        const auto nowhere = platform::createMemoryContext();
        return nowhere && RenderDrawing(*nowhere, path);
    }
    // The size is fixed at construction, so a bitmap from an earlier call still fits and is used
    // again.
    if (!picture_)
        picture_ = platform::Bitmap::create(size_);
    if (!picture_)
        return false;
    if (inputKindOf(path) == InputKind::EnhMetafile)
        return PlayEnhMetafile(path);
    const auto context = platform::createMemoryContext(*picture_);
    return context && RenderDrawing(*context, path);
}

// The settings are given to the view before it loads, and the view is fitted only once it holds
// the drawing. `drawing` is declared first so that it outlives the view.
bool CRenderTarget::RenderDrawing(platform::DeviceContext& context, std::string_view path) const {
    const auto drawing = openDrawing(path);
    CDrawingView view;
    view.SetColorMode(colorMode_);
    view.SetBackColor(backColor_);
    view.SetZoomFactor(zoomFactor_);
    if (!drawing || !view.Load(*drawing))
        return false;
    view.FitToRect({0, 0, size_.width, size_.height});
    return view.Draw(context);
}

bool CRenderTarget::PlayEnhMetafile(std::string_view path) {
    const auto metafile = platform::readFile(path);
    return metafile && platform::playEnhMetafile(*metafile, *picture_);
}

// CanRender alone would let an enhanced metafile through as the source, hence the separate test of
// the kind. Of the output path only the length is checked.
bool CRenderTarget::RenderEmf(std::string_view drawingPath, std::string_view outputPath) const {
    if (inputKindOf(drawingPath) != InputKind::Drawing || outputPath.size() < SHORTEST_PATH ||
        !CanRender(drawingPath))
        return false;
    platform::compactHeaps();
    // The metafile comes before the output file, so if it cannot be created the output is not
    // opened at all.
    const auto metafile = platform::createEnhMetafile(size_, {"Vexal DLL (V2.3)", "DXF-Drawing"});
    auto file = metafile ? platform::OutputFile::replace(outputPath) : std::nullopt;
    if (!file)
        return false;
    // The result is kept rather than returned at once, because the metafile has to be closed and
    // its bytes written even when the drawing failed.
    const bool drawn = RenderDrawing(*metafile, drawingPath);
    const auto bytes = metafile->close();
    if (!bytes || !file->write(*bytes))
        return false;
    if (drawn)
        return file->close();
    // The metafile was begun before the drawing was read, so a failure leaves it empty; but only
    // where no file stood, which it never takes the place of.
    static_cast<void>(file->closeWhereNoFileIs());
    return false;
}

bool CRenderTarget::PaintWindow(void* window) const {
    return window && picture_ && platform::paintHostWindow(*picture_, window);
}

bool CRenderTarget::BlitTo(void* context) const {
    return context && picture_ && platform::blitToHostContext(*picture_, context);
}

platform::DibView CRenderTarget::PictureToWrite() const {
    platform::compactHeaps();
    return picture_ ? picture_->view() : platform::DibView();
}

bool CRenderTarget::WriteBmp(std::string_view path) const {
    return saveBitmapFile(PictureToWrite(), path);
}

bool CRenderTarget::WriteGif(std::string_view path) const {
    CGifBuilder builder;
    return builder.CreateFromBitmap(PictureToWrite()) && builder.Save(path);
}

bool CRenderTarget::WritePng(std::string_view path) const {
    CImageExporter exporter;
    return exporter.CreateFromBitmap(PictureToWrite()) && exporter.SavePng(path);
}

// The default of -1 picks the call without a compression argument; any other value is passed on as
// it is.
bool CRenderTarget::WriteTiff(std::string_view path, int compression) const {
    CImageExporter exporter;
    return exporter.CreateFromBitmap(PictureToWrite()) &&
           (compression == DEFAULT_TIFF_COMPRESSION
                ? exporter.SaveTiff(path)
                : exporter.SaveTiffCompressed(path, compression));
}

bool CRenderTarget::WriteJpeg(std::string_view path) const {
    CImageExporter exporter;
    return exporter.CreateFromBitmap(PictureToWrite()) && exporter.SaveJpeg(path);
}

bool CRenderTarget::WriteTga(std::string_view path) const {
    CImageExporter exporter;
    return exporter.CreateFromBitmap(PictureToWrite()) && exporter.SaveTga(path);
}

}  // namespace vexal
