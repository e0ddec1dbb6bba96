// The dimension variables, laid out alike in the header and in every dimension style.
#pragma once

#include "filelayer/database/dim_variables.h"
#include "filelayer/dwg/bitcoded/archive.h"

namespace vexal::dwg::bitcoded {

/// Before AC1015 the blocks of the arrowheads are given by name.
struct ArrowNames {
    // Only the older layout fills or reads these; the newer one gives the arrowheads as handles in
    // `dimblk`, `dimblk1` and `dimblk2` and leaves this struct alone.
    std::string both, first, second;
};

// Both layouts have this run in the same order, so a change here alters both of them.
void describeDimSizes(auto& ar, DimVariables& v) {
    ar.bd(v.dimscale, v.dimasz, v.dimexo, v.dimdli, v.dimexe, v.dimrnd, v.dimdle, v.dimtp, v.dimtm);
}

void describeDimTextSizes(auto& ar, DimVariables& v) {
    ar.bd(v.dimtxt, v.dimcen, v.dimtsz, v.dimaltf, v.dimlfac, v.dimtvp, v.dimtfac, v.dimgap);
}

// Nothing in the stream says which variable comes next, so the order of the calls and the type of
// each one are the format itself. One swapped pair would shift the values that follow it.
void describeOldDimVariables(auto& ar, DimVariables& v, ArrowNames& arrows) {
    ar.b(v.dimtol, v.dimlim, v.dimtih, v.dimtoh, v.dimse1, v.dimse2, v.dimalt, v.dimtofl, v.dimsah,
         v.dimtix, v.dimsoxd);
    // These two are single bytes here but `bs` values in the newer layout, as are `dimtolj`,
    // `dimjust`, `dimtzin`, `dimaltz`, `dimalttz` and `dimtad`.
    ar.rc(v.dimaltd, v.dimzin);
    ar.b(v.dimsd1, v.dimsd2);
    ar.rc(v.dimtolj, v.dimjust, v.dimfit);
    ar.b(v.dimupt);
    ar.rc(v.dimtzin, v.dimaltz, v.dimalttz, v.dimtad);
    ar.bs(v.dimunit, v.dimaunit, v.dimdec, v.dimtdec, v.dimaltu, v.dimalttd);
    ar.hardPointer(v.dimtxsty);
    describeDimSizes(ar, v);
    describeDimTextSizes(ar, v);
    ar.t(v.dimpost, v.dimapost, arrows.both, arrows.first, arrows.second);
    ar.bs(v.dimclrd, v.dimclre, v.dimclrt);
}

// `dimfit` and `dimunit` have no place in this layout and keep the values they had. `dimatfit`,
// `dimtmove`, `dimlunit` and `dimfrac` occur only here.
void describeNewDimVariables(auto& ar, DimVariables& v) {
    ar.t(v.dimpost, v.dimapost);
    describeDimSizes(ar, v);
    ar.b(v.dimtol, v.dimlim, v.dimtih, v.dimtoh, v.dimse1, v.dimse2);
    ar.bs(v.dimtad, v.dimzin, v.dimazin);
    describeDimTextSizes(ar, v);
    ar.bd(v.dimaltrnd);
    ar.b(v.dimalt);
    ar.bs(v.dimaltd);
    ar.b(v.dimtofl, v.dimsah, v.dimtix, v.dimsoxd);
    ar.bs(v.dimclrd, v.dimclre, v.dimclrt, v.dimadec, v.dimdec, v.dimtdec, v.dimaltu, v.dimalttd,
          v.dimaunit, v.dimfrac, v.dimlunit, v.dimdsep, v.dimtmove, v.dimjust);
    ar.b(v.dimsd1, v.dimsd2);
    ar.bs(v.dimtolj, v.dimtzin, v.dimaltz, v.dimalttz);
    ar.b(v.dimupt);
    ar.bs(v.dimatfit);
    ar.hardPointer(v.dimtxsty, v.dimldrblk, v.dimblk, v.dimblk1, v.dimblk2);
    ar.bs(v.dimlwd, v.dimlwe);
}

void describeDimVariables(auto& ar, DimVariables& variables, ArrowNames& arrows) {
    if (ar.r2000())
        describeNewDimVariables(ar, variables);
    else
        describeOldDimVariables(ar, variables, arrows);
}

}  // namespace vexal::dwg::bitcoded
