// The engine's one process-wide state: the host's callbacks and its settings. Both keep their
// values from one drawing to the next.
#pragma once

#include "engine/clipper/polygon_set.h"
#include "engine/host_callbacks.h"
#include "math/matrix.h"

#include <algorithm>

namespace vexal {

struct BlockHeader;
struct DrawContext;
struct EntityContext;
struct LineContext;
struct LinetypeElement;

/// What the engine and the drawers need from the layers above them. Those fill the slots when the
/// drawing module starts.
struct LayerSlots {
    void (*drawLinetypeElement)(const LineContext& line, const LinetypeElement& element) = nullptr;
    /// Draws a block for an entity that is no insert, `color` standing in for BYBLOCK.
    void (*drawArrowBlock)(const EntityContext& leader, const BlockHeader& block,
                           const Matrix4& blockToWorld, Color color) = nullptr;
    /// The outline of an entity of the layout being set up; empty when it has none.
    Contour (*viewportClipOutline)(DrawingRecord& drawing, Handle entity) = nullptr;
};

/// From an entity's colour to the one that the host is sent.
using ColorMap = std::array<Color, 256>;

/// For a device of sixteen colours.
constexpr ColorMap defaultColorMap() {
    ColorMap map{};
    for (std::size_t color = 0; color < map.size(); ++color)
        map[color] = static_cast<Color>(color <= 16 ? color : 15);
    return map;
}

inline constexpr int MAX_CURVE_RESOLUTION = 50;

/// What a host may want to know while it is sent the pixels of an image.
enum class ImageStreamFlag : std::uint8_t { FrameFollows = 1 };

struct DrawingState : HostCallbacks {
    LayerSlots layers;

    ColorMap colorMap = defaultColorMap();
    bool displayListDefault = true;
    int yieldInterval = 100;  ///< Primitives between two calls of `yield`.

    int curveResolution = 0;      ///< Chords per quarter circle; 0 lets the picture decide.
    int altCurveResolution = 10;  ///< The same for clip outlines and the entities they come from.
    double curveResolutionFactor = 2;
    int maxCircleSegments = 0;  ///< When the picture decides; 0 stands for 1024.

    Lineweight defaultLineweight = 25;
    double modelLineweightScale = -1;  ///< Negative when not set.
    double paperLineweightScale = 1;
    bool rawLineweights = false;

    bool recomputeTextPlacement = false;
    bool doubleByteLineBreaks = false;
    bool drawCustomAcisData = false;

    // Kept from one primitive to the next, so that steady drawing allocates nothing.
    Contour segmentScratch;
    Contour chordScratch;  ///< The points of the arc being drawn.
    std::vector<DevicePoint> pointScratch, recordScratch;

    DrawingRecord* currentDrawing = nullptr;
    Flags<ImageStreamFlag> imageFlags;
    DevicePoint lastDevicePoint = NOWHERE;  ///< Where the pen is, so that no needless move is sent.
};

inline DrawingState& drawingState() {
    static DrawingState state;
    return state;
}

// The engine's relays to the host's two fill callbacks. A polygon leaves the pen at its first
// point.
void forwardPolygon(IndexRange range, const DevicePoint* points, void* user);
void forwardPolygonSet(std::span<const DevicePoint> points, std::span<const std::int32_t> counts,
                       void* user);

void setMoveToCallback(MoveToCallback callback);
void setLineToCallback(LineToCallback callback);
void setPolygonCallback(PolygonCallback callback);
void setPolygonSetCallback(PolygonSetCallback callback);
void setColorCallback(ColorCallback callback);
void setLineweightCallback(LineweightCallback callback);
void setStreamRecordCallback(StreamRecordCallback callback);
void setImageCallback(ImageCallback callback);
void setQuadRecordCallback(QuadRecordCallback callback);

// clang-format off
inline void setTriangleStripCallback(TriangleStripCallback f) { drawingState().fillTriangleStrip = f; }
inline void setProgressCallback(ProgressCallback f) { drawingState().progress = f; }
inline void setYieldCallback(YieldCallback f) { drawingState().yield = f; }
inline void setXrefNotFoundCallback(XrefNotFoundCallback f) { drawingState().xrefNotFound = f; }
inline void setXrefLoadCallback(XrefLoadCallback f) { drawingState().xrefLoading = f; }
inline void setXrefOpenedCallback(XrefCallback f) { drawingState().xrefOpened = f; }
inline void setXrefDoneCallback(XrefCallback f) { drawingState().xrefDone = f; }
inline void setEntityReadHook(EntityReadHook f) { drawingState().entityRead = f; }
inline void setBeforeDrawHook(BeforeDrawHook f) { drawingState().beforeDraw = f; }
inline void setTextFileResolver(FindFileCallback f) { drawingState().resolveTextFile = f; }
inline void setXrefPathResolver(FindFileCallback f) { drawingState().resolveXrefPath = f; }
inline void setPlotStyleFileResolver(FindFileCallback f) { drawingState().resolvePlotStyleFile = f; }
inline void setImagePixelsLoader(ImagePixelsLoader f) { drawingState().loadImagePixels = f; }
inline void setImageFileResolver(ImageFileResolver f) { drawingState().openImage = f; }
inline void setOleCallback(OleCallback f) { drawingState().oleToPicture = f; }
inline void setTrueTypeGlyphCallback(TrueTypeGlyphCallback f) { drawingState().trueTypeGlyph = f; }
inline void setAcisBodyDrawer(AcisBodyDrawer f) { drawingState().acisBodyDrawer = f; }

/// Takes effect at the next `beginDrawing`.
inline void setDisplayListEnabled(bool on) { drawingState().displayListDefault = on; }
inline void setDefaultLineweight(Lineweight weight) { drawingState().defaultLineweight = weight; }
inline void setModelLineweightScale(double scale) { drawingState().modelLineweightScale = scale; }
inline void setPaperLineweightScale(double scale) { drawingState().paperLineweightScale = scale; }
inline void setRawLineweights(bool on) { drawingState().rawLineweights = on; }
inline void setRecomputeTextPlacement(bool on) { drawingState().recomputeTextPlacement = on; }
inline void setDoubleByteLineBreaks(bool on) { drawingState().doubleByteLineBreaks = on; }
inline void setDrawCustomAcisData(bool on) { drawingState().drawCustomAcisData = on; }
inline void setCurveResolution(int chords) { drawingState().curveResolution = std::clamp(chords, 0, MAX_CURVE_RESOLUTION); }
inline void setAltCurveResolution(int chords) { drawingState().altCurveResolution = std::clamp(chords, 1, MAX_CURVE_RESOLUTION); }

inline bool getDrawCustomAcisData() { return drawingState().drawCustomAcisData; }
inline int getCurveResolution() { return drawingState().curveResolution; }
inline int getAltCurveResolution() { return drawingState().altCurveResolution; }
inline DrawingRecord* getCurrentDrawing() { return drawingState().currentDrawing; }
// clang-format on

}  // namespace vexal
