// The fields of texts, shapes and the other annotations.
#pragma once

#include "filelayer/dwg/bitcoded/entity_fields.h"

#include <charconv>

namespace vexal::dwg::bitcoded {

/// AC1015 leaves out what a text has at its default.
enum class Absent : std::uint8_t {
    Elevation = 0x01,
    AlignmentPoint = 0x02,
    Oblique = 0x04,
    Rotation = 0x08,
    WidthFactor = 0x10,
    Generation = 0x20,
    Horizontal = 0x40,
    Vertical = 0x80,
};

// A set bit means that the field is left out, because it equals that of a freshly made TextParams
// or, for the elevation, zero. A text in which only the rotation differs from its default gives
// 0xFF less 0x08, so 0xF7. On reading, the byte from the file replaces this result.
inline Flags<Absent> fieldsAtDefault(const TextBody& text) {
    const TextParams &params = text.params, usual;
    Flags<Absent> absent;
    absent.set(Absent::Elevation, text.insertion.z == 0);
    absent.set(Absent::AlignmentPoint, !params.isJustified());
    absent.set(Absent::Oblique, params.oblique == usual.oblique);
    absent.set(Absent::Rotation, params.rotation == usual.rotation);
    absent.set(Absent::WidthFactor, params.widthFactor == usual.widthFactor);
    absent.set(Absent::Generation, params.generation == usual.generation);
    absent.set(Absent::Horizontal, params.horizontal == usual.horizontal);
    absent.set(Absent::Vertical, params.vertical == usual.vertical);
    return absent;
}

// The byte of absent fields goes first, since a reader cannot tell without it what follows. On
// reading, a field that is left out keeps the value that `text` came with, so the text has to be a
// blank one with its defaults in place.
void describeCompactText(auto& ar, TextBody& text, EntityHeader& header) {
    TextParams& params = text.params;
    Flags<Absent> absent = fieldsAtDefault(text);
    ar.rc(absent);
    if (!absent.has(Absent::Elevation))
        ar.rd(text.insertion.z);
    ar.rd(text.insertion.x, text.insertion.y);
    // The insertion serves as the default for this point, so its x and y have to be read before
    // it.
    if (!absent.has(Absent::AlignmentPoint))
        ar.dd(params.alignmentPoint, text.insertion.xy());
    else if (ar.reading())
        params.alignmentPoint = text.insertion.xy();  // a justified text is placed by this point
    ar.be(header.extrusion);
    ar.bt(header.thickness);
    if (!absent.has(Absent::Oblique))
        ar.rd(params.oblique);
    if (!absent.has(Absent::Rotation))
        ar.rd(params.rotation);
    ar.rd(params.height);
    if (!absent.has(Absent::WidthFactor))
        ar.rd(params.widthFactor);
    ar.t(text.text);
    if (!absent.has(Absent::Generation))
        ar.bs(params.generation);
    if (!absent.has(Absent::Horizontal))
        ar.bs(params.horizontal);
    if (!absent.has(Absent::Vertical))
        ar.bs(params.vertical);
}

void describeFullText(auto& ar, TextBody& text, EntityHeader& header) {
    TextParams& params = text.params;
    ar.bd(text.insertion.z);
    ar.rd(text.insertion.x, text.insertion.y, params.alignmentPoint);
    ar.bd(header.extrusion, header.thickness, params.oblique, params.rotation, params.height,
          params.widthFactor);
    ar.t(text.text);
    ar.bs(params.generation, params.horizontal, params.vertical);
}

// Serves TEXT, ATTRIB and ATTDEF, which share one body. Extrusion and thickness are kept in the
// entity's header though the file has them among the body's fields, so the header is handed on.
void describe(auto& ar, TextBody& text, const BodyContext& entity) {
    if (ar.r2000())
        describeCompactText(ar, text, entity.header);
    else
        describeFullText(ar, text, entity.header);
    // Has to wait until the justification is read. The compact form may just have filled the point
    // from the insertion, and it stays only if the text turns out to be justified.
    if (!text.params.isJustified())
        text.params.alignmentPoint = {};

    if (entity.links.code != TypeCode::Text) {
        ar.t(text.tag);
        ar.bs(text.fieldLength);
        ar.rc(text.attributeFlags);
    }
    if (entity.links.code == TypeCode::Attdef)
        ar.t(text.prompt);
    ar.hardPointer(text.style);
}

void describe(auto& ar, MtextBody& mtext, const BodyContext& entity) {
    ar.bd(mtext.insertion, entity.header.extrusion, mtext.xDirection, mtext.referenceWidth,
          mtext.height);
    ar.bs(mtext.attachment, mtext.drawingDirection);
    ar.bd(mtext.measuredHeight, mtext.measuredWidth);
    ar.t(mtext.text);
    if (ar.r2000()) {
        ar.bs(mtext.lineSpacingStyle);
        ar.bd(mtext.lineSpacingFactor);
        ar.trailer({false});
    }
    ar.hardPointer(mtext.style);
}

void describe(auto& ar, RtextBody& rtext, const BodyContext& entity) {
    ar.bd(rtext.insertion, entity.header.extrusion, rtext.rotation, rtext.height);
    ar.bs(rtext.flags);
    ar.t(rtext.path);
    ar.hardPointer(rtext.style);
}

// Numbers that the file has as text. One loop serves both directions: the value becomes a decimal
// string, `t` writes that string or replaces it with the one from the file, and the result is
// parsed back into the value.
void describeAsDecimals(auto& ar, std::initializer_list<double*> values) {
    // The shortest exact form that to_chars gives for a double has at most 24 characters, so it
    // fits and needs no test for failure.
    constexpr std::size_t LONGEST_DOUBLE = 32;
    for (double* value : values) {
        std::string digits(LONGEST_DOUBLE, '\0');
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), *value).ptr;
        digits.resize(static_cast<std::size_t>(end - digits.data()));
        ar.t(digits);
        *value = stringToDouble(digits);
    }
}

