// The extended data of an entity, which came with AC1009.
#pragma once

#include "filelayer/dwg/bytecoded/archive.h"

namespace vexal::dwg::bytecoded {

/// Its size in bytes, then the items.
void describeXdata(InArchive& ar, Attachments& owner);
void describeXdata(OutArchive& ar, const Attachments& owner);

}  // namespace vexal::dwg::bytecoded
