// The fields of the objects that are not drawn themselves.
#pragma once

#include "filelayer/dwg/bitcoded/common_fields.h"

namespace vexal::dwg::bitcoded {

/// Everything after the type code. An object that is read starts as the blank one for its code.
template <typename Stream>
void describeObject(Archive<Stream>& ar, Object& object);

}  // namespace vexal::dwg::bitcoded
