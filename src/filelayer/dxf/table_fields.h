// The groups of the symbol tables' records, and of the classes.
#pragma once

#include "filelayer/database/flag_word.h"
#include "filelayer/dxf/common_fields.h"

namespace vexal::dxf {

// The writer calls this once for each declared class, after the CLASS record has begun. No
// subclass marker or handle goes with it.
template <typename Io>
void describeClass(Io& io, Of<Io, ClassRecord>& record) {
    io.field(1, record.dxfName);
    io.field(2, record.className);
    io.field(3, record.application);
    io.field(90, record.proxyFlags);
    io.field(280, record.wasProxy);
    io.field(281, record.isEntity);
}

// The common start of every table record here except a block's. The general subclass marker comes
// before the particular one, as DXF lists them from base to derived.
template <typename Io, typename Record>
void describeNameAndFlags(Io& io, std::string_view subclass, Record& record) {
    io.subclass("AcDbSymbolTableRecord");
    io.subclass(subclass);
    io.field(2, record.name);
    // flagWord builds the word from the record and setFlagWord puts a word back, so that one
    // description can serve either direction.
    converted(io, 70, flagWord(record), [&](auto word) { setFlagWord(record, word); });
}

// Has no group 70 of its own: the writer hands the block's flag word to the BLOCK entity instead.
template <typename Io>
void describeRecord(Io& io, Of<Io, BlockHeader>& block) {
    io.subclass("AcDbSymbolTableRecord");
    io.subclass("AcDbBlockTableRecord");
    io.field(2, block.name);
    if (io.since(AC1015))
        io.field(340, block.layout);
}

template <typename Io>
void describeRecord(Io& io, Of<Io, LayerRecord>& layer) {
    describeNameAndFlags(io, "AcDbLayerTableRecord", layer);
    io.field(62, layer.color);
    io.name(6, layer.linetype, Target::Linetype);
    if (io.since(AC1015)) {
        // Optional, with true as the default: a layer is plotted unless the file says otherwise.
        io.optional(290, layer.plotted, true);
        io.field(370, layer.lineweight);
        io.field(390, layer.plotStyle);
    }
}

// Describes one dash in up to three steps: the length alone before AC1012, then the flags, then
// the shape or text. The flags have to be handled before the rest, because the tests below look at
// dash.flags.
template <typename Io>
void describeDash(Io& io, Of<Io, LinetypeDash>& dash) {
    constexpr int KNOWN_FLAGS = 0x7;
    io.field(49, dash.length);
    if (!io.since(AC1012))
        return;
    // Only the three low bits go out: flags of 0xA become 0xA & 0x7 = 2. The callback stores the
    // word it is given without the mask.
    converted(io, 74, dash.flags.bits() & KNOWN_FLAGS,
              [&](auto word) { dash.flags = Flags<DashFlag>::fromBits(word); });
    // With neither flag set, a dash is a plain line, gap or dot and is complete here.
    if (!dash.flags.has({DashFlag::Text, DashFlag::Shape}))
        return;
    io.field(75, dash.shapeNumber);
    io.field(340, dash.style);
    io.field(46, dash.scale);
    io.angle(50, dash.rotation);
    splitPoint(io, 44, 45, dash.offset);
    // A shape is found by its number; a text needs its string as well.
    if (dash.flags.has(DashFlag::Text))
        io.field(9, dash.text);
}

template <typename Io>
void describeRecord(Io& io, Of<Io, LinetypeRecord>& linetype) {
    describeNameAndFlags(io, "AcDbLinetypeTableRecord", linetype);
    io.field(3, linetype.description);
    io.field(72, linetype.alignment);
    // The count is derived from the list and is not a field of its own. Three dashes give 73 = 3,
    // and then three items that each begin with group 49.
    io.constant(73, linetype.dashes.size());
    io.field(40, linetype.patternLength);
    io.list(49, linetype.dashes, describeDash<Io>);
}

template <typename Io>
void describeRecord(Io& io, Of<Io, TextStyleRecord>& style) {
    describeNameAndFlags(io, "AcDbTextStyleTableRecord", style);
    io.field(40, style.fixedHeight);
    io.field(41, style.widthFactor);
    io.angle(50, style.oblique);
    io.field(71, style.generation);
    io.field(42, style.lastHeight);
    io.field(3, style.fontFile);
    io.field(4, style.bigFontFile);
}

// An application has nothing beyond its name and flags.
template <typename Io>
void describeRecord(Io& io, Of<Io, AppIdRecord>& application) {
    describeNameAndFlags(io, "AcDbRegAppTableRecord", application);
}

template <typename Io>
void describeRecord(Io& io, Of<Io, VportRecord>& vport) {
    describeNameAndFlags(io, "AcDbViewportTableRecord", vport);
    io.field(10, vport.lowerLeft);
    io.field(11, vport.upperRight);
    io.field(12, vport.view.centre);
    describeSnap(io, vport.snap);
    io.field(16, vport.view.direction);
    io.field(17, vport.view.target);
    io.field(40, vport.view.height);
    io.field(41, vport.aspectRatio);
    describeLens(io, vport.view);
    io.angle(50, vport.snap.snapAngle);
    io.angle(51, vport.view.twist);
    // The place in the list decides the group code: viewMode gets 71, circleZoom 72, and so on up
    // to snapIsoPair with 78. A setting put in the middle would shift the codes of those after it.
    // The pointers must share one type, or the list does not compile.
    int code = 71;
    for (auto* setting : {&vport.viewMode, &vport.snap.circleZoom, &vport.fastZoom, &vport.ucsIcon,
                          &vport.snapOn, &vport.gridOn, &vport.snapStyle, &vport.snapIsoPair})
        io.field(code++, *setting);
    if (io.since(AC1015)) {
        io.field(281, vport.view.renderMode);
        io.field(65, vport.ucsPerViewport);
        describeViewUcs(io, vport.ucs);
    }
}

template <typename Io>
void describeRecord(Io& io, Of<Io, NamedViewRecord>& named) {
    describeNameAndFlags(io, "AcDbViewTableRecord", named);
    io.field(40, named.view.height);
    io.field(10, named.view.centre);
    io.field(41, named.width);
    io.field(11, named.view.direction);
    if (io.since(AC1006)) {
        io.field(12, named.view.target);
        describeLens(io, named.view);
        io.angle(50, named.view.twist);
        io.field(71, named.viewMode);
    }
    if (io.since(AC1015)) {
        io.field(281, named.view.renderMode);
        io.field(72, named.hasUcs);
        // hasUcs has to come first, because it decides whether the groups of the coordinate system
        // follow.
        if (named.hasUcs)
            describeViewUcs(io, named.ucs);
    }
}

template <typename Io>
void describeRecord(Io& io, Of<Io, UcsRecord>& record) {
    describeNameAndFlags(io, "AcDbUCSTableRecord", record);
    io.field(10, record.ucs.origin);
    io.field(11, record.ucs.xAxis);
    io.field(12, record.ucs.yAxis);
    if (io.since(AC1015)) {
        io.field(79, record.ucs.orthoView);
        io.field(146, record.ucs.elevation);
        io.optional(346, record.ucs.baseUcs);
        // Each item begins with group 71, so orthoView has to stay ahead of the origin in group
        // 13.
        io.list(71, record.orthoOrigins, [](Io& item, auto& ortho) {
            item.field(71, ortho.orthoView);
            item.field(13, ortho.origin);
        });
    }
}

/// Calls `visit(header name, code in a dimension style, value)` with those that the version has.
/// The five that are handles are left to the callers, which differ about them.
template <typename Io, typename Visitor>
void forEachDimVariable(Io& io, Of<Io, DimVariables>& v, Visitor visit) {
    // clang-format off
    visit("$DIMSCALE", 40, v.dimscale);  visit("$DIMASZ", 41, v.dimasz);    visit("$DIMEXO", 42, v.dimexo);
    visit("$DIMDLI", 43, v.dimdli);      visit("$DIMEXE", 44, v.dimexe);    visit("$DIMRND", 45, v.dimrnd);
    visit("$DIMDLE", 46, v.dimdle);      visit("$DIMTP", 47, v.dimtp);      visit("$DIMTM", 48, v.dimtm);
    visit("$DIMTXT", 140, v.dimtxt);     visit("$DIMCEN", 141, v.dimcen);   visit("$DIMTSZ", 142, v.dimtsz);
    visit("$DIMTOL", 71, v.dimtol);      visit("$DIMLIM", 72, v.dimlim);    visit("$DIMTIH", 73, v.dimtih);
    visit("$DIMTOH", 74, v.dimtoh);      visit("$DIMSE1", 75, v.dimse1);    visit("$DIMSE2", 76, v.dimse2);
    visit("$DIMTAD", 77, v.dimtad);      visit("$DIMZIN", 78, v.dimzin);
    // The version checks add up: an AC1009 file gets the variables above and those of AC1003,
    // AC1006 and AC1009.
    if (io.since(AC1003)) {
        visit("$DIMPOST", 3, v.dimpost);     visit("$DIMAPOST", 4, v.dimapost);  visit("$DIMALT", 170, v.dimalt);
        visit("$DIMALTD", 171, v.dimaltd);   visit("$DIMALTF", 143, v.dimaltf);  visit("$DIMLFAC", 144, v.dimlfac);
    }
    if (io.since(AC1006)) {
        visit("$DIMTOFL", 172, v.dimtofl);   visit("$DIMSAH", 173, v.dimsah);    visit("$DIMTIX", 174, v.dimtix);
        visit("$DIMSOXD", 175, v.dimsoxd);   visit("$DIMTVP", 145, v.dimtvp);
    }
    if (io.since(AC1009)) {
        visit("$DIMCLRD", 176, v.dimclrd);   visit("$DIMCLRE", 177, v.dimclre);  visit("$DIMCLRT", 178, v.dimclrt);
        visit("$DIMTFAC", 146, v.dimtfac);   visit("$DIMGAP", 147, v.dimgap);
    }
    if (io.since(AC1012)) {
        visit("$DIMDEC", 271, v.dimdec);     visit("$DIMTDEC", 272, v.dimtdec);  visit("$DIMALTU", 273, v.dimaltu);
        visit("$DIMALTTD", 274, v.dimalttd); visit("$DIMAUNIT", 275, v.dimaunit); visit("$DIMJUST", 280, v.dimjust);
        visit("$DIMSD1", 281, v.dimsd1);     visit("$DIMSD2", 282, v.dimsd2);    visit("$DIMTOLJ", 283, v.dimtolj);
        visit("$DIMTZIN", 284, v.dimtzin);   visit("$DIMALTZ", 285, v.dimaltz);  visit("$DIMALTTZ", 286, v.dimalttz);
        visit("$DIMUPT", 288, v.dimupt);
    }
    // These two are for AC1012 up to, but not including, AC1015. From then on DIMLUNIT and DIMFRAC
    // take the place of DIMUNIT, and DIMATFIT and DIMTMOVE that of DIMFIT.
    if (io.since(AC1012) && io.before(AC1015)) {
        visit("$DIMUNIT", 270, v.dimunit);   visit("$DIMFIT", 287, v.dimfit);
    }
    if (io.since(AC1015)) {
        visit("$DIMAZIN", 79, v.dimazin);    visit("$DIMALTRND", 148, v.dimaltrnd); visit("$DIMADEC", 179, v.dimadec);
        visit("$DIMFRAC", 276, v.dimfrac);   visit("$DIMLUNIT", 277, v.dimlunit); visit("$DIMDSEP", 278, v.dimdsep);
        visit("$DIMTMOVE", 279, v.dimtmove); visit("$DIMATFIT", 289, v.dimatfit); visit("$DIMLWD", 371, v.dimlwd);
        visit("$DIMLWE", 372, v.dimlwe);
    }
    // clang-format on
}

template <typename Io>
void describeRecord(Io& io, Of<Io, DimStyleRecord>& style) {
    describeNameAndFlags(io, "AcDbDimStyleTableRecord", style);
    // Older versions refer to the arrow blocks by name, in groups 5 to 7. That takes group 5 away
    // from the handle, which is why HANDLE_CODE is 105 for this record.
    if (io.before(AC1015)) {
        io.name(5, style.dimblk, Target::Block);
        io.name(6, style.dimblk1, Target::Block);
        io.name(7, style.dimblk2, Target::Block);
    }
    // The style is passed as its set of variables. Only the group code matters here; the name is
    // for the header, where variables go by name.
    forEachDimVariable(io, style,
                       [&](std::string_view, int code, auto& value) { io.field(code, value); });
    if (io.since(AC1012))
        io.field(340, style.dimtxsty);
    if (io.since(AC1015)) {
        // From AC1015 on the arrows are handles. Counting up gives dimldrblk 341, dimblk 342,
        // dimblk1 343 and dimblk2 344, so the order of the list must stay.
        int code = 341;
        for (auto* arrow : {&style.dimldrblk, &style.dimblk, &style.dimblk1, &style.dimblk2})
            io.optional(code++, *arrow);
    }
}

/// A dimension style uses group 5 for something else.
template <typename Record>
inline constexpr int HANDLE_CODE = std::is_same_v<Record, DimStyleRecord> ? 105 : 5;

/// Calls `visit(name, table, first version)` in the order of a file.
template <typename Drawing, typename Visitor>
void forEachDxfTable(Drawing& drawing, Visitor visit) {
    // The visitor is given the first version and has to compare it itself. For AC1009 the writer's
    // check passes everything except BLOCK_RECORD; for AC1002 it leaves LTYPE, LAYER, STYLE and
    // VIEW.
    visit("VPORT", drawing.vports, AC1006);
    visit("LTYPE", drawing.linetypes, AC1002);
    visit("LAYER", drawing.layers, AC1002);
    visit("STYLE", drawing.textStyles, AC1002);
    visit("VIEW", drawing.views, AC1002);
    visit("UCS", drawing.ucss, AC1006);
    visit("APPID", drawing.appIds, AC1009);
    visit("DIMSTYLE", drawing.dimStyles, AC1009);
    visit("BLOCK_RECORD", drawing.blocks, AC1012);
}

}  // namespace vexal::dxf
