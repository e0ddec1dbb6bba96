// The slots through which everything leaves the engine. Each callback gets the drawing's user data
// as its last argument. A slot may be empty, except those for moves, lines, polygons and colours.
#pragma once

#include "engine/host_records.h"
#include "filelayer/database/find_file.h"
#include "filelayer/database/kit.h"

#include <optional>
#include <span>

namespace vexal {

struct AcisDrawRequest;
struct LinetypeRecord;
struct PlotStyle;

/// Both ends belong to it.
struct IndexRange {
    std::size_t first = 0, last = 0;

    template <typename Item>
    std::span<const Item> of(const Item* items) const {
        return {items + first, last - first + 1};
    }
};

/// Who asks for an external reference.
struct XrefOrigin {
    DrawingRecord* insertingDrawing = nullptr;
    Handle insert;
};

using MoveToCallback = void (*)(std::int32_t x, std::int32_t y, void* user);
using LineToCallback = void (*)(std::int32_t x, std::int32_t y, void* user);
using PolygonCallback = void (*)(IndexRange range, const DevicePoint* points, void* user);
/// The contours stand one after another in `points`.
using PolygonSetCallback = void (*)(std::span<const DevicePoint> points,
                                    std::span<const std::int32_t> counts, void* user);
using TriangleStripCallback = void (*)(std::span<const DevicePoint> points, void* user);
using ColorCallback = Color (*)(Color color, void* user);
using LineweightCallback = void (*)(std::int32_t deviceUnits, void* user);
using StreamRecordCallback = void (*)(ByteSpan record, void* user);
using ImageCallback = void (*)(const ImageRecord& record, void* user);
using QuadRecordCallback = void (*)(const QuadRecord& record, void* user);

using ProgressCallback = void (*)(int percent, void* user);
using YieldCallback = void (*)(void* user);
using XrefNotFoundCallback = void (*)(std::string_view path, void* user);
using XrefLoadCallback = void (*)(std::string_view path, const XrefOrigin& origin, void* user);
using XrefCallback = void (*)(DrawingRecord& xref, void* user);
using EntityReadHook = void (*)(const EntityHeader& header, const EntityBody& body, void* user);
/// Gets copies, and what it makes of them is drawn.
using BeforeDrawHook = void (*)(EntityHeader& header, EntityBody& body, Color color,
                                LinetypeRecord& linetype, const PlotStyle* plotStyle, void* user);
/// The bytes of a BMP file.
using ImagePixelsLoader = std::optional<VmBlob> (*)(std::string_view path, void* user);
/// The host's own handle for an image.
using ImageFileResolver = void* (*)(std::string_view path, void* user);
using OleCallback = std::optional<VmBlob> (*)(ByteSpan oleData, void* user);
/// 0 for success.
using TrueTypeGlyphCallback = int (*)(std::uint16_t code, Point2d pen,
                                      const TrueTypeFontRequest& font, GlyphOutline& outline,
                                      void* user);
using AcisBodyDrawer = int (*)(const AcisDrawRequest& request, void* unused);

inline Color identityColorCallback(Color color, void* /*user*/) {
    return color;
}

struct HostCallbacks {
    // What the engine calls to draw. The display list takes these over while it records.
    MoveToCallback moveTo = nullptr;
    LineToCallback lineTo = nullptr;
    PolygonCallback fillPolygon = nullptr;
    PolygonSetCallback fillMultiPolygon = nullptr;  ///< Only for a host that has one of its own.
    ColorCallback setColor = identityColorCallback;
    LineweightCallback setLineweight = nullptr;
    StreamRecordCallback streamRecord = nullptr;
    ImageCallback imageRecord = nullptr;
    QuadRecordCallback quadRecord = nullptr;

    // The host's own functions for the same. These also tell what the host can take.
    MoveToCallback hostMoveTo = nullptr;
    LineToCallback hostLineTo = nullptr;
    PolygonCallback hostFillPolygon = nullptr;
    PolygonSetCallback hostFillMultiPolygon = nullptr;
    ColorCallback hostSetColor = identityColorCallback;
    LineweightCallback hostSetLineweight = nullptr;
    StreamRecordCallback hostStreamRecord = nullptr;
    ImageCallback hostImageRecord = nullptr;
    QuadRecordCallback hostQuadRecord = nullptr;

    TriangleStripCallback fillTriangleStrip = nullptr;  ///< No drawer calls it.

    // Notices.
    ProgressCallback progress = nullptr;
    YieldCallback yield = nullptr;
    XrefNotFoundCallback xrefNotFound = nullptr;
    XrefLoadCallback xrefLoading = nullptr;
    XrefCallback xrefOpened = nullptr;
    XrefCallback xrefDone = nullptr;
    EntityReadHook entityRead = nullptr;
    BeforeDrawHook beforeDraw = nullptr;

    // Requests.
    FindFileCallback resolveTextFile = defaultFindFile;
    FindFileCallback resolveXrefPath = defaultFindFile;
    FindFileCallback resolvePlotStyleFile = nullptr;
    ImagePixelsLoader loadImagePixels = nullptr;
    ImageFileResolver openImage = nullptr;
    OleCallback oleToPicture = nullptr;
    TrueTypeGlyphCallback trueTypeGlyph = nullptr;
    AcisBodyDrawer acisBodyDrawer = nullptr;
};

}  // namespace vexal
