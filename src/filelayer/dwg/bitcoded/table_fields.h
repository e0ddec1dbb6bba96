// The fields of the symbol tables and of their records.
#pragma once

#include "filelayer/database/records.h"
#include "filelayer/dwg/bitcoded/dim_fields.h"
#include "filelayer/dwg/bitcoded/entity_fields.h"

namespace vexal::dwg::bitcoded {

// clang-format off
template <typename Record> inline constexpr TypeCode RECORD_CODE = TypeCode::None;
// The code that an object must have to be read as this type of record; the reader passes over one
// that differs.
template <> inline constexpr TypeCode RECORD_CODE<BlockHeader> = TypeCode::BlockHeader;
template <> inline constexpr TypeCode RECORD_CODE<LayerRecord> = TypeCode::Layer;
template <> inline constexpr TypeCode RECORD_CODE<TextStyleRecord> = TypeCode::TextStyle;
template <> inline constexpr TypeCode RECORD_CODE<LinetypeRecord> = TypeCode::Linetype;
template <> inline constexpr TypeCode RECORD_CODE<NamedViewRecord> = TypeCode::View;
template <> inline constexpr TypeCode RECORD_CODE<UcsRecord> = TypeCode::Ucs;
template <> inline constexpr TypeCode RECORD_CODE<VportRecord> = TypeCode::Vport;
template <> inline constexpr TypeCode RECORD_CODE<AppIdRecord> = TypeCode::AppId;
template <> inline constexpr TypeCode RECORD_CODE<DimStyleRecord> = TypeCode::DimStyle;
template <> inline constexpr TypeCode RECORD_CODE<ViewportHeaderRecord> = TypeCode::ViewportHeader;
// clang-format on

/// The object that stands for a table.
struct TableControl {
    Identity identity;
    std::vector<Handle> entries;  ///< none where a record has been deleted
    /// Model and paper space, or BYBLOCK and BYLAYER; the other tables have none.
    std::vector<Handle> fixtures;
};

/// What a file keeps in a record that the database keeps elsewhere.
struct RecordLinks {
    // Of a block.
    BlockBody definition;
    Handle blockEntity, endblk;
    Chain entities;
    std::vector<Handle> inserts;

