// The functions that a host calls. Each builds its objects on the stack, does one job, and answers
// with a byte; no exception gets past them. They take turns, so that a host may call them from any
// thread, and a setting never changes in the middle of a call.
#include "vexal/vexal.h"

#include "interface/call_turn.h"
#include "interface/render_target.h"
#include "interface/saving/save.h"
#include "interface/wmf_renderer.h"
#include "interface/writers/kvt_file.h"
#include "platform/files.h"
#include "platform/process.h"

namespace vexal {
namespace {

/// Runs a job in its turn. False for a call from within a running one, which waits for nothing.
template <typename Job>
unsigned char runJob(Job job) {
    const CallTurn turn;
    if (!turn)
        return false;
    const platform::DefaultArithmetic arithmetic;
    try {
        return job();
    } catch (const std::exception&) {
        return false;
    }
}

/// Into a window or a device context of the host's.
template <typename Job>
unsigned char runJob(const char* drawing, const void* output, Job job) {
    return runJob([&] { return drawing && output && job(); });
}

/// Into a file, which must not be the drawing under another name: a link, a second hard link, a
/// path through other folders or in another letter case. The drawing is known by what it is, as
/// the reader finds it at the start and each time the call opens it; every file that the call
/// writes is checked against that, once more as it takes the place of what stood there, so that a
/// name pointed at the drawing while the call runs reaches nothing.
template <typename Job>
unsigned char runJob(const char* drawing, const char* output, Job job) {
    return runJob([&] {
        if (!drawing || !output)
            return false;
        const platform::KeptFile kept(drawing);
        return !kept.isAt(output) && job();
    });
}

/// Between calls only. A setter called from within a call changes nothing.
template <typename Change>
void changeSettings(Change change) {
    if (const CallTurn turn; turn)
        change(renderSettings);
}

void copySettingsTo(CRenderTarget& target) {
    target.SetColorMode(renderSettings.colorMode);
    target.SetBackColor(renderSettings.backColor);
    target.SetZoomFactor(renderSettings.zoomFactor);
}

/// Renders into a picture, and hands that over with one of the target's output steps.
template <typename OutputStep, typename Output, typename... Options>
unsigned char renderPicture(const char* drawing, platform::Size size, OutputStep step,
                            Output* output, Options... options) {
    return runJob(drawing, output, [&] {
        CRenderTarget target(size.width, size.height);
        copySettingsTo(target);
        return target.LoadAndRender(drawing) && (target.*step)(output, options...);
    });
}

bool renderPlotterText(const char* drawing, const char* output, platform::Size size) {
    CRenderTarget target(size.width, size.height);
    copySettingsTo(target);
    target.SetKvtMode(true);
    // A call that could never draw leaves the file as it was.
    if (!target.CanRender(drawing))
        return false;
    auto created = platform::OutputFile::replace(output);
    if (!created)
        return false;
    try {
        KvtFile file(std::move(*created));
        target.SetKvtFile(&file);
        if (!target.LoadAndRender(drawing)) {
            file.Abandon();
            return false;
        }
        file.Close();
        return true;
    } catch (const CException&) {
        return false;  // the draft went with the file, so what stood at the path is still there
    }
}

}  // namespace
}  // namespace vexal

using namespace vexal;

void setcolormode(unsigned char mode) {
    changeSettings([&](RenderSettings& settings) { settings.colorMode = mode != 0; });
}

void setbackcolor(uint32_t color) {
    changeSettings([&](RenderSettings& settings) { settings.backColor = color; });
}

void setpenwidth(int width) {
    changeSettings([&](RenderSettings& settings) { settings.penWidth = width; });
}

void setzoomfactor(double factor) {
    changeSettings([&](RenderSettings& settings) { settings.zoomFactor = factor; });
}

void resetcolors() {
    changeSettings(
        [](RenderSettings& settings) { settings = {.zoomFactor = settings.zoomFactor}; });
}

unsigned char renderwnd(const char* drawing, vexal_window window, int width, int height) {
    return renderPicture(drawing, {width, height}, &CRenderTarget::PaintWindow, window);
}

unsigned char renderdc(const char* drawing, vexal_dc dc, int width, int height) {
    return renderPicture(drawing, {width, height}, &CRenderTarget::BlitTo, dc);
}

unsigned char renderbmp(const char* drawing, const char* output, int width, int height) {
    return renderPicture(drawing, {width, height}, &CRenderTarget::WriteBmp, output);
}

unsigned char rendergif(const char* drawing, const char* output, int width, int height) {
    return renderPicture(drawing, {width, height}, &CRenderTarget::WriteGif, output);
}

unsigned char renderpng(const char* drawing, const char* output, int width, int height) {
    return renderPicture(drawing, {width, height}, &CRenderTarget::WritePng, output);
}

unsigned char renderjpg(const char* drawing, const char* output, int width, int height) {
    return renderPicture(drawing, {width, height}, &CRenderTarget::WriteJpeg, output);
}

unsigned char rendertga(const char* drawing, const char* output, int width, int height) {
    return renderPicture(drawing, {width, height}, &CRenderTarget::WriteTga, output);
}

unsigned char rendertif(const char* drawing, const char* output, int width, int height) {
    return rendertifext(drawing, output, width, height, CRenderTarget::DEFAULT_TIFF_COMPRESSION);
}

unsigned char rendertifext(const char* drawing, const char* output, int width, int height,
                           int compression) {
    return renderPicture(drawing, {width, height}, &CRenderTarget::WriteTiff, output, compression);
}

unsigned char renderemf(const char* drawing, const char* output, int width, int height) {
    return runJob(drawing, output, [&] {
        CRenderTarget target(width, height);
        copySettingsTo(target);
        return target.RenderEmf(drawing, output);
    });
}

unsigned char renderwmf(const char* drawing, const char* output, int width, int height,
                        int units_per_inch) {
    return runJob(drawing, output, [&] {
        CWmfRenderer renderer;
        renderer.SetColorMode(renderSettings.colorMode);
        renderer.SetBackColor(renderSettings.backColor);
        renderer.SetSize(width, height);
        renderer.SetUnitsPerInch(units_per_inch);
        renderer.SetFitToExtents(true);
        return renderer.Render(drawing, output);
    });
}

unsigned char renderkvt(const char* drawing, const char* output, int width, int height) {
    return runJob(drawing, output, [&] {
        return renderPlotterText(drawing, output, {width, height});
    });
}

unsigned char saveasdxf(const char* drawing, const char* output, int version) {
    return runJob(drawing, output,
                  [&] { return saveDrawingAsDxf(drawing, output, versionFromArgument(version)); });
}

unsigned char saveasdwg(const char* drawing, const char* output, int version) {
    return runJob(drawing, output,
                  [&] { return saveDrawingAsDwg(drawing, output, versionFromArgument(version)); });
}
