// The bodies of the entities: first the fields that every one of its kind has, then the optional
// ones, each with its bit among the options in the record's head.
#pragma once

#include "filelayer/dwg/bytecoded/entity_fields.h"

namespace vexal::dwg::bytecoded {

/// What a body shares with the rest of its record.
struct BodyContext {
    EntityHead head;
    double elevation = 0;  ///< the z of all points that are stored without one
    std::uint32_t owner = 0;
};

/// Whether the points of this kind have a z of their own, and the record no elevation.
bool isSpatial(const auto& ar, EntityKind kind) {
    return ar.since(AC1006) && (kind == EntityKind::Line || kind == EntityKind::Point ||
                                kind == EntityKind::Line3d || kind == EntityKind::Face3d);
}

// Each `describe` goes through one kind of body in file order, with the same code for both
// directions. When reading, the head and the elevation in the context must be filled beforehand,
// since options and points depend on them. When writing, they are complete only after `describe`
// returns, so the head can be stored only then. An object serves one entity, as `hasElevation_` is
// never reset.
template <typename Stream>
class BodyFields {
    static constexpr bool READING = Archive<Stream>::reading();

public:
    BodyFields(Archive<Stream>& ar, EntityHeader& header, BodyContext& context)
        : ar_(ar), header_(header), context_(context) {}

    void describe(EmptyBody&) {
        if (header_.kind == EntityKind::Seqend)
            ar_.u32(context_.owner);
    }

    void describe(LineBody& line) {
        worldPoints({&line.start, &line.end});
        // Does not clash with the bit of the first point: points have bits of their own only
        // before AC1006, the extrusion only from then on.
        extrusion(0x1);
    }

    void describe(PointBody& point) {
        worldPoints({&point.position});
        extrusion(0x1);
        if (ar_.since(AC1006))
            real(0x2, point.angle);
    }

    void describe(CircleBody& circle) {
        planar(circle.centre);
        ar_.f64(circle.radius);
        describePlane({&circle.centre, 1});
    }

    void describe(ArcBody& arc) {
        planar(arc.centre);
        ar_.f64(arc.radius, arc.startAngle, arc.endAngle);
        describePlane({&arc.centre, 1});
    }

    void describe(FaceBody& face) {
        auto& [first, second, third, fourth] = face.corners;
        worldPoints({&first, &second, &third, &fourth});
        // The corners of a Face3d can have a z each, so it has no common plane to describe. Its
        // bit 0x1 is free for the edges from AC1006 on, when the corners no longer use it.
        if (header_.kind != EntityKind::Face3d)
            describePlane(face.corners);
        else if (ar_.since(AC1006))
            word(0x1, face.invisibleEdges);
    }

    void describe(ShapeBody& shape) {
        planar(shape.insertion);
        ar_.f64(shape.size);
        // Made unsigned first, so that a negative number such as -1 becomes 65535 and lets `count`
        // fail instead of being cut to a byte.
        shape.number = static_cast<std::int16_t>(
            ar_.template count<std::uint8_t>(static_cast<std::uint16_t>(shape.number)));
        real(0x1, shape.rotation);
        style(0x2, shape.style);
        real(0x4, shape.widthFactor, 1);
        real(0x8, shape.oblique);
        extrusion(0x10);
    }

    void describe(TextBody& text) {
        planar(text.insertion);
        ar_.f64(text.params.height);
        ar_.text(text.text);
        if (header_.kind == EntityKind::Text)
            return describeTextOptions(text, 0);

        if (header_.kind == EntityKind::Attdef)
            ar_.text(text.prompt);
        ar_.text(text.tag);
        ar_.u8(text.attributeFlags);
        // We know no file with the first option, so its field is read only if there is room for it.
        if (option(0x1, false) && bytesBeyond(0x2, {8, 8, 8, 1, 1, 1, 16, 24, 1}) > 0)
            ar_.u8(text.fieldLength);
        // Shifted by 1, these options take the bits 0x2 to 0x200, as 0x1 is that of the field
        // length.
        describeTextOptions(text, 1);
    }

