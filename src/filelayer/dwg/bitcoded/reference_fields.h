// The fields of the entities that show something kept elsewhere or in another form.
#pragma once

#include "filelayer/dwg/bitcoded/entity_fields.h"

namespace vexal::dwg::bitcoded {

void describe(auto&, EmptyBody&, const BodyContext&) {}

/// Its own data means nothing to us.
void describe(auto& ar, ProxyBody&, const BodyContext&) {
    // Such an entity can be read, with its data passed over, but not written, as there is nothing
    // to write back.
    if (!ar.reading())
        ar.fail();
}

/// The rest of a block's definition is in its record.
void describe(auto& ar, BlockBody& block, const BodyContext&) {
    ar.t(block.name);
}

// Stores a scale in as few values as its form allows. For Unit and UnitX the x value is not in the
// file, so on reading the caller must pass a scale whose x is already 1.
void describeCompactScale(auto& ar, Point3d& scale) {
    enum class Form : std::uint8_t { Free, UnitX, Uniform, Unit };
    Form form = Form::Free;
    // Picks the form for writing; on reading, bb replaces it. A scale of (2, 2, 2) is Uniform and
    // takes one number, (1, 2, 3) is Free. UnitX is understood on reading but not chosen here.
    if (scale.x == scale.y && scale.x == scale.z)
        form = scale.x == 1 ? Form::Unit : Form::Uniform;
    ar.bb(form);
    if (form == Form::Free || form == Form::Uniform)
        ar.rd(scale.x);
    if (form == Form::Free || form == Form::UnitX) {
        // Both are coded relative to x, which must therefore be known first.
        ar.dd(scale.y, scale.x);
        ar.dd(scale.z, scale.x);
    } else {
        scale.y = scale.z = scale.x;
    }
}

void describe(auto& ar, InsertBody& insert, const BodyContext& entity) {
    ar.bd(insert.insertion);
    if (ar.r2000())
        describeCompactScale(ar, insert.scale);
    else
        ar.bd(insert.scale);
    ar.bd(insert.rotation, entity.header.extrusion);
    // When writing, the flag follows from whether the links name a first attribute, not from the
    // insert's own field.
    insert.attributesFollow = ar.choice(static_cast<bool>(entity.links.members.first));
    ar.hardPointer(insert.block);
    if (insert.attributesFollow)
        describeMembers(ar, entity.links);
    // Only the type code tells whether a grid follows. For a plain insert the counts and spacings
    // keep the values they had.
    if (entity.links.code == TypeCode::Minsert) {
        ar.bs(insert.columnCount, insert.rowCount);
        ar.bd(insert.columnSpacing, insert.rowSpacing);
    }
}

/// Before AC1015 the view is in the extended data.
void describe(auto& ar, ViewportBody& viewport, const BodyContext& entity) {
    ar.bd(viewport.centre, viewport.width, viewport.height);
    // An older file ends here with the pointer to the viewport header, and the fields below keep
    // their values.
    if (!ar.r2000())
        return ar.hardPointer(entity.links.viewportHeader);

    ViewParameters& view = viewport.view;
    SnapAndGrid& snap = viewport.snap;
    ar.bd(view.target, view.direction, view.twist, view.height, view.lensLength, view.frontClip,
          view.backClip, snap.snapAngle);
    ar.rd(view.centre, snap.snapBase, snap.snapSpacing, snap.gridSpacing);
    ar.bs(snap.circleZoom);
    // The count is an argument of the call, so it is dealt with before the list, whose handles
    // rely on it.
    ar.referenceList(Link::HardPointer, viewport.frozenLayers,
                     ar.blCount(viewport.frozenLayers.size()));
    ar.bl(viewport.flags);
    ar.t(viewport.styleSheet);
    ar.rc(view.renderMode);
    ar.b(viewport.ucsIconAtOrigin, viewport.ucsPerViewport);
    describeUcs(ar, viewport.ucs);
    ar.hardPointer(viewport.clipEntity, entity.links.viewportHeader, viewport.ucs.namedUcs,
                   viewport.ucs.baseUcs);
}

/// A file does not repeat the first vertex of a polygon.
void describeClipBoundary(auto& ar, ImageBody& image) {
    std::vector<Point2d>& vertices = image.clipVertices;
    ar.bs(image.clipType);
    // A rectangle is two opposite corners without a count, whereas a polygon gives its count
    // first.
    if (image.clipType == ImageClipType::Rectangle)
        return ar.rdList(vertices, 2);

    // A closed square has five vertices, the last equal to the first, and is stored as four. A
    // single vertex does not count as closed, or nothing would be left of it.
    const bool isClosed = vertices.size() > 1 && vertices.front() == vertices.back();
    ar.rdList(vertices, ar.blCount(vertices.size() - isClosed));
}

/// A wipeout too.
void describe(auto& ar, ImageBody& image, const BodyContext&) {
    ar.bl(image.classVersion);
    ar.bd(image.insertion, image.uVector, image.vVector);
    ar.rd(image.size);
    ar.bs(image.displayFlags);
    ar.b(image.clipping);
    ar.rc(image.brightness, image.contrast, image.fade);
    describeClipBoundary(ar, image);
    ar.hardPointer(image.imageDef);
    ar.hardOwner(image.imageDefReactor);
}

void describe(auto& ar, Ole2FrameBody& frame, const BodyContext&) {
    ar.bs(frame.oleType);
    if (ar.r2000())
        ar.bs(frame.space);
    ar.bytes(frame.data, ar.blCount(frame.data.size()));
    if (ar.r2000())
        ar.rc(frame.quality);
}

/// The text is scrambled and cut into blocks, the last of them empty.
inline void describeSatText(InArchive& ar, VmBlob& text) {
    // A length of zero ends the text. Carriage returns are recognised in their stored form, before
    // the byte is unscrambled. The same function serves both directions, so it must be its own
    // inverse.
    while (const std::uint32_t length = ar.data.bl())
        for (const std::uint8_t byte : ar.data.bytes(length))
            if (byte != '\r')
                text.push_back(scrambleSatByte(byte));
}

inline void describeSatText(OutArchive& ar, const VmBlob& text) {
    constexpr std::size_t BLOCK_SIZE = 4096;
    // A text of 10000 bytes becomes blocks of 4096, 4096 and 1808. An empty text gives no block,
    // just the closing zero.
    for (ByteSpan rest = text; !rest.empty();) {
        const ByteSpan block = rest.first(std::min(rest.size(), BLOCK_SIZE));
        ar.blCount(block.size());
        for (const std::uint8_t byte : block)
            ar.data.rc(scrambleSatByte(byte));
        rest = rest.subspan(block.size());
    }
    ar.data.bl(0);
}

void describe(auto& ar, AcisBody& solid, const BodyContext&) {
    constexpr int SCRAMBLED_TEXT = 1;
    // The bit says that there is no solid, and then neither encoding nor text follows.
    if (!ar.choice(solid.satData.empty())) {
        int encoding = SCRAMBLED_TEXT;
        ar.b(true);
        ar.bs(encoding);
        // Can only happen on reading, since the value written is the constant itself.
        if (encoding != SCRAMBLED_TEXT)
            return ar.fail();
        describeSatText(ar, solid.satData);
    }
    ar.trailer({false, true});  // no cached wireframe, and no second body
}

}  // namespace vexal::dwg::bitcoded
