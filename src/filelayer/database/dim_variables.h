// The dimension variables, which the header holds once and every dimension style again.
#pragma once

#include "filelayer/database/handle.h"
#include "filelayer/database/properties.h"

#include <cstdint>
#include <string>

namespace vexal {

// Each member starts with a value or as an empty handle or string, so a fresh set can be used
// before anything is read into it.
struct DimVariables {
    std::string dimpost, dimapost;

    double dimscale = 1, dimasz = 0.18, dimexo = 0.0625, dimdli = 0.38, dimexe = 0.18, dimrnd = 0;
    double dimdle = 0, dimtp = 0, dimtm = 0, dimtxt = 0.18, dimcen = 0.09, dimtsz = 0;
    double dimaltf = 25.4, dimlfac = 1, dimtvp = 0, dimtfac = 1, dimgap = 0.09, dimaltrnd = 0;

    std::int16_t dimtol = 0, dimlim = 0, dimtih = 1, dimtoh = 1, dimse1 = 0, dimse2 = 0, dimtad = 0;
    std::int16_t dimzin = 0, dimazin = 0, dimalt = 0, dimaltd = 2, dimtofl = 0, dimsah = 0;
    std::int16_t dimtix = 0, dimsoxd = 0, dimadec = 0, dimunit = 2, dimdec = 4, dimtdec = 4;
    // `dimdsep` holds a character code in a 16-bit integer, so its default is the code of the full
    // stop, 46 in ASCII.
    std::int16_t dimaltu = 2, dimalttd = 2, dimaunit = 0, dimfrac = 0, dimlunit = 2, dimdsep = '.';
    std::int16_t dimtmove = 0, dimjust = 0, dimsd1 = 0, dimsd2 = 0, dimtolj = 1, dimtzin = 0;
    std::int16_t dimaltz = 0, dimalttz = 0, dimfit = 3, dimupt = 0, dimatfit = 3;

    // Colours and lineweights start as "by block" rather than as a fixed value, so code that draws
    // with them has to resolve them first.
    Color dimclrd = COLOR_BY_BLOCK, dimclre = COLOR_BY_BLOCK, dimclrt = COLOR_BY_BLOCK;
    Lineweight dimlwd = LINEWEIGHT_BY_BLOCK, dimlwe = LINEWEIGHT_BY_BLOCK;

    Handle dimtxsty;
    Handle dimldrblk, dimblk, dimblk1, dimblk2;  ///< blocks; none for the default arrow
};

}  // namespace vexal