    void describe(BlockBody& block) {
        planar(block.basePoint);
        if (option(0x2, ar_.since(AC1009) && !block.xrefPath.empty()))
            ar_.text(block.xrefPath);
        if (option(0x4, ar_.since(AC1009)))
            ar_.text(block.name);
    }

    void describe(InsertBody& insert) {
        ar_.index(insert.block, Target::Block);
        planar(insert.insertion);
        // An absent scale or count means 1, an absent angle or spacing 0, so an insert with just
        // these values stores none of them.
        real(0x1, insert.scale.x, 1);
        real(0x2, insert.scale.y, 1);
        real(0x4, insert.rotation);
        real(0x8, insert.scale.z, 1);
        word(0x10, insert.columnCount, 1);
        word(0x20, insert.rowCount, 1);
        real(0x40, insert.columnSpacing);
        real(0x80, insert.rowSpacing);
        extrusion(0x100);
    }

    void describe(PolylineBody& polyline) {
        elevation(polyline.elevation);
        byte(0x1, polyline.flags);
        real(0x2, polyline.startWidth);
        real(0x4, polyline.endWidth);
        extrusion(0x8);
        if (!ar_.since(AC1004))
            return;
        word(0x10, polyline.mCount);
        word(0x20, polyline.nCount);
        word(0x40, polyline.mDensity);
        word(0x80, polyline.nDensity);
        word(0x100, polyline.surfaceType);
    }

    void describe(VertexBody& vertex) {
        // A face of a polyface mesh has indices in place of a point, and bit 0x4000 says that no
        // point follows.
        const bool isFace =
            vertex.flags.has(VertexFlag::Polyface) && !vertex.flags.has(VertexFlag::Mesh);
        if (!option(0x4000, isFace))
            planar(vertex.point);
        // The flag keeps a width of 0 that was given apart from one that is absent, so the bit
        // cannot depend on the value.
        if ((vertex.startWidthGiven = option(0x1, vertex.startWidthGiven)))
            ar_.f64(vertex.startWidth);
        if ((vertex.endWidthGiven = option(0x2, vertex.endWidthGiven)))
            ar_.f64(vertex.endWidth);
        real(0x4, vertex.bulge);
        byte(0x8, vertex.flags);
        if (option(0x10, vertex.flags.has(VertexFlag::HasTangent) || vertex.tangentDirection != 0))
            ar_.f64(vertex.tangentDirection);
        for (std::size_t i = 0; i < vertex.faceIndices.size(); ++i)
            word(0x20U << i, vertex.faceIndices[i]);
    }

    void describe(DimensionBody& dimension) {
        ar_.index(dimension.block, Target::Block);
        // Comes before the definition point so that the z of the text middle is the one that
        // counts: before AC1006, `planar` would otherwise take that of the definition point.
        elevation(dimension.textMiddle.z);
        dimensionPoint(dimension.definitionPoint, ar_.since(AC1006));
        planar(dimension.textMiddle);
        if (option(0x1, dimension.blockInsertion.xy() != Point2d{}))
            ar_.f64(dimension.blockInsertion.x, dimension.blockInsertion.y);
        describeDimensionType(dimension);
        if (option(0x4, !dimension.text.empty()))
            ar_.text(dimension.text);
        describeDimensionPoints(dimension);
        real(0x80, dimension.leaderLength);
        real(0x100, dimension.rotation);
        real(0x200, dimension.oblique);
        real(0x400, dimension.textRotation);
        // The fields of unknown options are passed over by length: with 40 bytes left and both
        // later options set, 40 - 24 - 2 = 14 are skipped. Otherwise the extrusion would be read
        // from the wrong place.
        if constexpr (READING)
            if (option(UNKNOWN_DIMENSION_OPTIONS, false))
                ar_.skip(bytesBeyond(0x4000, {24, 2}));
        extrusion(0x4000);
        if (option(0x8000, static_cast<bool>(dimension.dimStyle)))
            ar_.index(dimension.dimStyle, Target::DimStyle);
    }

