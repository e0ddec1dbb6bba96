// The header variables: one long stream without tags, which also leads to the tables.
#pragma once

#include "filelayer/dwg/bitcoded/common_fields.h"
#include "filelayer/dwg/bitcoded/dim_fields.h"

namespace vexal::dwg::bitcoded {

/// What a file has among its header variables that the database keeps elsewhere.
struct HeaderLinks {
    std::array<Handle, 10> tables;  ///< in the order of `forEachTable`
    Handle currentViewportHeader;
    Handle root, groups, mlineStyles, layouts, plotSettings, plotStyles;
    Handle paperSpace, modelSpace;
    StandardLinetypes linetypes;
    ArrowNames arrows;
};

template <typename Stream>
void describeHeader(Archive<Stream>& ar, DrawingHeader& header, HeaderLinks& links);

}  // namespace vexal::dwg::bitcoded
