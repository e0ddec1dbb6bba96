// The variables of the HEADER section. `Variables` is told the name, the group code and the value
// of each; `io` says which of them a file is to have.
#pragma once

#include "filelayer/database/standard_objects.h"
#include "filelayer/dxf/table_fields.h"

namespace vexal::dxf {

// Walks through the variables of a drawing's header and ties each name and group code to the
// member that holds its value. describe() chooses the groups of variables by the file's version;
// they add up, so a later version takes the earlier groups as well, except for those that have an
// upper limit. Each variable passes through value(), angle() or named(), which give `Variables` a
// callback to run on the right `Io` and code. When a file is read, describe() runs after the last
// record, because some variables name records and objects that must be there to be found.
template <typename Io, typename Variables>
class HeaderDescription {
public:
    HeaderDescription(Io& io, Variables& variables, Of<Io, DrawingHeader>& header)
        : io_(io), variables_(variables), h_(header) {}

    /// `full` adds what only some releases of the versions up to AC1009 know.
    void describe(bool full) {
        // From AC1012 on the extras belong to the file whatever `full` says. Before that they
        // depend on it: an AC1009 file has $PLINEGEN only if `full` is set.
        describeFirstVersions(full || io_.since(AC1012));
        describeDimensions();
        if (io_.before(AC1006))
            describeView();
        if (full && io_.before(AC1012)) {
            value("$AXISMODE", 70, h_.axismode);
            value("$AXISUNIT", 10, h_.axisunit);
        }
        if (io_.before(AC1015))
            describeEditorState();
        if (io_.since(AC1006))
            describeAc1006();
        if (io_.since(AC1009))
            describeAc1009(full || io_.since(AC1012));
        if (io_.since(AC1012))
            describeAc1012();
        // An AC1015 file has thus been through the first versions, the dimensions, AC1006, AC1009,
        // AC1012 and this group, but not through the view or the editor state.
        if (io_.since(AC1015))
            describeAc1015();
    }

private:
    template <typename Value>
    void value(std::string_view name, int code, Value& held) {
        // `Variables` decides whether the callback runs, and with which `io` and code: the
        // reader's looks up the name, ignores `code` and passes the code found in the file, and a
        // variable that is absent leaves `held` alone. The callback refers to `held` and must not
        // be kept beyond the call.
        variables_(name, code, [&](auto& io, int actualCode) { io.field(actualCode, held); });
    }

    void angle(std::string_view name, int code, Of<Io, double>& held) {
        variables_(name, code, [&](auto& io, int actualCode) { io.angle(actualCode, held); });
    }

    void named(std::string_view name, int code, Of<Io, Handle>& held, Target table) {
        // The header holds a handle where the file has a name, so `table` has to say which kind of
        // record the name belongs to.
        variables_(name, code, [&](auto& io, int actualCode) { io.name(actualCode, held, table); });
    }

    // clang-format off
    void describeFirstVersions(bool full) {
        value("$INSBASE", 10, h_.insbase);     value("$EXTMIN", 10, h_.extmin);       value("$EXTMAX", 10, h_.extmax);
        value("$LIMMIN", 10, h_.limmin);       value("$LIMMAX", 10, h_.limmax);       value("$LIMCHECK", 70, h_.limcheck);
        value("$ORTHOMODE", 70, h_.orthomode); value("$REGENMODE", 70, h_.regenmode); value("$FILLMODE", 70, h_.fillmode);
        value("$QTEXTMODE", 70, h_.qtextmode); value("$LTSCALE", 40, h_.ltscale);     value("$ATTMODE", 70, h_.attmode);
        value("$TEXTSIZE", 40, h_.textsize);   value("$TRACEWID", 40, h_.tracewid);   value("$CECOLOR", 62, h_.cecolor);
        named("$TEXTSTYLE", 7, h_.textstyle, Target::TextStyle);
        named("$CLAYER", 8, h_.clayer, Target::Layer);
        named("$CELTYPE", 6, h_.celtype, Target::Linetype);
        value("$LUNITS", 70, h_.lunits);       value("$LUPREC", 70, h_.luprec);       value("$SKETCHINC", 40, h_.sketchinc);
        value("$FILLETRAD", 40, h_.filletrad); value("$AUNITS", 70, h_.aunits);       value("$AUPREC", 70, h_.auprec);
        value("$MENU", 1, h_.menu);            value("$ELEVATION", 40, h_.elevation); value("$THICKNESS", 40, h_.thickness);
        value("$CHAMFERA", 40, h_.chamfera);   value("$CHAMFERB", 40, h_.chamferb);   value("$SKPOLY", 70, h_.skpoly);
        value("$TDCREATE", 40, h_.tdcreate);   value("$TDUPDATE", 40, h_.tdupdate);   value("$TDINDWG", 40, h_.tdindwg);
        value("$TDUSRTIMER", 40, h_.tdusrtimer); value("$USRTIMER", 70, h_.usrtimer); angle("$ANGBASE", 50, h_.angbase);
        value("$ANGDIR", 70, h_.angdir);       value("$PDMODE", 70, h_.pdmode);       value("$PDSIZE", 40, h_.pdsize);
        value("$PLINEWID", 40, h_.plinewid);
        // Numbers in the names start at 1, so `useri[0]` is $USERI1. The size of `useri` bounds
        // both arrays, and `userr` must not be shorter. The joined name is a temporary that lives
        // only until the call returns.
        for (std::size_t i = 0; i < h_.useri.size(); ++i) {
            value("$USERI" + std::to_string(i + 1), 70, h_.useri[i]);
            value("$USERR" + std::to_string(i + 1), 40, h_.userr[i]);
        }
        if (io_.since(AC1004)) {
            value("$SPLFRAME", 70, h_.splframe); value("$SPLINESEGS", 70, h_.splinesegs);
        }
        // AC1004 has this variable only with `full`; from AC1006 on it is unconditional.
        if (io_.since(AC1006) || (full && io_.since(AC1004)))
            value("$MIRRTEXT", 70, h_.mirrtext);
    }