    // Of a dimension style.
    ArrowNames arrows;
};

/// Anonymous blocks and further paper spaces are stored without their number: "*D" for "*D12".
/// Nothing for any other name.
std::optional<std::string_view> numberlessStem(std::string_view blockName);

/// Some programs give the number of entries as a BS, which differs from a BL above 255.
inline std::size_t describeEntryCount(InArchive& ar, std::size_t) {
    // A BL above 255 takes 2 + 32 = 34 bits. With fewer left, the count is a BS, or a small BL
    // that a BS reads alike. A count of 300 given as a BS takes 2 + 16 = 18 bits and is recognised
    // by that.
    constexpr unsigned LONG_BL_BITS = 34;
    return ar.data.bitsLeft() < LONG_BL_BITS ? ar.data.bs() : ar.data.bl();
}

inline std::size_t describeEntryCount(OutArchive& ar, std::size_t count) {
    return ar.blCount(count);
}

void describeControl(auto& ar, TypeCode records, TableControl& control) {
    // Takes up the owner that describeNonEntity asks for; a control has no place to keep one.
    Handle noOwner;
    describeNonEntity(ar, control.identity, noOwner, [&] {
        // The count is an argument, so it is read or written ahead of the handles, though it
        // stands after them here.
        ar.referenceList(Link::SoftOwner, control.entries,
                         describeEntryCount(ar, control.entries.size()));
        // These two tables have exactly two fixtures, so no count is stored for them.
        if (records == TypeCode::BlockHeader || records == TypeCode::Linetype)
            ar.referenceList(Link::HardOwner, control.fixtures, 2);
        // The length of a second list, which only repeats some of the entries.
        if (records == TypeCode::DimStyle && ar.r2000() && !ar.reading())
            ar.rc(0);
    });
}

/// As that many bytes that are not zero, and one that is.
std::size_t describeUnaryCount(auto& ar, std::size_t whenWriting) {
    // A count of 3 is written as 1, 1, 1, 0. On reading, each byte replaces `more`, so whenWriting
    // has no influence on the result.
    for (std::size_t count = 0;; ++count) {
        bool more = count < whenWriting;
        ar.rc(more);
        if (!more)
            return count;
    }
}

void describe(auto& ar, BlockHeader& block, RecordLinks& links) {
    ar.flagBits(block.flags, {BlockFlag::Anonymous, BlockFlag::HasAttributes, BlockFlag::Xref,
                              BlockFlag::Overlay});
    if (ar.r2000())
        ar.b(block.unloaded);
    ar.bd(links.definition.basePoint);
    ar.t(links.definition.xrefPath);
    ar.hardOwner(links.blockEntity);
    // The flags decide whether the chain is present at all, which is why they have to be read
    // first. Without it the links keep their null handles.
    if (!block.flags.has({BlockFlag::Xref, BlockFlag::Overlay}))
        ar.softPointer(links.entities.first, links.entities.last);
    ar.hardOwner(links.endblk);
    if (ar.r2000()) {
        ar.list(links.inserts, describeUnaryCount(ar, links.inserts.size()),
                [&](Handle& insert) { ar.softPointer(insert); });
        ar.t(links.definition.description);
        // The icon is read past and dropped, and an empty one is written, which keeps the layout
        // pointer after it in step.
        VmBlob icon;
        ar.bytes(icon, ar.blCount(icon.size()));
        ar.hardPointer(block.layout);
    }
}

// The bits of the single word that holds a layer's state from AC1015 on. The lineweight sits right
// above them, so a further bit would collide with it.
enum class LayerBit : std::uint16_t {
    Frozen = 0x1,
    Off = 0x2,
    FrozenInNewViewports = 0x4,
    Locked = 0x8,
    Plotted = 0x10,
};

void describeLayerBits(auto& ar, Flags<LayerBit>& bits, Lineweight& lineweight) {
    constexpr unsigned LINEWEIGHT_SHIFT = 5, LINEWEIGHT_MASK = 0x1F;
    // Older files have four separate bits and no others. Plotted and the lineweight then keep what
    // the caller passed in.
    if (!ar.r2000())
        return ar.flagBits(bits, {LayerBit::Frozen, LayerBit::Off, LayerBit::FrozenInNewViewports,
                                  LayerBit::Locked});
    // Frozen and Plotted make 0x11; a lineweight index of 3 adds 3 << 5 = 0x60, so the word is
    // 0x71. Reading shifts 0x71 back by 5 and gets 3.
    unsigned word = bits.bits() | unsigned{lineweightToIndex(lineweight)} << LINEWEIGHT_SHIFT;
    ar.bs(word);
    // The lineweight's bits are kept in here too; the caller only asks for the named ones.
    bits = Flags<LayerBit>::fromBits(word);
    lineweight = lineweightFromIndex(word >> LINEWEIGHT_SHIFT & LINEWEIGHT_MASK);
}

void describe(auto& ar, LayerRecord& layer, RecordLinks&) {
    // The flags that mean the same in the database and in the file. Off and Plotted are held
    // differently in the database and are treated on their own.
    constexpr std::pair<LayerFlag, LayerBit> SAME[] = {
        {LayerFlag::Frozen, LayerBit::Frozen},
        {LayerFlag::FrozenInNewViewports, LayerBit::FrozenInNewViewports},
        {LayerFlag::Locked, LayerBit::Locked}};
    Flags<LayerBit> bits;
    for (const auto& [flag, bit] : SAME)
        bits.set(bit, layer.flags.has(flag));
    // Has to be asked before the sign of the colour goes, because that sign is how the database
    // marks a layer as off.
    bits.set(LayerBit::Off, layer.isOff());
    bits.set(LayerBit::Plotted, layer.plotted);
    layer.color = static_cast<Color>(std::abs(layer.color));

    describeLayerBits(ar, bits, layer.lineweight);
    ar.bs(layer.color);
    if (ar.r2000())
        ar.hardPointer(layer.plotStyle);
    ar.hardPointer(layer.linetype);

    for (const auto& [flag, bit] : SAME)
        layer.flags.set(flag, bits.has(bit));
    layer.plotted = bits.has(LayerBit::Plotted);
    // Puts the sign back, after writing as well: an off layer of colour -3 is written as 3 with
    // the Off bit, and ends as -3 again. A colour that is already negative is not turned positive.
    if (bits.has(LayerBit::Off) && !layer.isOff())
        layer.color = static_cast<Color>(-layer.color);
}

void describe(auto& ar, TextStyleRecord& style, RecordLinks&) {
    ar.flagBits(style.flags, {TextStyleFlag::ShapeFile, TextStyleFlag::Vertical});
    ar.bd(style.fixedHeight, style.widthFactor, style.oblique);
    ar.rc(style.generation);
    ar.bd(style.lastHeight);
    ar.t(style.fontFile, style.bigFontFile);
}

/// The texts of a linetype share one area, and a dash has the offset of its own for a shape number.
VmBlob packDashTexts(std::vector<LinetypeDash>& dashes);
void unpackDashTexts(ByteSpan area, FileVersion version, std::vector<LinetypeDash>& dashes);

void describe(auto& ar, LinetypeRecord& linetype, RecordLinks&) {
    constexpr std::size_t TEXT_AREA_SIZE = 256;
    // Packed before any dash is described, because it puts the offsets into the shape numbers that
    // are written below.
    VmBlob textArea = packDashTexts(linetype.dashes);
    // Texts that need more than the fixed area make the archive fail, since the resize would cut
    // them off.
    if (textArea.size() > TEXT_AREA_SIZE)
        ar.fail();
    textArea.resize(TEXT_AREA_SIZE);

    ar.t(linetype.description);
    ar.bd(linetype.patternLength);
    ar.rc(linetype.alignment);
    ar.list(linetype.dashes, ar.rcCount(linetype.dashes.size()), [&](LinetypeDash& dash) {
        ar.bd(dash.length);
        ar.bs(dash.shapeNumber);
        ar.rd(dash.offset);
        ar.bd(dash.scale, dash.rotation);
        ar.bs(dash.flags);
        ar.hardPointer(dash.style);
    });
    const auto hasText = [](const LinetypeDash& dash) { return dash.flags.has(DashFlag::Text); };
    // Writing always includes the area, but a file being read has it only when some dash has a
    // text. The flags of the dashes must therefore be known by now.
    if (!ar.reading() || std::ranges::any_of(linetype.dashes, hasText))
        ar.bytes(textArea, TEXT_AREA_SIZE);
    // Runs after writing too, where it takes the offsets out of the shape numbers again.
    unpackDashTexts(textArea, ar.version, linetype.dashes);
}

/// All but its height, which comes earlier.
void describeView(auto& ar, ViewParameters& view, Flags<ViewportFlag>& mode) {
    ar.rd(view.centre);
    ar.bd(view.target, view.direction, view.twist, view.lensLength, view.frontClip, view.backClip);
    ar.flagBits(mode, {ViewportFlag::Perspective, ViewportFlag::FrontClip, ViewportFlag::BackClip});
    // The file stores the opposite of the flag, so it is inverted on the way in and on the way
    // out.
    mode.set(ViewportFlag::FrontClipNotAtEye,
             !ar.choice(!mode.has(ViewportFlag::FrontClipNotAtEye)));
    if (ar.r2000())
        ar.rc(view.renderMode);
}

void describe(auto& ar, NamedViewRecord& named, RecordLinks&) {
    // The mode is edited as flags and stored back below; bits that the file has no field for keep
    // their value.
    auto mode = Flags<ViewportFlag>::fromBits(named.viewMode);
    ar.bd(named.view.height, named.width);
    describeView(ar, named.view, mode);
    named.viewMode = static_cast<std::int16_t>(mode.bits());
    ar.flagBits(named.flags, {NamedViewFlag::PaperSpace});
    // Before AC1015 the bit does not exist: choice is not called, and hasUcs becomes false.
    named.hasUcs = ar.r2000() && ar.choice(named.hasUcs);
    if (named.hasUcs) {
        describeUcs(ar, named.ucs);
        ar.hardPointer(named.ucs.baseUcs, named.ucs.namedUcs);
    }
}

void describe(auto& ar, VportRecord& vport, RecordLinks&) {
    auto mode = Flags<ViewportFlag>::fromBits(vport.viewMode);
    // The file has a width where the database has a ratio. A height of 10 and a ratio of 1.5 give
    // 15, and reading divides 15 by 10 again.
    double width = vport.view.height * vport.aspectRatio;
    // Bit 1 of ucsIcon is the icon's visibility and bit 2 its place at the origin, so 3 means
    // both; the file has two separate bits.
    bool iconOn = vport.ucsIcon & 1, iconAtOrigin = vport.ucsIcon & 2;

    ar.bd(vport.view.height, width);
    describeView(ar, vport.view, mode);
    ar.rd(vport.lowerLeft, vport.upperRight);
    ar.flagBits(mode, {ViewportFlag::UcsFollow});
    ar.bs(vport.snap.circleZoom);
    ar.b(vport.fastZoom, iconOn, iconAtOrigin, vport.gridOn);
    ar.rd(vport.snap.gridSpacing);
    ar.b(vport.snapOn, vport.snapStyle);
    ar.bs(vport.snapIsoPair);
    ar.bd(vport.snap.snapAngle);
    ar.rd(vport.snap.snapBase, vport.snap.snapSpacing);
    if (ar.r2000()) {
        ar.b(false, vport.ucsPerViewport);
        describeUcs(ar, vport.ucs);
        // The named UCS comes first here, but second in a named view and in a UCS record.
        ar.hardPointer(vport.ucs.namedUcs, vport.ucs.baseUcs);
    }

    vport.viewMode = static_cast<std::int16_t>(mode.bits());
    // A height of zero allows no division, and the ratio becomes 1.
    vport.aspectRatio = vport.view.height != 0 ? width / vport.view.height : 1;
    vport.ucsIcon = static_cast<std::int16_t>(iconOn | iconAtOrigin << 1);
}

void describe(auto& ar, UcsRecord& record, RecordLinks&) {
    UcsParameters& ucs = record.ucs;
    // Older files have just the origin and the two axes.
    if (!ar.r2000())
        return ar.bd(ucs.origin, ucs.xAxis, ucs.yAxis);
    describeUcs(ar, ucs);
    ar.list(record.orthoOrigins, ar.bsCount(record.orthoOrigins.size()),
            [&](UcsOrthoOrigin& ortho) {
                ar.bs(ortho.orthoView);
                ar.bd(ortho.origin);
            });
    ar.hardPointer(ucs.baseUcs, ucs.namedUcs);
}

/// Its one field is of unknown meaning.
void describe(auto& ar, AppIdRecord&, RecordLinks&) {
    // Reading can leave the byte where it is, because describeRecord reads no data after it.
    if (!ar.reading())
        ar.rc(0);
}

void describe(auto& ar, DimStyleRecord& style, RecordLinks& links) {
    describeDimVariables(ar, style, links.arrows);
    ar.trailer({false});
}

void describe(auto& ar, ViewportHeaderRecord& record, RecordLinks&) {
    ar.b(record.on);
    ar.softPointer(record.viewport);
    ar.hardPointer(record.next);
}

/// Everything after the type code.
void describeRecord(auto& ar, auto& record, RecordLinks& links) {
    // The fields that all records share come first, then those of the type, through the overload
    // of describe that fits the record. Each overload thus starts right behind the xref block.
    describeNonEntity(ar, record, record.owner, [&] {
        Flags<RecordFlag>& flags = record.recordFlags;
        // Goes through a local because it is stored as a whole BS, not as a single bit like the
        // flag after it.
        bool resolved = flags.has(RecordFlag::XrefResolved);
        ar.t(record.name);
        ar.b(true);  // "referenced", which only means something while a program has the file open
        ar.bs(resolved);
        flags.set(RecordFlag::XrefResolved, resolved);
        ar.flagBits(flags, {RecordFlag::XrefDependent});
        ar.hardPointer(record.xrefBlock);
        describe(ar, record, links);
    });
}

}  // namespace vexal::dwg::bitcoded
