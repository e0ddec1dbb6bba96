// The bodies of the entities that show something kept elsewhere or in another form: blocks,
// viewports, images, embedded objects, solid models and proxies.
#pragma once

#include "filelayer/database/blob.h"
#include "filelayer/database/flags.h"
#include "filelayer/database/handle.h"
#include "filelayer/database/view_parameters.h"
#include "math/points.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexal {

/// ENDBLK and SEQEND.
struct EmptyBody {};

struct BlockBody {
    Point3d basePoint;
    std::string name;
    std::string xrefPath;
    std::string description;
};

struct InsertBody {
    Point3d insertion;
    Point3d scale{1, 1, 1};
    double rotation = 0;
    double rowSpacing = 0, columnSpacing = 0;
    Handle block;
    std::int16_t rowCount = 1, columnCount = 1;  ///< at least 1
    bool attributesFollow = false;               ///< ATTRIB entities and a SEQEND
};

/// The id of the viewport that stands for the sheet itself.
inline constexpr std::int16_t SHEET_VIEWPORT_ID = 1;

struct ViewportBody {
    Point3d centre;  ///< on the sheet, as are width and height
    double width = 1, height = 1;
    std::int16_t status = 1;  ///< 0 when off, else the place in the stacking order
    std::int16_t id = 0;
    Flags<ViewportFlag> flags = ViewportFlag::AlwaysSet;
    ViewParameters view;
    std::vector<Handle> frozenLayers;
    Handle clipEntity;

    SnapAndGrid snap;
    UcsParameters ucs;
    bool ucsPerViewport = true;
    bool ucsIconAtOrigin = false;
    std::string styleSheet;
};

enum class ImageFlag : std::uint16_t {
    Show = 1,
    ShowWhenNotAligned = 2,
    UseClipBoundary = 4,
    Transparent = 8
};

enum class ImageClipType : std::uint8_t { Rectangle = 1, Polygon = 2 };

/// What the image drawer has loaded for one entity.
struct LoadedImage;

struct ImageBody {
    Point3d insertion;
    Point3d uVector = X_AXIS, vVector = Y_AXIS;  ///< one pixel along a row and up a column
    Point2d size{1, 1};                          ///< in pixels
    Flags<ImageFlag> displayFlags;
    bool clipping = false;
    ImageClipType clipType = ImageClipType::Rectangle;
    /// In pixels from the top: exactly two corners, or a polygon whose last vertex is its first.
    std::vector<Point2d> clipVertices;
    Handle imageDef, imageDefReactor;
    std::int32_t classVersion = 0;
    std::int16_t brightness = 50, contrast = 50, fade = 0;

    /// Filled when the entity is first drawn, and released with the drawing.
    mutable std::shared_ptr<LoadedImage> loaded;
};

struct WipeoutBody : ImageBody {
    VmBlob proxyGraphics;
};

struct Ole2FrameBody {
    /// Two bytes, the four corners from the upper left clockwise, 30 bytes, then the OLE data.
    VmBlob data;
    std::int16_t oleVersion = 2;
    std::int16_t oleType = 2;
    std::int16_t space = 0;
    std::int16_t quality = 0;
};

/// REGION, 3DSOLID and BODY.
struct AcisBody {
    VmBlob satData;  ///< plain text, its lines ended by line feeds
};

/// Files hide SAT text behind this rule, which is its own inverse.
constexpr std::uint8_t scrambleSatByte(std::uint8_t byte) {
    return byte <= ' ' ? byte : static_cast<std::uint8_t>(159 - byte);
}

/// An entity of a class that we do not know.
struct ProxyBody {
    VmBlob proxyGraphics;
    VmBlob satData;
    std::string className;  ///< as DXF names the entity
};

}  // namespace vexal
