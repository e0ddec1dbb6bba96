// The objects of a drawing that are not drawn themselves: dictionaries and what they hold.
#pragma once

#include "filelayer/database/body_variant.h"
#include "filelayer/database/flags.h"
#include "filelayer/database/header.h"
#include "filelayer/database/view_parameters.h"
#include "filelayer/database/xdata.h"
#include "math/matrix.h"

namespace vexal {

/// Any other object has the drawing's number for its class.
enum class ObjectType : std::uint16_t { None = 0, Dictionary = 32, MlineStyle = 33, Group = 36 };

struct ObjectHeader : Identity {
    ObjectType type = ObjectType::None;  ///< follows from the body when a drawing opens
    Handle owner;
};

/// Stands for a named plot style.
struct PlaceholderBody {};

struct DictionaryEntry {
    std::string name;
    Handle handle;
};

struct DictionaryBody {
    std::vector<DictionaryEntry> entries;
    std::int16_t cloning = 1;
    bool hardOwner = false;
};

struct DictionaryWithDefaultBody : DictionaryBody {
    Handle defaultEntry;
};

struct DictionaryVarBody {
    std::int16_t schema = 0;
    std::string value;
};

struct XrecordBody {
    std::int16_t cloning = 1;
    std::vector<XdataItem> items;
};

struct GroupBody {
    std::string description;
    bool unnamed = false, selectable = true;
    std::vector<Handle> members;
};

enum class MlineStyleFlag : std::uint16_t {
    Fill = 0x1,
    MiterLines = 0x2,
    StartLineCap = 0x10,
    StartInnerArcs = 0x20,
    StartOuterArc = 0x40,
    EndLineCap = 0x100,
    EndInnerArcs = 0x200,
    EndOuterArc = 0x400,
};

struct MlineStyleElement {
    double offset = 0;
    Color color = COLOR_BY_LAYER;
    std::int16_t linetypeIndex = LINETYPE_INDEX_BY_LAYER;
};

struct MlineStyleRecord {
    std::string name, description;
    Flags<MlineStyleFlag> flags;
    Color fillColor = COLOR_BY_LAYER;
    double startAngle = HALF_PI, endAngle = HALF_PI;
    std::vector<MlineStyleElement> elements;
};

enum class PlotFlag : std::uint16_t {
    ViewportBorders = 0x1,
    ShowPlotStyles = 0x2,
    Centred = 0x4,
    HiddenLines = 0x8,
    StandardScale = 0x10,
    UsePlotStyles = 0x20,
    ScaleLineweights = 0x40,
    PrintLineweights = 0x80,
    ViewportsFirst = 0x200,
    ModelLayout = 0x400,
};

enum class PaperUnits : std::uint8_t { Inches, Millimetres, Pixels };

/// Lengths on the paper are millimetres, whatever `paperUnits` says.
struct PlotSettingsBody {
    std::string setupName, device, mediaName, viewName;
    std::string styleSheet;  ///< the file of the plot-style table
    Flags<PlotFlag> plotFlags{PlotFlag::StandardScale, PlotFlag::UsePlotStyles,
                              PlotFlag::PrintLineweights, PlotFlag::ViewportsFirst};
    PaperUnits paperUnits = PaperUnits::Inches;
    double leftMargin = 0, bottomMargin = 0, rightMargin = 0, topMargin = 0;
    Point2d paperSize, plotOrigin, windowMin, windowMax, imageOrigin;
    double scalePaper = 1, scaleDrawing = 1, scaleFactor = 1;
    std::int16_t rotation = 0, plotArea = 5, standardScale = 16;
};

enum class LayoutFlag : std::uint16_t { PaperSpaceLinetypeScale = 1, LimitsCheck = 2 };

struct LayoutBody : PlotSettingsBody {
    std::string name;
    std::int32_t tabOrder = 0;
    Flags<LayoutFlag> flags = LayoutFlag::PaperSpaceLinetypeScale;
    Point3d insertionBase;
    Point2d limitsMin, limitsMax{12, 9};
    Point3d extentsMin = UNSET_EXTMIN, extentsMax = UNSET_EXTMAX;
    UcsParameters ucs;
    Handle block;
    Handle lastViewport;
};

struct SortentsEntry {
    Handle entity;
    Handle sortHandle;  ///< a mere number, which stands in for the entity's handle in the order
};

struct SortentsTableBody {
    Handle block;
    std::vector<SortentsEntry> entries;
};

struct SpatialFilterBody {
    std::vector<Point2d> boundary;  ///< two points are opposite corners
    Point3d normal = Z_AXIS;
    Point3d origin;
    bool clippingEnabled = true;
    bool frontClipOn = false, backClipOn = false;
    double frontClip = 0, backClip = 0;
    // For row vectors, like all our matrices; files store them transposed.
    Matrix4 inverseInsert;
    Matrix4 clipTransform;
};

struct ImageDefBody {
    std::int32_t classVersion = 0;
    std::string fileName;
    Point2d size{1, 1}, pixelSize{1, 1};
    bool loaded = true;
    std::int16_t units = 0;
};

/// Its owner is the IMAGE.
struct ImageDefReactorBody {
    std::int32_t classVersion = 2;
};

struct RasterVariablesBody {
    std::int32_t classVersion = 0;
    std::int16_t imageFrame = 1;
    std::int16_t imageQuality = 1;
    std::int16_t units = 0;
};

struct WipeoutVariablesBody {
    std::int16_t displayFrame = 1;
};

struct IdBufferBody {
    std::vector<Handle> ids;
};

struct ScaleBody {
    std::string name;
    double paperUnits = 1, drawingUnits = 1;
    bool isUnitScale = false;
};

class ObjectBody
    : public BodyVariant<PlaceholderBody, DictionaryBody, DictionaryWithDefaultBody,
                         DictionaryVarBody, XrecordBody, GroupBody, MlineStyleRecord,
                         PlotSettingsBody, LayoutBody, SortentsTableBody, SpatialFilterBody,
                         ImageDefBody, ImageDefReactorBody, RasterVariablesBody,
                         WipeoutVariablesBody, IdBufferBody, ScaleBody> {
public:
    using BodyVariant::BodyVariant;

    ObjectBody();
    ObjectBody(const ObjectBody&);
    ObjectBody(ObjectBody&&) noexcept;
    ObjectBody& operator=(const ObjectBody&);
    ObjectBody& operator=(ObjectBody&&) noexcept;
    ~ObjectBody();
};

using Object = HeaderAndBody<ObjectHeader, ObjectBody>;

/// The body of a dictionary with or without a default; null for any other object, and for none.
const DictionaryBody* asDictionary(const Object* object);
DictionaryBody* asDictionary(Object* object);

/// The entry of that name, in any letter case; none when there is none.
Handle findDictionaryEntry(const DictionaryBody& dictionary, std::string_view name);

}  // namespace vexal
