// The bodies of texts, shapes and the other annotations.
#pragma once

#include "filelayer/database/blob.h"
#include "filelayer/database/flags.h"
#include "filelayer/database/handle.h"
#include "filelayer/database/properties.h"
#include "math/points.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vexal {

enum class TextGeneration : std::uint8_t { Backward = 2, UpsideDown = 4 };
enum class HorizontalJustification : std::uint8_t { Left, Centre, Right, Aligned, Middle, Fit };
enum class VerticalJustification : std::uint8_t { Baseline, Bottom, Middle, Top };

struct TextParams {
    double height = 1;
    double rotation = 0;
    double widthFactor = 1;
    double oblique = 0;
    Flags<TextGeneration> generation;
    HorizontalJustification horizontal = HorizontalJustification::Left;
    VerticalJustification vertical = VerticalJustification::Baseline;
    Point2d alignmentPoint;

    bool isJustified() const {
        return horizontal != HorizontalJustification::Left ||
               vertical != VerticalJustification::Baseline;
    }
};

enum class AttributeFlag : std::uint8_t { Invisible = 1, Constant = 2, Verify = 4, Preset = 8 };

/// TEXT, ATTRIB and ATTDEF.
struct TextBody {
    Point3d insertion;
    TextParams params;
    Handle style;
    std::string text;  ///< of an ATTRIB its value, of an ATTDEF the default value

    Flags<AttributeFlag> attributeFlags;
    std::int16_t fieldLength = 0;
    std::string tag;
    std::string prompt;
};

enum class MtextAttachment : std::uint8_t {
    TopLeft = 1,
    TopCentre,
    TopRight,
    MiddleLeft,
    MiddleCentre,
    MiddleRight,
    BottomLeft,
    BottomCentre,
    BottomRight,
};

enum class MtextDirection : std::uint8_t { LeftToRight = 1, TopToBottom = 3, ByStyle = 5 };
enum class LineSpacingStyle : std::uint8_t { AtLeast = 1, Exact = 2 };

struct MtextBody {
    Point3d insertion;
    Point3d xDirection = X_AXIS;
    double height = 1;
    double referenceWidth = 0;
    MtextAttachment attachment = MtextAttachment::TopLeft;
    MtextDirection drawingDirection = MtextDirection::LeftToRight;
    double measuredHeight = 0, measuredWidth = 0;
    LineSpacingStyle lineSpacingStyle = LineSpacingStyle::AtLeast;
    double lineSpacingFactor = 1;
    Handle style;
    std::string text;  ///< from an ASCII DXF file a blank follows the caret of a stack
};

enum class RtextFlag : std::uint16_t { Expression = 1, FormatCodes = 2 };

struct RtextBody {
    Point3d insertion;
    double rotation = 0;
    double height = 1;
    Handle style;
    Flags<RtextFlag> flags;
    std::string path;  ///< or the expression

    /// Whether the contents come from a file; an expression is not drawn.
    bool hasSource() const { return !flags.has(RtextFlag::Expression); }
};

/// Drawn from its proxy graphics; the rest is kept for saving.
struct ArcAlignedTextBody {
    VmBlob proxyGraphics;
    std::string text, font, bigFont, styleName;
    Point3d centre;
    double radius = 0, startAngle = 0, endAngle = 0;
    double height = 1, widthFactor = 1, spacing = 0;
    double arcOffset = 0, rightOffset = 0, leftOffset = 0;
    std::int32_t textColor = COLOR_BY_LAYER;
    std::int16_t reversed = 0, direction = 1, alignment = 1, side = 1;
    std::int16_t bold = 0, italic = 0, underline = 0;
    std::int16_t characterSet = 0, pitchAndFamily = 0, isShx = 0, wizard = 0;
    Handle arc;
};

/// A DXF file names the shape; a DWG file gives its number and the style of its shape file.
struct ShapeBody {
    Point3d insertion;
    double size = 1;
    std::int16_t number = 0;
    double rotation = 0;
    double widthFactor = 1;
    double oblique = 0;
    Handle style;
    std::string name;
};

struct ToleranceBody {
    Point3d insertion;
    Point3d xDirection = X_AXIS;
    Handle dimStyle;
    double textHeight = 0;
    std::string text;
};

enum class LeaderPath : std::uint8_t { Straight, Spline };
enum class LeaderAnnotation : std::uint8_t { Text, Tolerance, Insert, None };

struct LeaderBody {
    std::vector<Point3d> vertices;
    LeaderPath pathType = LeaderPath::Straight;
    bool hasArrowhead = true;
    bool hookAlongHorizontal = false;
    bool hasHookLine = false;
    LeaderAnnotation annotationType = LeaderAnnotation::None;
    double textHeight = 0, textWidth = 0;
    Point3d horizontalDirection = X_AXIS;
    Point3d blockOffset, annotationOffset;
    Color byBlockColor = COLOR_BY_LAYER;
    Handle annotation;
    Handle dimStyle;
};

enum class DimensionType : std::uint8_t {
    Linear,
    Aligned,
    Angular,
    Diameter,
    Radius,
    Angular3Point,
    Ordinate
};

enum class DimensionFlag : std::uint8_t { OwnsBlock = 32, OrdinateX = 64, UserPlacedText = 128 };

/// Its picture is its block; the rest is kept for saving. The numbers are DXF group codes.
struct DimensionBody {
    Handle block;
    Point3d blockInsertion;    ///< 12
    double blockRotation = 0;  ///< 54

    Handle dimStyle;
    DimensionType type = DimensionType::Linear;
    Flags<DimensionFlag> flags;
    std::string text;
    Point3d definitionPoint;  ///< 10
    Point3d textMiddle;       ///< 11
    Point3d firstPoint;       ///< 13
    Point3d secondPoint;      ///< 14
    Point3d curvePoint;       ///< 15
    Point3d arcPoint;         ///< 16
    double leaderLength = 0;
    double rotation = 0, horizontalDirection = 0, oblique = 0, textRotation = 0;
    MtextAttachment attachment = MtextAttachment::MiddleCentre;
    LineSpacingStyle lineSpacingStyle = LineSpacingStyle::AtLeast;
    double lineSpacingFactor = 1;
    double measurement = 0;
};

}  // namespace vexal
