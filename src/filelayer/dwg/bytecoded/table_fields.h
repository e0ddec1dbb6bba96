// The fields of the table records. All records of a table have one size.
#pragma once

#include "filelayer/database/flag_word.h"
#include "filelayer/dwg/bytecoded/archive.h"

namespace vexal::dwg::bytecoded {

/// In the first byte of a table record or an entity, which then only keeps its place.
inline constexpr std::uint8_t ERASED = 0x80;

/// The address in a record that leads to no entity.
inline constexpr std::uint32_t NO_ADDRESS = 0xFFFFFFFF;

// What the table is called in a reference; `Any` for those that nothing refers to.
// clang-format off
template <typename Record> inline constexpr Target TARGET_OF = Target::Any;
template <> inline constexpr Target TARGET_OF<BlockHeader> = Target::Block;
template <> inline constexpr Target TARGET_OF<LayerRecord> = Target::Layer;
template <> inline constexpr Target TARGET_OF<TextStyleRecord> = Target::TextStyle;
template <> inline constexpr Target TARGET_OF<LinetypeRecord> = Target::Linetype;
template <> inline constexpr Target TARGET_OF<UcsRecord> = Target::Ucs;
template <> inline constexpr Target TARGET_OF<AppIdRecord> = Target::AppId;
template <> inline constexpr Target TARGET_OF<DimStyleRecord> = Target::DimStyle;

template <typename Record> inline constexpr FileVersion FIRST_VERSION_WITH = AC1002;
template <> inline constexpr FileVersion FIRST_VERSION_WITH<UcsRecord> = AC1006;
template <> inline constexpr FileVersion FIRST_VERSION_WITH<VportRecord> = AC1006;
template <> inline constexpr FileVersion FIRST_VERSION_WITH<AppIdRecord> = AC1009;
template <> inline constexpr FileVersion FIRST_VERSION_WITH<DimStyleRecord> = AC1009;
template <> inline constexpr FileVersion FIRST_VERSION_WITH<ViewportHeaderRecord> = AC1009;
// clang-format on

/// The name of an anonymous block without its number, which is its position in the table.
inline std::string withoutNumber(const std::string& blockName) {
    if (!blockName.starts_with('*'))
        return blockName;
    return blockName.substr(0, blockName.find_last_not_of("0123456789") + 1);
}

void describeFields(auto& ar, LayerRecord& layer) {
    ar.i16(layer.color);
    ar.index(layer.linetype, Target::Linetype);
}

/// A path that is too long goes without its folders.
void describeFontFile(auto& ar, std::string& path) {
    constexpr std::size_t PATH_SIZE = 64;
    if (path.size() >= PATH_SIZE)
        path.erase(0, path.find_last_of("/\\") + 1);
    ar.fixedText(path, PATH_SIZE);
}

void describeFields(auto& ar, TextStyleRecord& style) {
    ar.f64(style.fixedHeight, style.widthFactor, style.oblique);
    ar.u8(style.generation);
    ar.f64(style.lastHeight);
    describeFontFile(ar, style.fontFile);
    describeFontFile(ar, style.bigFontFile);
}

void describeFields(auto& ar, LinetypeRecord& linetype) {
    constexpr std::size_t DESCRIPTION_SIZE = 48, DASH_SLOTS = 12;
    ar.fixedText(linetype.description, DESCRIPTION_SIZE);
    std::size_t used = linetype.dashes.size();
    ar.u8(linetype.alignment, used);
    ar.f64(linetype.patternLength);
    linetype.dashes.resize(DASH_SLOTS);
    for (LinetypeDash& dash : linetype.dashes)
        ar.f64(dash.length);
    linetype.dashes.resize(std::min(used, DASH_SLOTS));
}

void describeFields(auto& ar, NamedViewRecord& named) {
    ViewParameters& view = named.view;
    ar.f64(view.height, view.centre, named.width, view.direction);
    ar.i16(view.direction.xy() != Point2d{} || view.direction.z < 0);  // not a plan view
    if (ar.since(AC1006)) {
        ar.f64(view.target);
        ar.i16(named.viewMode);
        ar.f64(view.lensLength, view.frontClip, view.backClip, view.twist);
    }
}

void describeFields(auto& ar, UcsRecord& record) {
    ar.f64(record.ucs.origin, record.ucs.xAxis, record.ucs.yAxis);
}

void describeFields(auto& ar, VportRecord& vport) {
    ViewParameters& view = vport.view;
    SnapAndGrid& snap = vport.snap;
    ar.f64(vport.lowerLeft, vport.upperRight, view.target, view.direction, view.twist, view.height,
           view.centre, vport.aspectRatio, view.lensLength, view.frontClip, view.backClip);
    ar.i16(vport.viewMode, snap.circleZoom, vport.fastZoom, vport.ucsIcon, vport.snapOn,
           vport.gridOn, vport.snapStyle, vport.snapIsoPair);
    ar.f64(snap.snapAngle, snap.snapBase, snap.snapSpacing, snap.gridSpacing);
}

void describeFields(auto& ar, DimStyleRecord& v) {
    ar.f64(v.dimscale, v.dimasz, v.dimexo, v.dimdli, v.dimexe, v.dimrnd, v.dimdle, v.dimtp, v.dimtm,
           v.dimtxt, v.dimcen, v.dimtsz, v.dimaltf, v.dimlfac, v.dimtvp);
    ar.u8(v.dimtol, v.dimlim, v.dimtih, v.dimtoh, v.dimse1, v.dimse2, v.dimtad, v.dimzin, v.dimalt,
          v.dimaltd, v.dimtofl, v.dimsah, v.dimtix, v.dimsoxd);
    ar.fixedText(v.dimpost, DIM_SUFFIX_SIZE);
    ar.fixedText(v.dimapost, DIM_SUFFIX_SIZE);
    for (Handle* block : {&v.dimblk, &v.dimblk1, &v.dimblk2})
        ar.arrow(*block);
    ar.i16(v.dimclrd, v.dimclre, v.dimclrt);
    ar.f64(v.dimtfac, v.dimgap);
}

/// `address` is that of a block's BLOCK entity, or of the VIEWPORT that a viewport header lists.
template <typename Record>
void describeRecord(auto& ar, Record& record, [[maybe_unused]] std::uint32_t& address) {
    constexpr std::size_t NAME_SIZE = 32;
    int flags = flagWord(record);
    if constexpr (std::is_same_v<Record, ViewportHeaderRecord>)
        flags |= static_cast<int>(RecordFlag::Referenced) | record.on;
    ar.u8(flags);
    setFlagWord(record, flags);
    ar.fixedText(record.name, NAME_SIZE);
    if (ar.since(AC1009))
        ar.i16(-1);  // how often it is used: not known

    if constexpr (std::is_same_v<Record, BlockHeader>) {
        ar.u32(address);
        if (ar.since(AC1009))
            ar.i32(-1);
    } else if constexpr (std::is_same_v<Record, ViewportHeaderRecord>) {
        ar.u32(address);
        ar.i16(0);
    } else if constexpr (!std::is_same_v<Record, AppIdRecord>) {
        describeFields(ar, record);
    }
}

}  // namespace vexal::dwg::bytecoded