    /// Its view is in its extended data.
    void describe(ViewportBody& viewport) {
        ar_.f64(viewport.centre, viewport.width, viewport.height);
        ar_.i16(viewport.status);
    }

private:
    // The bits 0x800, 0x1000 and 0x2000, for which there is no field size to count with.
    static constexpr unsigned UNKNOWN_DIMENSION_OPTIONS = 0x3800;

    /// Whether the field with this bit is there: `whenWriting`, or what the file says.
    bool option(unsigned bit, bool whenWriting) {
        // Writing sets bits but never clears one, so a bit that was set beforehand makes its field
        // be written too. If `bit` has several bits, one of them is enough.
        std::uint16_t& options = context_.head.options;
        if (!READING && whenWriting)
            options |= static_cast<std::uint16_t>(bit);
        return (options & bit) != 0;
    }

    /// How many more bytes are left to read than the options from `bit` on take, given their sizes.
    std::size_t bytesBeyond(unsigned bit, std::initializer_list<std::size_t> sizes) {
        std::size_t left = 0;
        if constexpr (READING)
            left = ar_.data.remaining();
        for (const std::size_t size : sizes) {
            // `min` keeps the unsigned `left` from wrapping in a record that is too short.
            left -= option(bit, false) ? std::min(size, left) : 0;
            bit <<= 1;
        }
        return left;
    }

    // When reading, a clear bit leaves the value alone, so it must already hold `absent`: a width
    // factor has to start as 1, not 0.
    void real(unsigned bit, double& value, double absent = 0) {
        if (option(bit, value != absent))
            ar_.f64(value);
    }

    void word(unsigned bit, std::int16_t& value, std::int16_t absent = 0) {
        if (option(bit, value != absent))
            ar_.i16(value);
    }

    void byte(unsigned bit, auto& value) {
        if (option(bit, toRaw<std::uint8_t>(value) != 0))
            ar_.u8(value);
    }

    void extrusion(unsigned bit) {
        if (ar_.since(AC1006) && option(bit, header_.hasExtrusion()))
            ar_.f64(header_.extrusion);
    }

    void style(unsigned bit, Handle& record) {
        // A clear bit stands for the first style, which is therefore assigned when reading, not
        // just left out when writing.
        const Handle first = ar_.numbering().recordAt(Target::TextStyle, 0);
        if (option(bit, record != first))
            ar_.template index<std::uint8_t>(record, Target::TextStyle);
        else
            record = first;
    }

    /// The first z that is written decides for all.
    void elevation(double& z) {
        // Later points take over the first z, as the record has room for only one: of z 5 and then
        // 7, both end up as 5. When reading, the elevation in the context stays as it is.
        if (!READING && !std::exchange(hasElevation_, true))
            context_.elevation = z;
        z = context_.elevation;
    }

    void planar(Point3d& point) {
        ar_.f64(point.x, point.y);
        elevation(point.z);
    }

    /// AC1003 gave a z to the points of two kinds, each with an option of its own; AC1006 to those
    /// of four kinds, all or none.
    void worldPoints(std::initializer_list<Point3d*> points) {
        const EntityKind kind = header_.kind;
        const bool spatial = isSpatial(ar_, kind);
        const bool oneByOne =
            !spatial && (kind == EntityKind::Line3d || kind == EntityKind::Face3d);
        Flags<HeadFlag>& flags = context_.head.flags;
        // The flag is set if no point has a z other than 0, and then x and y suffice. Points
        // (1,2,0) and (3,4,5) leave it clear, and both are written with three coordinates.
        if (!READING && spatial)
            flags.set(HeadFlag::Elevation,
                      std::ranges::all_of(points, [](Point3d* point) { return point->z == 0; }));
        unsigned bit = 1;
        for (Point3d* point : points) {
            // When writing, `option(bit, true)` sets the bit of each point. A file may have it
            // clear, and then the z comes from the elevation.
            if (oneByOne ? option(bit, true) : spatial && !flags.has(HeadFlag::Elevation))
                ar_.f64(*point);
            else
                planar(*point);
            bit <<= 1;
        }
    }

