// What the engine and its host hand each other besides points: glyphs and pictures.
#pragma once

#include "engine/device.h"
#include "filelayer/database/blob.h"
#include "filelayer/database/flags.h"

#include <array>
#include <string>
#include <vector>

namespace vexal {

/// An installed font, as a text style asks for it and the host's resolver completes it.
struct TrueTypeFontRequest {
    static constexpr std::int32_t ANY_STYLE = -1;
    static constexpr std::int32_t ITALIC = 1 << 24;
    static constexpr std::int32_t BOLD = 1 << 25;

    std::string fileName;
    std::string faceName;
    std::int32_t style = ANY_STYLE;  ///< From the low byte up: pitch and family, character set.
    bool relaxedMatch = false;

    std::uint8_t characterSet() const { return static_cast<std::uint8_t>(style >> 8); }
    friend bool operator==(const TrueTypeFontRequest&, const TrueTypeFontRequest&) = default;
};

enum GlyphFlag : std::int32_t {
    GLYPH_DRAW_OUTLINE = 1,
    GLYPH_DRAW_FILLED = 2,
    GLYPH_FREE_AFTER_USE = 4,
};

/// One character in units of which a capital is 1000 high, already moved to the pen.
struct GlyphOutline {
    double advance = 0;
    std::vector<std::vector<Point2d>> contours;  ///< Each a chain that ends where it began.
    Flags<GlyphFlag> flags;
};

/// A picture that the host made of an embedded object, and where it goes.
struct ImageRecord {
    DevicePoint firstCorner, oppositeCorner;
    ByteSpan picture;
    std::vector<DevicePoint> clipPoints;
};

/// Where a raster image goes that the host keeps and draws itself.
struct QuadRecord {
    std::array<DevicePoint, 4> corners;     ///< From the insertion point, along the first row.
    std::vector<DevicePoint> viewportClip;  ///< What the viewport leaves of the four corners.
    std::vector<DevicePoint> boundary;      ///< The image's own clip boundary.
    void* hostImage = nullptr;
    std::vector<Point2d> boundaryInPixels;
};

// The stream in which the engine hands over the pixels of a raster image. It is cut into records
// between items or between pixels. Each item opens with its type.

enum class PixelFormat : std::int32_t { Rgb = 0, Bits = 2 };

#pragma pack(push, 1)
struct ImageStreamHeader {
    static constexpr std::int32_t TYPE = 0x01000000;
    std::int32_t type = TYPE;
    std::int32_t width = 0, height = 0;
    PixelFormat format = PixelFormat::Rgb;
};

struct ImageStreamRow {
    static constexpr std::int32_t TYPE = 0x03000000;
    std::int32_t type = TYPE;
};

/// `pixelCount` pixels follow it: three bytes each, or eight to a byte.
struct ImageStreamRun {
    struct End {
        double x = 0, y = 0;  ///< On the device.
        double column = 0, row = 0;
        double fraction = 0;  ///< Of this pixel, outside the run.
        std::uint8_t red = 0, green = 0, blue = 0;
        std::uint8_t padding[5]{};
    };

    static constexpr std::int32_t TYPE = 0x02000000;
    std::int32_t type = TYPE;
    End start, end;
    std::int32_t pixelCount = 0;
    double stepX = 0, stepY = 0;  ///< On the device, from one pixel to the next.
};
#pragma pack(pop)

static_assert(sizeof(ImageStreamHeader) == 16 && sizeof(ImageStreamRun) == 120);

}  // namespace vexal