void describe(auto& ar, ArcAlignedTextBody& text, const BodyContext& entity) {
    describeAsDecimals(ar, {&text.height, &text.widthFactor, &text.spacing});
    ar.t(text.styleName, text.font, text.bigFont, text.text);
    describeAsDecimals(ar, {&text.arcOffset, &text.rightOffset, &text.leftOffset});
    ar.bd(text.centre, text.radius, text.startAngle, text.endAngle, entity.header.extrusion);
    ar.bl(text.textColor);
    ar.bs(text.characterSet, text.pitchAndFamily, text.isShx, text.bold, text.italic,
          text.underline, text.alignment, text.reversed, text.wizard, text.side, text.direction);
    ar.hardPointer(text.arc);
}

void describe(auto& ar, ShapeBody& shape, const BodyContext& entity) {
    ar.bd(shape.insertion, shape.size, shape.rotation, shape.widthFactor, shape.oblique,
          entity.header.thickness);
    ar.bs(shape.number);
    ar.bd(entity.header.extrusion);
    ar.hardPointer(shape.style);
}

void describe(auto& ar, ToleranceBody& tolerance, const BodyContext& entity) {
    if (!ar.r2000()) {
        // Copies of the style's text height and gap, which is usually half of it.
        ar.bs(0);
        // Only the height is kept on reading; the gap goes into a temporary and is lost. A height
        // of 3 is written with a gap of 1.5.
        ar.bd(tolerance.textHeight, tolerance.textHeight / 2);
    }
    ar.bd(tolerance.insertion, tolerance.xDirection, entity.header.extrusion);
    ar.t(tolerance.text);
    ar.hardPointer(tolerance.dimStyle);
}

/// No file says so: a straight leader has a hook when it would meet its annotation at a slant.
inline bool needsHookLine(const LeaderBody& leader) {
    const double levelEnough = std::cos(toRadians(15));
    const std::size_t count = leader.vertices.size();
    if (count < 2 || leader.pathType != LeaderPath::Straight ||
        leader.annotationType == LeaderAnnotation::None)
        return false;
    const Point3d last = leader.vertices[count - 1] - leader.vertices[count - 2];
    // Comparing with the length times cos 15°, about 0.966, avoids a division, and a last segment
    // of no length gives 0 < 0, hence no hook. With the horizontal direction along x, a segment of
    // (1, 1) gives 1 < 1.37 and gets a hook; (10, 1) gives 10 < 9.71 and gets none. With abs, the
    // leader may arrive from either side.
    return std::abs(dot(last, normalizeVector(leader.horizontalDirection))) <
           levelEnough * length(last);
}