    void describeDimensions() {
        // The number that comes with each variable is ignored here, since the code follows from
        // the member's type: 70 for integers and bool, 40 for floating point and 1 for the rest,
        // which is text. A member of a new type would silently get code 1.
        forEachDimVariable(io_, h_, [this]<typename Value>(std::string_view name, int, Value& held) {
            this->value(name, std::is_integral_v<Value> ? 70 : std::is_floating_point_v<Value> ? 40 : 1, held);
        });
        named("$DIMBLK", 1, h_.dimblk, Target::Block);
        if (io_.since(AC1003)) {
            value("$DIMASO", 70, h_.dimaso);   value("$DIMSHO", 70, h_.dimsho);
        }
    }

    void describeView() {
        value("$VIEWCTR", 10, h_.viewctr);     value("$VIEWSIZE", 40, h_.viewsize);   value("$VIEWDIR", 10, h_.viewdir);
        value("$SNAPMODE", 70, h_.snapmode);   value("$SNAPUNIT", 10, h_.snapunit);   value("$SNAPBASE", 10, h_.snapbase);
        angle("$SNAPANG", 50, h_.snapang);     value("$SNAPSTYLE", 70, h_.snapstyle); value("$SNAPISOPAIR", 70, h_.snapisopair);
        value("$GRIDMODE", 70, h_.gridmode);   value("$GRIDUNIT", 10, h_.gridunit);   value("$FASTZOOM", 70, h_.fastzoom);
    }

    void describeEditorState() {
        value("$DRAGMODE", 70, h_.dragmode);   value("$OSMODE", 70, h_.osmode);       value("$BLIPMODE", 70, h_.blipmode);
        value("$COORDS", 70, h_.coords);
        if (io_.since(AC1004)) {
            value("$ATTDIA", 70, h_.attdia);   value("$ATTREQ", 70, h_.attreq);
        }
        if (io_.since(AC1006))
            value("$HANDLING", 70, h_.handling);
        // The only variable here with a limit at both ends: from AC1006 up to, but not including,
        // AC1009.
        if (io_.since(AC1006) && io_.before(AC1009))
            value("$FLATLAND", 70, h_.flatland);
        if (io_.since(AC1012)) {
            value("$DELOBJ", 70, h_.delobj);   value("$PICKSTYLE", 70, h_.pickstyle);
        }
    }

    void describeAc1006() {
        named("$DIMBLK1", 1, h_.dimblk1, Target::Block); named("$DIMBLK2", 1, h_.dimblk2, Target::Block);
        value("$HANDSEED", 5, h_.handseed);    value("$SPLINETYPE", 70, h_.splinetype); value("$WORLDVIEW", 70, h_.worldview);
        value("$SURFTAB1", 70, h_.surftab1);   value("$SURFTAB2", 70, h_.surftab2);   value("$SURFTYPE", 70, h_.surftype);
        value("$SURFU", 70, h_.surfu);         value("$SURFV", 70, h_.surfv);         named("$UCSNAME", 2, h_.ucsname, Target::Ucs);
        value("$UCSORG", 10, h_.ucsorg);       value("$UCSXDIR", 10, h_.ucsxdir);     value("$UCSYDIR", 10, h_.ucsydir);
        // Second names for the two axes, accepted but not written. They come after $UCSXDIR and
        // $UCSYDIR, so where a file has both, these win.
        if constexpr (Io::READING) {
            value("$UCSXORI", 10, h_.ucsxdir); value("$UCSYORI", 10, h_.ucsydir);
        }
    }

