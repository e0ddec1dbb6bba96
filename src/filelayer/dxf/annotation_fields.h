// The groups of texts, shapes, leaders, tolerances and dimensions.
#pragma once

#include "filelayer/dxf/common_fields.h"

namespace vexal::dxf {

template <typename Io>
void describeThickness(Io& io, Of<Io, EntityHeader>& header) {
    io.optional(39, header.thickness);
}

// Before AC1006 the group is neither written nor looked for, and the extrusion keeps the value it
// has.
template <typename Io>
void describeExtrusion(Io& io, Of<Io, EntityHeader>& header) {
    if (io.since(AC1006))
        io.optional(210, header.extrusion, Z_AXIS);
}

// Adds what an attribute or its definition has beyond a text. Group 73 is the field length here,
// which is why describeBody puts their vertical alignment in group 74.
template <typename Io>
void describeAttribute(Io& io, Of<Io, EntityHeader>& header, Of<Io, TextBody>& text) {
    const bool isDefinition = header.kind == EntityKind::Attdef;
    io.subclass(isDefinition ? "AcDbAttributeDefinition" : "AcDbAttribute");
    if (isDefinition)
        io.field(3, text.prompt);
    io.field(2, text.tag);
    io.field(70, text.attributeFlags);
    io.optional(73, text.fieldLength);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, TextBody>& text) {
    auto& params = text.params;
    io.subclass("AcDbText");
    describeThickness(io, header);
    io.field(10, text.insertion);
    io.field(40, params.height);
    io.field(1, text.text);
    io.optionalAngle(50, params.rotation);
    io.optional(41, params.widthFactor, 1);
    io.optionalAngle(51, params.oblique);
    io.name(7, text.style, Target::TextStyle);
    io.optional(71, params.generation);
    io.optional(72, params.horizontal);
    // The alignment point is kept without a height and borrows that of the insertion point: (4, 2)
    // with an insertion at (1, 2, 5) goes out as (4, 2, 5). Reading drops the height again.
    if (io.when(params.isJustified()))
        converted(io, 11, withZ(params.alignmentPoint, text.insertion.z),
                  [&](auto point) { params.alignmentPoint = point.xy(); });
    describeExtrusion(io, header);

    // A plain text opens AcDbText a second time, and its vertical alignment belongs to that second
    // part.
    const bool isPlain = header.kind == EntityKind::Text;
    if (isPlain)
        io.subclass("AcDbText");
    else
        describeAttribute(io, header, text);
    if (io.since(AC1009))
        io.optional(isPlain ? 73 : 74, params.vertical);
    // A justified text without group 11 falls back on its insertion point. The test comes last,
    // when both alignments have been read.
    if constexpr (Io::READING)
        if (params.isJustified() && !io.has(11))
            params.alignmentPoint = text.insertion.xy();
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, MtextBody>& text) {
    io.subclass("AcDbMText");
    io.field(10, text.insertion);
    io.field(40, text.height);
    io.field(41, text.referenceWidth);
    io.field(71, text.attachment);
    io.field(72, text.drawingDirection);
    io.longText(1, 3, text.text);
    io.name(7, text.style, Target::TextStyle);
    describeExtrusion(io, header);
    // An angle is turned into a direction before group 11 is read, so a direction in the file
    // takes precedence over it. An angle of 90 degrees gives (0, 1, 0) in the entity's own plane.
    // The extrusion has to be known by now. Writing stores the direction alone.
    if constexpr (Io::READING) {
        double rotation = 0;
        io.angle(50, rotation);
        text.xDirection = withZ(polar(rotation), 0);
        // With neither an angle nor a direction it runs along the world's X axis, if it can.
        const bool alongWorldX = rotation == 0 && header.extrusion.x == 0;
        // With extrusion (0, 0, -1) the entity's own X axis is (-1, 0, 0), so a transformed
        // default would run backwards. World X can stay whenever the extrusion's x is 0, as the
        // two are then perpendicular. A zero extrusion defines no plane and leaves the direction
        // as it is.
        if (!alongWorldX && length(header.extrusion) > 0)
            text.xDirection = transformVector(text.xDirection, ocsMatrix(header.extrusion));
    }
    io.field(11, text.xDirection);
    io.optional(42, text.measuredWidth);
    io.optional(43, text.measuredHeight);
    if (io.since(AC1015)) {
        io.field(73, text.lineSpacingStyle);
        io.field(44, text.lineSpacingFactor);
    }
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, RtextBody>& text) {
    io.subclass("RText");
    io.field(10, text.insertion);
    describeExtrusion(io, header);
    io.angle(50, text.rotation);
    io.field(40, text.height);
    io.name(7, text.style, Target::TextStyle);
    io.field(70, text.flags);
    io.field(1, text.path);
}

/// The picture that an entity carries for programs that do not know its class.
template <typename Io>
void describeProxyGraphics(Io& io, Of<Io, VmBlob>& graphics) {
    // A size code counts only with group 310 right behind it, which tells it from the same number
    // used otherwise. The first of the two that fits ends the search. Writing uses 92 and leaves
    // out an empty picture.
    if constexpr (Io::READING) {
        for (const int sizeCode : {160, 92})
            if (const Io rest = io.after(sizeCode); !rest.empty() && rest.firstCode() == 310)
                return rest.bytes(310, graphics);
    } else if (!graphics.empty()) {
        io.constant(92, graphics.size());
        io.bytes(310, graphics);
    }
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, ArcAlignedTextBody>& text) {
    describeProxyGraphics(io, text.proxyGraphics);
    auto&& own = io.ownSubclass("AcDbArcAlignedText");
    own.field(1, text.text);
    own.field(2, text.font);
    own.field(3, text.bigFont);
    own.field(7, text.styleName);
    own.field(10, text.centre);
    own.field(40, text.radius);
    own.field(41, text.widthFactor);
    own.field(42, text.height);
    own.field(43, text.spacing);
    own.field(44, text.arcOffset);
    own.field(45, text.rightOffset);
    own.field(46, text.leftOffset);
    own.angle(50, text.startAngle);
    own.angle(51, text.endAngle);
    // The ten settings take the codes 70 to 79 in the order of this list: `reversed` is 70, `bold`
    // 74, `isShx` 79. A setting inserted in the middle would shift the codes after it.
    int code = 70;
    for (auto* setting :
         {&text.reversed, &text.direction, &text.alignment, &text.side, &text.bold, &text.italic,
          &text.underline, &text.characterSet, &text.pitchAndFamily, &text.isShx})
        own.field(code++, *setting);
    own.field(90, text.textColor);
    own.field(210, header.extrusion);
    own.field(280, text.wizard);
    own.field(330, text.arc);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, ShapeBody>& shape) {
    io.subclass("AcDbShape");
    describeThickness(io, header);
    io.field(10, shape.insertion);
    io.field(40, shape.size);
    io.field(2, shape.name);
    io.optionalAngle(50, shape.rotation);
    io.optional(41, shape.widthFactor, 1);
    io.optionalAngle(51, shape.oblique);
    describeExtrusion(io, header);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, ToleranceBody>& tolerance) {
    io.subclass("AcDbFcf");
    io.name(3, tolerance.dimStyle, Target::DimStyle);
    io.field(10, tolerance.insertion);
    io.field(1, tolerance.text);
    describeExtrusion(io, header);
    io.optional(11, tolerance.xDirection, X_AXIS);
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, LeaderBody>& leader) {
    io.subclass("AcDbLeader");
    io.name(3, leader.dimStyle, Target::DimStyle);
    io.field(71, leader.hasArrowhead);
    io.field(72, leader.pathType);
    io.field(73, leader.annotationType);
    io.field(74, leader.hookAlongHorizontal);
    io.field(75, leader.hasHookLine);
    io.field(40, leader.textHeight);
    io.field(41, leader.textWidth);
    // The count is derived from the list rather than kept in a field, so the two cannot disagree.
    io.constant(76, leader.vertices.size());
    io.list(10, leader.vertices);
    io.optional(77, leader.byBlockColor, COLOR_BY_LAYER);
    io.optional(340, leader.annotation);
    describeExtrusion(io, header);
    io.optional(211, leader.horizontalDirection, X_AXIS);
    io.optional(212, leader.blockOffset);
    io.optional(213, leader.annotationOffset);
}

/// Each type of dimension uses its own few of the points.
template <typename Io>
void describeDimensionGeometry(Io& io, Of<Io, DimensionBody>& dimension) {
    using enum DimensionType;
    // Indexed by the number of the type, so the order must be that of DimensionType. Linear and
    // aligned dimensions share the first name.
    constexpr std::array SUBCLASSES{"AcDbAlignedDimension",      "AcDbAlignedDimension",
                                    "AcDb2LineAngularDimension", "AcDbDiametricDimension",
                                    "AcDbRadialDimension",       "AcDb3PointAngularDimension",
                                    "AcDbOrdinateDimension"};
    // The type comes from three bits of a file and may be 7, beyond the seven names. It is then
    // treated as Ordinate, while `dimension.type` itself stays as it is.
    const DimensionType type = std::min(dimension.type, Ordinate);
    const bool isRadial = type == Diameter || type == Radius;
    io.subclass(SUBCLASSES[static_cast<std::size_t>(type)]);
    if (!isRadial) {
        io.field(13, dimension.firstPoint);
        io.field(14, dimension.secondPoint);
    }
    if (isRadial || type == Angular || type == Angular3Point)
        io.field(15, dimension.curvePoint);
    if (type == Angular)
        io.field(16, dimension.arcPoint);
    if (isRadial)
        io.field(40, dimension.leaderLength);
    if (type == Linear || type == Aligned) {
        io.optionalAngle(50, dimension.rotation);
        io.optionalAngle(52, dimension.oblique);
    }
    // A linear dimension is an aligned one with a further subclass, which opens after the shared
    // groups and holds none of its own.
    if (type == Linear)
        io.subclass("AcDbRotatedDimension");
}

template <typename Io>
void describeBody(Io& io, Of<Io, EntityHeader>& header, Of<Io, DimensionBody>& dimension) {
    constexpr int TYPE_MASK = 0x7;
    io.subclass("AcDbDimension");
    io.name(2, dimension.block, Target::Block);
    io.field(10, dimension.definitionPoint);
    io.field(11, dimension.textMiddle);
    io.optional(12, dimension.blockInsertion);
    // A copy, since the flag is dropped only from what goes out and the dimension itself keeps it.
    auto flags = dimension.flags;
    if (!io.since(AC1012))
        flags.clear(DimensionFlag::OwnsBlock);
    const auto typeOf = [](int word) { return static_cast<DimensionType>(word & TYPE_MASK); };
    // Type and flags share one number: 163 is type 3 with flags 160. The flags must leave the
    // lowest three bits alone, or they would change the type.
    converted(io, 70, static_cast<int>(dimension.type) | flags.bits(), [&](auto word) {
        dimension.type = typeOf(word);
        dimension.flags = Flags<DimensionFlag>::fromBits(word & ~TYPE_MASK);
    });
    if (io.since(AC1015)) {
        io.field(71, dimension.attachment);
        io.optional(72, dimension.lineSpacingStyle, LineSpacingStyle::AtLeast);
        io.optional(41, dimension.lineSpacingFactor, 1);
        io.optional(42, dimension.measurement);
    }
    io.optional(1, dimension.text);
    io.optionalAngle(53, dimension.textRotation);
    io.optionalAngle(51, dimension.horizontalDirection);
    io.optionalAngle(54, dimension.blockRotation);
    describeExtrusion(io, header);
    if (io.since(AC1009))
        io.name(3, dimension.dimStyle, Target::DimStyle);
    // Stays behind group 70, because `dimension.type` decides which points are read.
    describeDimensionGeometry(io, dimension);
}

}  // namespace vexal::dxf
