// Takes one drawing through the engine: a first pass that only measures it, a fit to the output,
// and a second pass whose primitives come back here to be drawn.
#pragma once

#include "engine/device.h"
#include "engine/draw_context.h"
#include "interface/color_slots.h"
#include "interface/settings.h"

namespace vexal {

class KvtFile;

/// The draw callbacks must be held while it is used, and its drawing must outlive it.
class CDrawingView {
public:
    CDrawingView() = default;
    CDrawingView(const CDrawingView&) = delete;
    CDrawingView& operator=(const CDrawingView&) = delete;
    ~CDrawingView() { Close(); }

    void SetColorMode(bool on) { colorMode_ = on; }
    void SetBackColor(platform::Color color) { backColor_ = color; }
    void SetZoomFactor(double factor) { zoomFactor_ = factor; }

    /// Measures the drawing. False when it has no area to speak of, or an astronomic one.
    bool Load(DrawingRecord& drawing);
    std::optional<Box2d> GetExtentsBox() const;

    void FitToRect(const DeviceRect& rect) { FitToSize(rect.width(), rect.height()); }
    void FitToSize(std::int32_t width, std::int32_t height);
    void SetOutputRect(const DeviceRect& rect);

    /// Background and drawing. False when there is none loaded, or the engine gives it up.
    bool Draw(platform::DeviceContext& context);
    /// Lets go of the drawing, which stays open.
    void Close();

    // The engine's primitives, for the device context of the running pass...
    void OnMoveTo(DevicePoint point);
    void OnLineTo(DevicePoint point);
    void OnPolygon(std::span<const DevicePoint> vertices);
    void OnSetColor(Color color);

    // ...and for the plotter file.
    void OnKvtMoveTo(DevicePoint point);
    void OnKvtLineTo(DevicePoint point);
    void OnKvtPolygon(std::span<const DevicePoint> vertices);
    void OnKvtSetColor(Color color);

private:
    bool MeasureExtents();
    void ZoomToExtents();
    void UpdateFit();
    bool RunPass(platform::DeviceContext& context, const DeviceRect& rect);
    void MatchAspect(const DeviceRect& rect);
    double DrawingUnitsPerDeviceUnit() const;

    Color VisibleColor(Color color) const;
    void SelectSlot(Color color);
    platform::Point ToContext(std::int64_t x, std::int64_t y) const;
    /// Null while there is nothing to write, as in the measuring pass.
    KvtFile* PlotterFile() const;

    bool colorMode_ = true;
    bool displayList_ = true;
    double zoomFactor_ = DEFAULT_ZOOM_FACTOR;
    platform::Color backColor_ = platform::BLACK;

    DrawingRecord* drawing_ = nullptr;
    ViewRecord view_;
    /// How much of the drawing must show; a pass widens it to its rectangle's proportions.
    ExtentsSize viewSize_;
    std::optional<ExtentsSize> extents_;
    std::optional<platform::Size> fittedSize_;
    DeviceRect outputRect_, engineRect_;

    // Of the running pass.
    platform::DeviceContext* target_ = nullptr;
    const ColorSlot* slot_ = nullptr;
    DevicePoint lastPenPoint_;
    std::vector<platform::Point> polygon_;
};

}  // namespace vexal