    void describeAc1009(bool full) {
        named("$DIMSTYLE", 2, h_.dimstyle, Target::DimStyle); named("$PUCSNAME", 2, h_.pucsname, Target::Ucs);
        value("$PUCSORG", 10, h_.pucsorg);     value("$PUCSXDIR", 10, h_.pucsxdir);   value("$PUCSYDIR", 10, h_.pucsydir);
        value("$SHADEDGE", 70, h_.shadedge);   value("$SHADEDIF", 70, h_.shadedif);   value("$TILEMODE", 70, h_.tilemode);
        value("$MAXACTVP", 70, h_.maxactvp);   value("$PINSBASE", 10, h_.pinsbase);   value("$PLIMCHECK", 70, h_.plimcheck);
        value("$PEXTMIN", 10, h_.pextmin);     value("$PEXTMAX", 10, h_.pextmax);     value("$PLIMMIN", 10, h_.plimmin);
        value("$PLIMMAX", 10, h_.plimmax);     value("$PELEVATION", 40, h_.pelevation); value("$UNITMODE", 70, h_.unitmode);
        value("$VISRETAIN", 70, h_.visretain);
        if (full) {
            value("$PLINEGEN", 70, h_.plinegen); value("$PSLTSCALE", 70, h_.psltscale); value("$TREEDEPTH", 70, h_.treedepth);
        }
    }

    void describeAc1012() {
        value("$CELTSCALE", 40, h_.celtscale); value("$DISPSILH", 70, h_.dispsilh);   value("$CHAMFERC", 40, h_.chamferc);
        // An angle in spite of its code 40, which elsewhere in this class goes with plain numbers.
        angle("$CHAMFERD", 40, h_.chamferd);   value("$CMLJUST", 70, h_.cmljust);     value("$CMLSCALE", 40, h_.cmlscale);
        named("$DIMTXSTY", 7, h_.dimtxsty, Target::TextStyle);
        describeMlineStyle();
        if (io_.since(AC1014)) {
            value("$PROXYGRAPHICS", 70, h_.proxygraphics); value("$MEASUREMENT", 70, h_.measurement);
        }
    }

    void describeAc1015() {
        named("$DIMLDRBLK", 1, h_.dimldrblk, Target::Block);
        value("$TDUCREATE", 40, h_.tducreate); value("$TDUUPDATE", 40, h_.tduupdate);
        named("$UCSBASE", 2, h_.ucsbase, Target::Ucs);   named("$UCSORTHOREF", 2, h_.ucsorthoref, Target::Ucs);
        named("$PUCSBASE", 2, h_.pucsbase, Target::Ucs); named("$PUCSORTHOREF", 2, h_.pucsorthoref, Target::Ucs);
        value("$UCSORTHOVIEW", 70, h_.ucsorthoview);     value("$PUCSORTHOVIEW", 70, h_.pucsorthoview);
        std::size_t side = 0;
        // The position in this list is the index in both arrays: TOP is 0 and BACK is 5. `side`
        // moves on in the second call, so that call has to stay last.
        for (const std::string name : {"TOP", "BOTTOM", "LEFT", "RIGHT", "FRONT", "BACK"}) {
            value("$UCSORG" + name, 10, h_.ucsOrthoOrigins[side]);
            value("$PUCSORG" + name, 10, h_.pucsOrthoOrigins[side++]);
        }
        value("$CELWEIGHT", 370, h_.celweight); value("$ENDCAPS", 280, h_.endcaps);   value("$JOINSTYLE", 280, h_.joinstyle);
        value("$LWDISPLAY", 290, h_.lwdisplay); value("$INSUNITS", 70, h_.insunits);  value("$HYPERLINKBASE", 1, h_.hyperlinkbase);
        value("$STYLESHEET", 1, h_.stylesheet); value("$XEDIT", 290, h_.xedit);       value("$CEPSNTYPE", 380, h_.cepsntype);
        value("$PSTYLEMODE", 290, h_.pstylemode); value("$EXTNAMES", 290, h_.extnames); value("$PSVPSCALE", 40, h_.psvpscale);
        value("$FINGERPRINTGUID", 2, h_.fingerprintguid); value("$VERSIONGUID", 2, h_.versionguid);
        value("$OLESTARTUP", 290, h_.olestartup);
        if constexpr (Io::READING)
            value("$XCLIPFRAME", 280, h_.xclipframe);  // of the versions after those we write
        // A handle that is not set is left out of a written file, and so is an empty project name
        // below.
        if (io_.when(static_cast<bool>(h_.cepsnid)))
            value("$CEPSNID", 390, h_.cepsnid);
        if (io_.when(!h_.projectname.empty()))
            value("$PROJECTNAME", 1, h_.projectname);
    }
    // clang-format on

    void describeMlineStyle() {
        // The style is an object in a dictionary and not a table record, so named() cannot serve.
        // The name is taken from the object that the handle leads to, or is empty if there is
        // none; a reader then looks up the name it was given, which needs the OBJECTS section to
        // have been read.
        const DrawingRecord& drawing = io_.drawing();
        const auto* style = getObjectBody<MlineStyleRecord>(drawing, h_.cmlstyle);
        std::string name = style ? style->name : std::string();
        value("$CMLSTYLE", 2, name);
        if constexpr (Io::READING)
            h_.cmlstyle = findNamedObject(drawing, MLINE_STYLE_DICTIONARY, name);
    }

    // References only: the caller keeps all three alive while this object is in use.
    Io& io_;
    Variables& variables_;
    Of<Io, DrawingHeader>& h_;
};

}  // namespace vexal::dxf
