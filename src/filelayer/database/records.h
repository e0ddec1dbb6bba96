// The records of a drawing's symbol tables.
#pragma once

#include "filelayer/database/dim_variables.h"
#include "filelayer/database/entity.h"
#include "filelayer/database/view_parameters.h"

#include <bitset>

namespace vexal {

struct DrawingRecord;

/// Files keep these in one word with the flags of the record's own table.
enum class RecordFlag : std::uint8_t { XrefDependent = 16, XrefResolved = 32, Referenced = 64 };

struct TableRecord : Identity {
    std::string name;
    Handle owner;
    Flags<RecordFlag> recordFlags;
    Handle xrefBlock;  ///< the external reference that a dependent record came from
};

/// Bit i stands for viewport i.
using ViewportBits = std::bitset<64>;

enum class LayerFlag : std::uint8_t { Frozen = 1, FrozenInNewViewports = 2, Locked = 4 };

struct LayerRecord : TableRecord {
    Color color = COLOR_WHITE;
    Flags<LayerFlag> flags;
    Handle linetype;
    bool plotted = true;
    Lineweight lineweight = LINEWEIGHT_DEFAULT;
    Handle plotStyle;

    // The engine's, and in no file. The two drawings are the layer's own until it is prepared for
    // being drawn in an external reference's host.
    ViewportBits viewportFreezeBits;
    DrawingRecord* linetypeDrawing = nullptr;
    DrawingRecord* plotStyleDrawing = nullptr;

    bool isOff() const { return color < 0; }
    bool isFrozen() const { return flags.has(LayerFlag::Frozen); }
};

enum class DashFlag : std::uint16_t { AbsoluteRotation = 1, Text = 2, Shape = 4 };

struct LinetypeDash {
    double length = 0;  ///< negative for a gap, 0 for a dot
    Flags<DashFlag> flags;
    std::int16_t shapeNumber = 0;
    double scale = 1;
    double rotation = 0;
    Point2d offset;
    Handle style;
    std::string text;
};

inline constexpr std::size_t MAX_LINETYPE_DASHES = 15;

struct LinetypeRecord : TableRecord {
    std::string description;
    std::int16_t alignment = 'A';
    double patternLength = 0;
    std::vector<LinetypeDash> dashes;
};

enum class TextStyleFlag : std::uint8_t { ShapeFile = 1, Vertical = 4 };

struct TextStyleRecord : TableRecord {
    std::string fontFile;
    std::string bigFontFile;
    Flags<TextStyleFlag> flags;
    Flags<TextGeneration> generation;
    double oblique = 0;
    double fixedHeight = 0;
    double widthFactor = 1;
    double lastHeight = 0.2;
};

enum class BlockFlag : std::uint8_t { Anonymous = 1, HasAttributes = 2, Xref = 4, Overlay = 8 };

/// Model space and every paper space are blocks too.
struct BlockHeader : TableRecord {
    Flags<BlockFlag> flags;
    Handle layout;
    bool unloaded = false;  ///< of an external reference
    EntityList entities;    ///< from BLOCK to ENDBLK

    /// The body of the BLOCK entity, which every block of a finished drawing has.
    const BlockBody& definition() const { return *entities.front().as<BlockBody>(); }

    /// An overlay is not drawn as part of another external reference, an unloaded one never.
    bool skippedInsideXref() const { return flags.has(BlockFlag::Overlay); }
    bool skippedAlways() const { return unloaded; }
};

struct DimStyleRecord : TableRecord, DimVariables {};

struct AppIdRecord : TableRecord {};

/// A tiled viewport of model space. The first one named "*Active" is the current one.
struct VportRecord : TableRecord {
    bool deleted = false;
    ViewParameters view;
    double aspectRatio = 1;
    std::int16_t viewMode = 0;
    Point2d lowerLeft, upperRight{1, 1};
    SnapAndGrid snap;
    std::int16_t fastZoom = 1, ucsIcon = 3, snapOn = 0, gridOn = 0, snapStyle = 0, snapIsoPair = 0;
    UcsParameters ucs;
    bool ucsPerViewport = true;
};

enum class NamedViewFlag : std::uint8_t { PaperSpace = 1 };

struct NamedViewRecord : TableRecord {
    Flags<NamedViewFlag> flags;
    ViewParameters view;
    double width = 1;
    std::int16_t viewMode = 0;
    bool hasUcs = false;
    UcsParameters ucs;
};

struct UcsOrthoOrigin {
    std::int16_t orthoView = 0;
    Point3d origin;
};

struct UcsRecord : TableRecord {
    UcsParameters ucs;
    std::vector<UcsOrthoOrigin> orthoOrigins;
};

/// The name of the viewport header that belongs to the sheet itself.
inline constexpr std::string_view SHEET_VIEWPORT_NAME = "1";

/// DWG files list the viewports of the active paper space in a table of these.
struct ViewportHeaderRecord : TableRecord {
    bool on = false;
    Handle viewport;
    Handle next;
};

}  // namespace vexal
