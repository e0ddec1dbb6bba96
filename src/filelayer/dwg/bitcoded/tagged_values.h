// Values tagged with a group code, as extended data and XRECORD objects pack them into bytes.
#pragma once

#include "filelayer/database/xdata.h"
#include "filelayer/dwg/bitcoded/archive.h"

namespace vexal::dwg::bitcoded {

void describeXdata(InArchive& ar, Attachments& owner);
void describeXdata(OutArchive& ar, const Attachments& owner);

void describeXrecordItems(InArchive& ar, std::vector<XdataItem>& items);
void describeXrecordItems(OutArchive& ar, const std::vector<XdataItem>& items);

}  // namespace vexal::dwg::bitcoded