/// The fields without a name are copies of the dimension style's, or of unknown meaning.
void describeLeader(auto& ar, LeaderBody& leader, EntityHeader& header) {
    // A constant in these calls only holds the place of a field: on reading, nothing in the leader
    // receives the value.
    ar.b(false);
    ar.bs(leader.annotationType, leader.pathType);
    ar.bdList(leader.vertices, ar.blCount(leader.vertices.size()));
    // Written as the first vertex, or as the origin for a leader with none. On reading, the value
    // is taken out of the stream and dropped.
    Point3d planeOrigin = leader.vertices.empty() ? Point3d{} : leader.vertices.front();
    ar.bd(planeOrigin, header.extrusion, leader.horizontalDirection, leader.blockOffset);
    if (ar.version >= FileVersion::AC1014)
        ar.bd(leader.annotationOffset);
    if (!ar.r2000())
        ar.bd(0.0);
    ar.bd(leader.textHeight, leader.textWidth);
    ar.b(leader.hookAlongHorizontal, leader.hasArrowhead);
    ar.bs(0);
    if (!ar.r2000()) {
        ar.bd(0.0);
        ar.b(false, false);
        ar.bs(0, leader.byBlockColor);
    }
    ar.trailer({false, false});
    ar.hardPointer(leader.annotation, leader.dimStyle);
    // Worked out last, when the vertices, path type, annotation type and direction that it rests
    // on have been read.
    leader.hasHookLine = needsHookLine(leader);
}

void describe(auto& ar, LeaderBody& leader, const BodyContext& entity) {
    describeEitherRelease(ar, leader,
                          [&](LeaderBody& body) { describeLeader(ar, body, entity.header); });
}

// The bit for the text's place has the opposite sense of UserPlacedText. A dimension with neither
// flag is stored as 8 | 1 = 9, one with both as 8 | 2 = 10. On reading, the other bits are ignored
// and the other flags stay as they are.
void describeDimensionFlags(auto& ar, Flags<DimensionFlag>& flags) {
    constexpr unsigned DEFAULT_TEXT_PLACE = 1, OWNS_BLOCK = 2, ALWAYS_SET = 8;
    unsigned stored = ALWAYS_SET | (flags.has(DimensionFlag::OwnsBlock) ? OWNS_BLOCK : 0) |
                      (flags.has(DimensionFlag::UserPlacedText) ? 0 : DEFAULT_TEXT_PLACE);
    ar.rc(stored);
    flags.set(DimensionFlag::OwnsBlock, stored & OWNS_BLOCK);
    flags.set(DimensionFlag::UserPlacedText, !(stored & DEFAULT_TEXT_PLACE));
}

// The type is known before a point is read, since the blank entity that TypeCodes holds for a
// dimension's code has it set. The order of the points depends on it: a radius has the definition
// point first, a diameter the curve point.
void describeDimensionPoints(auto& ar, DimensionBody& dimension) {
    Point3d &definition = dimension.definitionPoint, &curve = dimension.curvePoint;
    Point3d &first = dimension.firstPoint, &second = dimension.secondPoint;
    switch (dimension.type) {
    case DimensionType::Ordinate: {
        unsigned alongX = dimension.flags.has(DimensionFlag::OrdinateX);
        ar.bd(definition, first, second);
        ar.rc(alongX);
        return dimension.flags.set(DimensionFlag::OrdinateX, alongX & 1);
    }
    case DimensionType::Aligned:
        return ar.bd(first, second, definition, dimension.oblique);
    case DimensionType::Angular3Point:
        return ar.bd(definition, first, second, curve);
    case DimensionType::Angular:
        ar.rd(dimension.arcPoint.x, dimension.arcPoint.y);
        // The file has only x and y here. The z is that of the text's middle, so describe() has to
        // deal with the middle first.
        dimension.arcPoint.z = dimension.textMiddle.z;
        return ar.bd(first, second, curve, definition);
    case DimensionType::Radius:
        return ar.bd(definition, curve, dimension.leaderLength);
    case DimensionType::Diameter:
        return ar.bd(curve, definition, dimension.leaderLength);
    default:
        return ar.bd(first, second, definition, dimension.oblique, dimension.rotation);
    }
}

void describe(auto& ar, DimensionBody& dimension, const BodyContext& entity) {
    // Goes out as 1, 1, 1; a scale read from a file is dropped with this local.
    Point3d blockScale{1, 1, 1};
    ar.bd(entity.header.extrusion);
    ar.rd(dimension.textMiddle.x, dimension.textMiddle.y);
    ar.bd(dimension.textMiddle.z);
    describeDimensionFlags(ar, dimension.flags);
    ar.t(dimension.text);
    ar.bd(dimension.textRotation, dimension.horizontalDirection, blockScale,
          dimension.blockRotation);
    if (ar.r2000()) {
        ar.bs(dimension.attachment, dimension.lineSpacingStyle);
        ar.bd(dimension.lineSpacingFactor, dimension.measurement);
    }
    ar.rd(dimension.blockInsertion.x, dimension.blockInsertion.y);
    describeDimensionPoints(ar, dimension);
    ar.hardPointer(dimension.dimStyle, dimension.block);
}

}  // namespace vexal::dwg::bitcoded
