/*
 * Reads or writes the header variables as one untagged sequence, in which only the position tells
 * what a value is. `describeHeader` fixes the order of the groups, and the helpers branch on the
 * release wherever AC1015 adds or drops a value. Variables that the release at hand does not have
 * are left as they were. Handles that belong elsewhere in the database pass through `HeaderLinks`,
 * and several values are converted on the way, such as dates, lineweights and packed switches.
 */
#include "filelayer/dwg/bitcoded/header_fields.h"

#include "filelayer/dwg/bitcoded/container.h"

namespace vexal::dwg::bitcoded {
namespace {

/// Values of unknown meaning, as all files have them.
void describeOpening(auto& ar) {
    // Constants take the place of variables, so these values are written as given and nothing of
    // them is kept when reading.
    ar.bd(412148564080.0, 1.0, 1.0, 1.0);
    ar.t(std::string("m"), std::string(), std::string(), std::string());
    ar.bl(0, 0);
    if (!ar.r2000())
        ar.bs(0);
}

// The switches that AC1015 lacks lie between the others, so the run is split at each of them.
// Joining the pieces would change the older layout.
void describeSwitches(auto& ar, DrawingHeader& h) {
    const bool old = !ar.r2000();
    ar.b(h.dimaso, h.dimsho);
    if (old)
        ar.b(false);  // DIMSAV
    ar.b(h.plinegen, h.orthomode, h.regenmode, h.fillmode, h.qtextmode, h.psltscale, h.limcheck);
    if (old)
        ar.b(h.blipmode);
    ar.b(h.usrtimer, h.skpoly, h.angdir, h.splframe);
    if (old)
        ar.b(h.attreq, h.attdia);
    ar.b(h.mirrtext, h.worldview);
    if (old)
        ar.b(false);  // WIREFRAME
    ar.b(h.tilemode, h.plimcheck, h.visretain);
    if (old)
        ar.b(h.delobj);
    ar.b(h.dispsilh, h.pellipse);
}

void describeSettings(auto& ar, DrawingHeader& h) {
    const bool old = !ar.r2000();
    ar.bs(h.proxygraphics);
    if (old)
        ar.bs(h.dragmode);
    ar.bs(h.treedepth, h.lunits, h.luprec, h.aunits, h.auprec);
    if (old)
        ar.bs(h.osmode);
    ar.bs(h.attmode);
    if (old)
        ar.bs(h.coords);
    ar.bs(h.pdmode);
    if (old)
        ar.bs(h.pickstyle);
    ar.bs(h.useri, h.splinesegs, h.surfu, h.surfv, h.surftype, h.surftab1, h.surftab2, h.splinetype,
          h.shadedge, h.shadedif, h.unitmode, h.maxactvp, h.isolines, h.cmljust, h.textqlty);
    ar.bd(h.ltscale, h.textsize, h.tracewid, h.sketchinc, h.filletrad, h.thickness, h.angbase,
          h.pdsize, h.plinewid, h.userr, h.chamfera, h.chamferb, h.chamferc, h.chamferd, h.facetres,
          h.cmlscale, h.celtscale);
    ar.t(h.menu);
}

// The value takes the way through day and milliseconds in both directions, so writing also leaves
// `days` as the converted value.
void describeTime(auto& ar, double& days) {
    Timestamp time = Timestamp::fromDays(days);
    ar.bl(time.day, time.milliseconds);
    days = time.days();
}

/// A file has one clock: universal time in AC1015, local time before.
void describeDate(auto& ar, double& local, double& universal) {
    // AC1015 falls back to the local time if no universal time is set. Afterwards both variables
    // hold the same number, whichever clock it came from.
    double days = ar.r2000() && universal != 0 ? universal : local;
    describeTime(ar, days);
    local = universal = days;
}

void describeCurrentProperties(auto& ar, DrawingHeader& h) {
    ar.bs(h.cecolor);
    ar.handle(h.handseed);
    ar.hardPointer(h.clayer, h.textstyle, h.celtype, h.dimstyle, h.cmlstyle);
}

// Before AC1015 none of this is stored, and the four arguments stay unchanged.
void describeOrthographicUcs(auto& ar, Handle& reference, std::int16_t& view, Handle& base,
                             OrthoOrigins& origins) {
    if (!ar.r2000())
        return;
    ar.hardPointer(reference);
    ar.bs(view);
    ar.hardPointer(base);
    ar.bd(origins);
}

// Paper space comes first, then model space with the same sequence of fields; only paper space has
// a scale in front.
void describeSpaces(auto& ar, DrawingHeader& h) {
    if (ar.r2000())
        ar.bd(h.psvpscale);
    ar.bd(h.pinsbase, h.pextmin, h.pextmax);
    ar.rd(h.plimmin, h.plimmax);
    ar.bd(h.pelevation, h.pucsorg, h.pucsxdir, h.pucsydir);
    ar.hardPointer(h.pucsname);
    describeOrthographicUcs(ar, h.pucsorthoref, h.pucsorthoview, h.pucsbase, h.pucsOrthoOrigins);

    ar.bd(h.insbase, h.extmin, h.extmax);
    ar.rd(h.limmin, h.limmax);
    ar.bd(h.elevation, h.ucsorg, h.ucsxdir, h.ucsydir);
    ar.hardPointer(h.ucsname);
    describeOrthographicUcs(ar, h.ucsorthoref, h.ucsorthoview, h.ucsbase, h.ucsOrthoOrigins);
}

/// Eight variables in one word, from its lowest bit up.
void describePackedVariables(auto& ar, DrawingHeader& h) {
    std::int16_t lineweight = lineweightToIndex(h.celweight), unused = 0;
    // Two switches are stored with the opposite sense, so they are turned round here and back
    // again at the end.
    std::int16_t hideLineweights = !h.lwdisplay, forbidEditing = !h.xedit;
    // The order sets the bit positions: the lineweight takes bits 0 to 4, `endcaps` 5 and 6,
    // `joinstyle` 7 and 8, and the single bits run from 9 to 14. The unused entry keeps bit 12
    // free; without it `pstylemode` and `olestartup` would slip down by one.
    const std::pair<std::int16_t*, unsigned> widths[] = {
        {&lineweight, 5},      {&h.endcaps, 2},     {&h.joinstyle, 2},
        {&hideLineweights, 1}, {&forbidEditing, 1}, {&h.extnames, 1},
        {&unused, 1},          {&h.pstylemode, 1},  {&h.olestartup, 1}};

    std::uint32_t word = 0;
    unsigned shift = 0;
    for (const auto& [variable, width] : widths) {
        // The mask keeps a value that is too large from spilling into its neighbour. A lineweight
        // index of 29 with `endcaps` 1 gives 29 + 32 = 61.
        word |= (static_cast<std::uint32_t>(*variable) & ((1U << width) - 1)) << shift;
        shift += width;
    }
    ar.bl(word);
    // Unpacking follows the same table, shifting the used bits out of the word. It also runs when
    // writing, where it gives back the values just packed.
    for (const auto& [variable, width] : widths) {
        *variable = static_cast<std::int16_t>(word & ((1U << width) - 1));
        word >>= width;
    }
    h.celweight = lineweightFromIndex(static_cast<unsigned>(lineweight));
    h.lwdisplay = !hideLineweights;
    h.xedit = !forbidEditing;
}

void describeNewerVariables(auto& ar, DrawingHeader& h, HeaderLinks& links) {
    constexpr std::int16_t PLOT_STYLE_BY_HANDLE = 3;
    ar.bs(h.tstackalign, h.tstacksize);
    ar.t(h.hyperlinkbase, h.stylesheet);
    ar.hardPointer(links.layouts, links.plotSettings, links.plotStyles);
    describePackedVariables(ar, h);
    ar.bs(h.insunits, h.cepsntype);
    // The handle is present for this one type only, so `cepsntype` has to be described before it.
    if (h.cepsntype == PLOT_STYLE_BY_HANDLE)
        ar.hardPointer(h.cepsnid);
    ar.t(h.fingerprintguid, h.versionguid);
}

}  // namespace

template <typename Stream>
void describeHeader(Archive<Stream>& ar, DrawingHeader& header, HeaderLinks& links) {
    // Set ahead of the first reference, because references are mixed in with the values from here
    // on.
    ar.referencesInPlace = true;
    describeOpening(ar);
    ar.hardPointer(links.currentViewportHeader);
    describeSwitches(ar, header);
    describeSettings(ar, header);
    describeDate(ar, header.tdcreate, header.tducreate);
    describeDate(ar, header.tdupdate, header.tduupdate);
    describeTime(ar, header.tdindwg);
    describeTime(ar, header.tdusrtimer);
    describeCurrentProperties(ar, header);
    describeSpaces(ar, header);
    // The header itself serves as the set of dimension variables; `links.arrows` is filled only
    // before AC1015.
    describeDimVariables(ar, header, links.arrows);
    for (Handle& table : links.tables)
        ar.hardOwner(table);
    ar.hardPointer(links.groups, links.mlineStyles);
    ar.hardOwner(links.root);
    if (ar.r2000())
        describeNewerVariables(ar, header, links);
    // `describeEntity` needs these linetypes to resolve by-layer and by-block, so a reader must
    // have the header before it turns to entities.
    ar.hardPointer(links.paperSpace, links.modelSpace, links.linetypes.byLayer,
                   links.linetypes.byBlock, links.linetypes.continuous);
    // Of unknown meaning, and not in every file.
    if (!ar.reading())
        ar.bs(-1, -1, -1, -1);
}

template void describeHeader(InArchive&, DrawingHeader&, HeaderLinks&);
template void describeHeader(OutArchive&, DrawingHeader&, HeaderLinks&);

}  // namespace vexal::dwg::bitcoded