    /// The extrusion, and a z that some programs give in place of the elevation.
    void describePlane(std::span<Point3d> points) {
        extrusion(0x1);
        // Nothing here sets this bit. If a file has it, the points have already received the
        // earlier elevation and must be given the new one.
        if (!option(0x2, false))
            return;
        ar_.f64(context_.elevation);
        for (Point3d& point : points)
            point.z = context_.elevation;
    }

    /// An attribute has the options of a text, `shift` bits higher.
    void describeTextOptions(TextBody& text, int shift) {
        TextParams& params = text.params;
        real(0x1U << shift, params.rotation);
        real(0x2U << shift, params.widthFactor, 1);
        real(0x4U << shift, params.oblique);
        style(0x8U << shift, text.style);
        byte(0x10U << shift, params.generation);
        byte(0x20U << shift, params.horizontal);
        // Done before `isJustified()` and the option of the vertical value are evaluated, so that
        // they agree on what such a file can hold.
        if (!ar_.since(AC1009))
            params.vertical = VerticalJustification::Baseline;
        const bool hasAlignmentPoint = option(0x40U << shift, params.isJustified());
        if (hasAlignmentPoint)
            ar_.f64(params.alignmentPoint);
        extrusion(0x80U << shift);
        byte(0x100U << shift, params.vertical);
        // When reading, the vertical value has only now come in, so `isJustified()` is asked
        // again. A justified text without an alignment point gets its insertion point.
        if (params.isJustified() && !hasAlignmentPoint)
            params.alignmentPoint = text.insertion.xy();
    }

    void describeDimensionType(DimensionBody& dimension) {
        constexpr int TYPE_MASK = 0x7;
        // Cleared before the byte is put together, so that it does not get into the file.
        dimension.flags.clear(DimensionFlag::OwnsBlock);
        int stored = static_cast<int>(dimension.type) | dimension.flags.bits();
        byte(0x2, stored);
        // With 0x81 stored, the type is 1 and the flags are 0x80.
        dimension.type = static_cast<DimensionType>(stored & TYPE_MASK);
        dimension.flags = Flags<DimensionFlag>::fromBits(stored & ~TYPE_MASK);
    }

    void dimensionPoint(Point3d& point, bool hasZ) {
        if (hasZ)
            ar_.f64(point);
        else
            planar(point);
    }

    /// From AC1006 on all but the last have a z. But not all programs agree about the last two, so
    /// there the length of the record decides.
    void describeDimensionPoints(DimensionBody& dimension) {
        const auto describePoint = [this](unsigned bit, Point3d& point, bool hasZ) {
            if (option(bit, point != Point3d{}))
                dimensionPoint(point, hasZ && ar_.since(AC1006));
        };
        describePoint(0x8, dimension.firstPoint, true);
        describePoint(0x10, dimension.secondPoint, true);
        // Unknown options take an unknown share of the length, so with them the layout is assumed
        // that is also written: a z for the curve point, none for the arc point.
        const bool asUsual = !READING || option(UNKNOWN_DIMENSION_OPTIONS, false);
        // The sizes cover both points without a z and what can follow them. If nothing follows, 32
        // bytes leave 0, so neither has a z; 40 leave 8, so only this one has; 48 leave 16, and
        // the next check finds 24 - 16 = 8 for the other.
        describePoint(0x20, dimension.curvePoint,
                      asUsual || bytesBeyond(0x20, {16, 16, 8, 8, 8, 8, 0, 0, 0, 24, 2}) >= 8);
        describePoint(0x40, dimension.arcPoint,
                      !asUsual && bytesBeyond(0x40, {16, 8, 8, 8, 8, 0, 0, 0, 24, 2}) >= 8);
    }

    Archive<Stream>& ar_;
    EntityHeader& header_;
    BodyContext& context_;
    bool hasElevation_ = false;
};

}  // namespace vexal::dwg::bytecoded
