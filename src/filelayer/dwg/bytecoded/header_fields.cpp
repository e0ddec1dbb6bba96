/*
 * Lays out the header variables as one long run of fields, described once for both reading and
 * writing. `describeHeader` calls the groups from the earliest to the latest, so the order of the
 * calls and of the fields within them is the format itself. No group is left out for an old
 * version, but a few places change their meaning with it. Literals and skips hold places that no
 * variable of the header goes with.
 */
#include "filelayer/dwg/bytecoded/header_fields.h"

#include "filelayer/dwg/bytecoded/container.h"

namespace vexal::dwg::bytecoded {
namespace {

constexpr std::int16_t NO_RECORD = -1;

/// The name of the menu outgrew its field, and goes on in another.
constexpr std::size_t MENU_START_SIZE = 15, MENU_REST_SIZE = 45;

/// In a place that meant nothing before AC1009.
void describeLateVariable(auto& ar, std::int16_t& value) {
    if (ar.since(AC1009))
        ar.i16(value);
    else
        ar.i16(0);
}

void describeExtentsAndAids(auto& ar, DrawingHeader& h, std::size_t entityCount) {
    ar.f64(h.insbase);
    // Three meanings for the same two bytes: the number of entities before AC1006, 0 from there up
    // to AC1009, and `plinegen` from then on. The count is a copy, so reading leaves nothing of it
    // behind.
    if (ar.since(AC1006))
        describeLateVariable(ar, h.plinegen);
    else
        ar.u16(entityCount);
    // The 0.0 holds a place of its own. Without it all later fields would move, as nothing in the
    // data marks where one begins.
    ar.f64(h.extmin, h.extmax, h.limmin, h.limmax, h.viewctr, 0.0, h.viewsize);
    ar.i16(h.snapmode);
    ar.f64(h.snapunit, h.snapbase, h.snapang);
    ar.i16(h.snapstyle, h.snapisopair, h.gridmode);
    ar.f64(h.gridunit);
    ar.i16(h.orthomode, h.regenmode, h.fillmode, h.qtextmode, h.dragmode);
}

void describeSettings(auto& ar, DrawingHeader& h) {
    ar.f64(h.ltscale, h.textsize, h.tracewid);
    ar.index(h.clayer, Target::Layer);
    ar.i16(15);  // the current colour of the first releases
    ar.skip(8);
    describeLateVariable(ar, h.psltscale);
    describeLateVariable(ar, h.treedepth);
    ar.skip(2);
    ar.f64(h.viewAspect);
    ar.i16(h.lunits, h.luprec, h.axismode);
    ar.f64(h.axisunit, h.sketchinc, h.filletrad);
    ar.i16(h.aunits, h.auprec);
    ar.index(h.textstyle, Target::TextStyle);
    ar.i16(h.osmode, h.attmode);
}

void describeMenuAndDimensions(auto& ar, DrawingHeader& h) {
    // The first field has room for 14 characters and an end: of a name with 20, the last 6 go into
    // the second. `std::min` is needed because `substr` throws when it starts beyond the end of a
    // shorter name.
    std::string menuRest = h.menu.substr(std::min(h.menu.size(), MENU_START_SIZE - 1));
    ar.fixedText(h.menu, MENU_START_SIZE);
    ar.f64(h.dimscale, h.dimasz, h.dimexo, h.dimdli, h.dimexe, h.dimtp, h.dimtm, h.dimtxt, h.dimcen,
           h.dimtsz);
    ar.u8(h.dimtol, h.dimlim, h.dimtih, h.dimtoh, h.dimse1, h.dimse2, h.dimtad);
    ar.i16(h.limcheck);
    ar.fixedText(menuRest, MENU_REST_SIZE);
    // On reading, a name that did not fill the first field ended there, and the second is no part
    // of it.
    if (h.menu.size() >= MENU_START_SIZE - 1)
        h.menu += menuRest;
}

/// Before AC1006 the direction is followed by the axes of the view, and by their transpose.
void describeViewDirection(auto& ar, Point3d& direction) {
    ar.f64(direction);
    Point3d x, y, z;
    if (!ar.reading() && !ar.since(AC1006)) {
        // The cross product with the Z axis vanishes for a vertical view, so X is chosen there; a
        // direction of zero counts as vertical too. For (1, 0, 0) the axes are x = (0, 1, 0), y =
        // (0, 0, 1) and z = (1, 0, 0).
        const bool isVertical = direction.xy() == Point2d{};
        z = direction == Point3d{} ? Z_AXIS : normalizeVector(direction);
        x = isVertical ? X_AXIS : unitCrossProduct(Z_AXIS, z);
        y = cross(z, x);
    }
    // 18 numbers in all versions. From AC1006 on the axes are not computed, and on reading they
    // are dropped, as the direction says it all.
    ar.f64(x, y, z, x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    ar.i16(!ar.since(AC1006) && z != Z_AXIS);
}

void describeTime(auto& ar, double& days) {
    Timestamp time = Timestamp::fromDays(days);
    ar.i32(time.day, time.milliseconds);
    // The value comes back through the timestamp in both directions, so writing also leaves it
    // rounded to what the file can hold.
    days = time.days();
}

void describeAc1002(auto& ar, DrawingHeader& h, VportRecord& screen) {
    ar.f64(h.elevation, h.thickness);
    describeViewDirection(ar, h.viewdir);
    ar.i16(h.blipmode);
    ar.u8(h.dimzin);
    ar.f64(h.dimrnd, h.dimdle);
    ar.arrow(h.dimblk);
    ar.i16(screen.snap.circleZoom, h.coords, h.cecolor);
    ar.template linetype<std::uint16_t>(h.celtype);
    for (double* days : {&h.tdcreate, &h.tdupdate, &h.tdindwg, &h.tdusrtimer})
        describeTime(ar, *days);
    ar.i16(h.usrtimer, h.fastzoom, h.skpoly);
    ar.skip(14);
    ar.f64(h.angbase);
    ar.i16(h.angdir, h.pdmode);
    ar.f64(h.pdsize, h.plinewid);
    ar.i16(h.useri);
    ar.f64(h.userr);
}

void describeAc1003(auto& ar, DrawingHeader& h) {
    ar.u8(h.dimalt, h.dimaltd, h.dimaso, h.dimsho);
    ar.fixedText(h.dimpost, DIM_SUFFIX_SIZE);
    ar.fixedText(h.dimapost, DIM_SUFFIX_SIZE);
    ar.f64(h.dimaltf, h.dimlfac);
}

void describeAc1004(auto& ar, DrawingHeader& h) {
    ar.i16(h.splinesegs, h.splframe, h.attreq, h.attdia);
    ar.f64(h.chamfera, h.chamferb);
    ar.i16(h.mirrtext);
}

void describeAc1006(auto& ar, DrawingHeader& h, VportRecord& screen) {
    ViewParameters& view = screen.view;
    // The description of a table lies between the variables here. It is stepped over, as it would
    // otherwise be taken for the fields that follow.
    ar.skip(DESCRIPTOR_SIZE);
    ar.i16(h.dwgcodepage);
    ar.f64(h.ucsorg, h.ucsxdir, h.ucsydir);
    ar.f64(view.target, view.lensLength, view.twist, view.frontClip, view.backClip);
    ar.i16(screen.viewMode);
    ar.u8(h.dimtofl);
    ar.arrow(h.dimblk1);
    ar.arrow(h.dimblk2);
    ar.u8(h.dimsah, h.dimtix, h.dimsoxd);
    ar.f64(h.dimtvp);
    ar.skip(33);
    ar.i16(h.handling);
    ar.handle(h.handseed);
    ar.i16(h.surfu, h.surfv, h.surftype, h.surftab1, h.surftab2);
    ar.skip(DESCRIPTOR_SIZE);
    ar.i16(h.flatland, h.splinetype, screen.ucsIcon);
    ar.index(h.ucsname, Target::Ucs, NO_RECORD);
}

/// Four scales and four names of units, the same in all files.
void describeUnits(auto& ar) {
    constexpr std::size_t NAME_SIZE = 32;
    ar.f64(412148564080.0, 1.0, 1.0, 1.0);
    // `name` is a copy, so a text that is read into it is dropped. Scales and names take 4 * 8 + 4
    // * 32 = 160 bytes.
    for (std::string name : {"m", "", "", ""})
        ar.fixedText(name, NAME_SIZE);
}

void describeAc1009(auto& ar, DrawingHeader& h) {
    ar.skip(DESCRIPTOR_SIZE);
    ar.i16(h.worldview, 5, 1);  // two of unknown meaning
    ar.skip(DESCRIPTOR_SIZE);
    ar.index(h.dimstyle, Target::DimStyle, NO_RECORD);
    ar.skip(3);
    ar.i16(h.dimclrd, h.dimclre, h.dimclrt, h.shadedge, h.shadedif, 0, h.unitmode);
    describeUnits(ar);
    ar.f64(h.dimtfac, h.pucsorg, h.pucsxdir, h.pucsydir);
    ar.index(h.pucsname, Target::Ucs, NO_RECORD);
    // This matters for writing: a `tilemode` of 0 gives 1. On reading it is computed before
    // `tilemode` is known, and the field is dropped.
    const bool inPaperSpace = h.tilemode == 0;
    ar.i16(h.tilemode, h.plimcheck, int{inPaperSpace});
    ar.f64(h.pextmin, h.pextmax, h.plimmin, h.plimmax, h.pinsbase);
    ar.skip(DESCRIPTOR_SIZE);
    ar.i16(h.maxactvp);
    ar.f64(h.dimgap, h.pelevation);
    ar.i16(h.visretain);
}

}  // namespace

// `derived` is a copy, so the view that is read into it ends with the call, and the caller gets
// the header alone.
template <typename Stream>
void describeHeader(Archive<Stream>& ar, DrawingHeader& header, DerivedVariables derived) {
    describeExtentsAndAids(ar, header, derived.entityCount);
    describeSettings(ar, header);
    describeMenuAndDimensions(ar, header);
    describeAc1002(ar, header, derived.screen);
    describeAc1003(ar, header);
    describeAc1004(ar, header);
    describeAc1006(ar, header, derived.screen);
    describeAc1009(ar, header);
}

// The template is defined in this file, so other files can link to just these two.
template void describeHeader(InArchive&, DrawingHeader&, DerivedVariables);
template void describeHeader(OutArchive&, DrawingHeader&, DerivedVariables);

}  // namespace vexal::dwg::bytecoded
