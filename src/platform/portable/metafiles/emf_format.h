// The numbers of the enhanced metafile format that the recorder and the player share.
#pragma once

#include <cstdint>

namespace vexal::platform::emf {

enum class RecordType : std::uint32_t {
    Header = 1,
    PolyBezier = 2,
    Polygon = 3,
    Polyline = 4,
    PolyBezierTo = 5,
    PolylineTo = 6,
    PolyPolyline = 7,
    PolyPolygon = 8,
    SetWindowExtent = 9,
    SetWindowOrigin = 10,
    SetViewportExtent = 11,
    SetViewportOrigin = 12,
    EndOfFile = 14,
    SetPixel = 15,
    SetMapMode = 17,
    SetBackgroundMode = 18,
    SetFillMode = 19,
    SetTextAlign = 22,
    SetTextColor = 24,
    SetBackgroundColor = 25,
    MoveTo = 27,
    ScaleViewportExtent = 31,
    ScaleWindowExtent = 32,
    SaveState = 33,
    RestoreState = 34,
    SetWorldTransform = 35,
    ModifyWorldTransform = 36,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrush = 39,
    DeleteObject = 40,
    AngleArc = 41,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    Arc = 45,
    Chord = 46,
    Pie = 47,
    LineTo = 54,
    ArcTo = 55,
    PolyDraw = 56,
    SetArcDirection = 57,
    BeginPath = 59,
    EndPath = 60,
    CloseFigure = 61,
    FillPath = 62,
    StrokeAndFillPath = 63,
    StrokePath = 64,
    SelectClipPath = 67,
    AbortPath = 68,
    BitBlt = 76,
    StretchBlt = 77,
    SetDibitsToDevice = 80,
    StretchDibits = 81,
    CreateFont = 82,
    TextOutAnsi = 83,
    TextOutUnicode = 84,
    PolyBezier16 = 85,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyBezierTo16 = 88,
    PolylineTo16 = 89,
    PolyPolyline16 = 90,
    PolyPolygon16 = 91,
    PolyDraw16 = 92,
    CreateMonoBrush = 93,
    CreatePatternBrush = 94,
    CreateExtendedPen = 95,
};

inline constexpr std::uint32_t SIGNATURE = 0x464D4520;  // " EMF"
inline constexpr std::uint32_t RECORD_HEAD_SIZE = 8;    // its type and its size

/// With this bit an object index names one of the objects that every player has.
inline constexpr std::uint32_t STOCK_OBJECT = 0x80000000;

enum class StockObject : std::uint32_t {
    WhiteBrush = STOCK_OBJECT,
    LightGreyBrush,
    GreyBrush,
    DarkGreyBrush,
    BlackBrush,
    NullBrush,
    WhitePen,
    BlackPen,
    NullPen,
    FirstFont = STOCK_OBJECT + 10,
    LastFont = STOCK_OBJECT + 17,
};

// The Windows metafile format numbers its styles the same way.
inline constexpr std::uint32_t PEN_SOLID = 0, PEN_NULL = 5;
inline constexpr std::uint32_t BRUSH_SOLID = 0;

enum class MapMode : std::uint32_t {
    Text = 1,
    LowMetric,
    HighMetric,
    LowEnglish,
    HighEnglish,
    Twips,
    Isotropic,
    Anisotropic,
};

}  // namespace vexal::platform::emf
