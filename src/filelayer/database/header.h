// The header variables, under their usual names and with their usual defaults. Variables that name
// a table record or an object hold its handle; angles are radians, times are days.
#pragma once

#include "filelayer/database/dim_variables.h"
#include "filelayer/database/text.h"
#include "math/points.h"

#include <array>

namespace vexal {

inline constexpr Point3d UNSET_EXTMIN{1e20, 1e20, 1e20};
inline constexpr Point3d UNSET_EXTMAX{-1e20, -1e20, -1e20};

/// The origins of the top, bottom, left, right, front and back UCS.
using OrthoOrigins = std::array<Point3d, 6>;

struct DrawingHeader : DimVariables {
    CodePage dwgcodepage = CodePage::Ansi1252;
    Handle handseed;  ///< above every handle in use
    std::int16_t handling = 1, acadmaintver = 0;

    // What shows in a picture.
    std::int16_t tilemode = 1, attmode = 1, qtextmode = 0, fillmode = 1, pdmode = 0, psltscale = 1;
    std::int16_t splframe = 0, pstylemode = 1, visretain = 1;
    std::int16_t xclipframe = 0;  ///< Unless a dictionary variable says it, as before AC1018
    double ltscale = 1, pdsize = 0;

    // Model space.
    Point3d insbase, extmin = UNSET_EXTMIN, extmax = UNSET_EXTMAX;
    Point2d limmin, limmax{12, 9};
    double elevation = 0;
    Point3d ucsorg, ucsxdir = X_AXIS, ucsydir = Y_AXIS;
    Handle ucsname, ucsorthoref, ucsbase;
    std::int16_t limcheck = 0, ucsorthoview = 0;
    OrthoOrigins ucsOrthoOrigins;

    // Paper space.
    Point3d pinsbase, pextmin = UNSET_EXTMIN, pextmax = UNSET_EXTMAX;
    Point2d plimmin, plimmax{12, 9};
    double pelevation = 0, psvpscale = 0;
    Point3d pucsorg, pucsxdir = X_AXIS, pucsydir = Y_AXIS;
    Handle pucsname, pucsorthoref, pucsbase;
    std::int16_t plimcheck = 0, pucsorthoview = 0;
    OrthoOrigins pucsOrthoOrigins;

    // The view, before AC1006 brought the VPORT table; a `viewsize` of 0 says that there is none.
    Point2d viewctr, snapunit{1, 1}, snapbase, gridunit;
    Point3d viewdir = Z_AXIS;
    double viewsize = 0, viewAspect = 1.5, snapang = 0;
    std::int16_t snapmode = 0, snapstyle = 0, snapisopair = 0, gridmode = 0, fastzoom = 1;

    // What an editor gives to new entities.
    Handle clayer, celtype, textstyle, dimstyle, cmlstyle, cepsnid;
    Color cecolor = COLOR_BY_LAYER;
    Lineweight celweight = LINEWEIGHT_BY_LAYER;
    std::int16_t cepsntype = 0, cmljust = 0, plinegen = 0, endcaps = 0, joinstyle = 0;
    double celtscale = 1, cmlscale = 1, textsize = 0.2, tracewid = 0.05, thickness = 0;
    double plinewid = 0, filletrad = 0, chamfera = 0, chamferb = 0, chamferc = 0, chamferd = 0;
    std::int16_t splinetype = 6, splinesegs = 8, surftab1 = 6, surftab2 = 6, surftype = 6;
    std::int16_t surfu = 6, surfv = 6, tstackalign = 1, tstacksize = 70;

    // Units.
    std::int16_t lunits = 2, luprec = 4, aunits = 0, auprec = 0, angdir = 0, unitmode = 0;
    std::int16_t measurement = 0, insunits = 0;
    double angbase = 0;

    // An editor's other settings.
    std::int16_t orthomode = 0, regenmode = 1, mirrtext = 1, dragmode = 2, osmode = 0, blipmode = 0;
    std::int16_t coords = 1, attdia = 0, attreq = 1, skpoly = 0, axismode = 0, flatland = 0;
    std::int16_t dimaso = 1, dimsho = 1, worldview = 1, shadedge = 3, shadedif = 70, maxactvp = 48;
    std::int16_t treedepth = 3020, pickstyle = 1, delobj = 1, dispsilh = 0, proxygraphics = 1;
    std::int16_t pellipse = 0, isolines = 4, textqlty = 50, lwdisplay = 0, xedit = 1, extnames = 1;
    std::int16_t olestartup = 0, usrtimer = 1;
    double sketchinc = 0.1, facetres = 0.5;
    Point2d axisunit;
    std::array<std::int16_t, 5> useri{};
    std::array<double, 5> userr{};
    double tdcreate = 0, tducreate = 0, tdupdate = 0, tduupdate = 0, tdindwg = 0, tdusrtimer = 0;
    std::string menu = ".", hyperlinkbase, stylesheet, projectname, fingerprintguid, versionguid;
};

}  // namespace vexal
