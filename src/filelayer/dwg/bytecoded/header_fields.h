// The header variables. Each has the same place in all versions; an early one just stops sooner.
#pragma once

#include "filelayer/dwg/bytecoded/archive.h"

namespace vexal::dwg::bytecoded {

/// What a file has among its variables although it follows from the rest of the drawing.
struct DerivedVariables {
    std::size_t entityCount = 0;  ///< of the records in the main run and in the blocks
    VportRecord screen;           ///< the view that the drawing was left in
};

template <typename Stream>
void describeHeader(Archive<Stream>& ar, DrawingHeader& header, DerivedVariables derived = {});

}  // namespace vexal::dwg::bytecoded
