/*
 * Converts the extended data of an entity to and from a run of items behind a 16-bit count of
 * bytes. describeItem serves both directions, with the archive either filling the item or storing
 * it. The run has an archive of its own: the reader is thus confined to the counted bytes, and the
 * writer learns the size before it has to store it. A failure in the run is passed on to the outer
 * archive.
 */
#include "filelayer/dwg/bytecoded/xdata_fields.h"

namespace vexal::dwg::bytecoded {
namespace {

void describeValue(auto& ar, XdataItem& item) {
    if (startsPoint(item.code))
        return ar.f64(valueOf<Point3d>(item));
    switch (groupType(item.code)) {
    case GroupType::Real:
        return ar.f64(valueOf<double>(item));
    case GroupType::Int16:
        return ar.i16(valueOf<std::int64_t>(item));
    case GroupType::Int32:
        return ar.i32(valueOf<std::int64_t>(item));
    case GroupType::Handle:
        // Nothing but an entity has a handle in these files.
        if (!ar.reading() && !lookupHandle(ar.drawing(), item.handle()))
            item.value = Handle{};
        return ar.handle(valueOf<Handle>(item));
    case GroupType::Bytes: {
        auto& bytes = valueOf<std::string>(item);
        return ar.bytes(bytes, ar.template count<std::uint8_t>(bytes.size()));
    }
    default:
        return ar.template text<std::uint8_t>(valueOf<std::string>(item));
    }
}

void describeItem(auto& ar, XdataItem& item) {
    // The code is stored in one byte as its distance from XDATA_TEXT: 1040 becomes 40.
    int offset = item.code - XDATA_TEXT;
    ar.u8(offset);
    item.code = static_cast<std::int16_t>(XDATA_TEXT + offset);
    if (item.code == XDATA_CONTROL) {
        bool closes = item.text() == "}";
        ar.u8(closes);
        item.value = std::string(closes ? "}" : "{");
    } else if (item.code == XDATA_APPLICATION) {
        ar.index(valueOf<Handle>(item), Target::AppId);
    } else if (item.code == XDATA_LAYER) {
        ar.index(valueOf<Handle>(item), Target::Layer);
    } else if (item.code > XDATA_INT32) {
        // Without a known layout the item's end cannot be found, nor the items after it.
        ar.fail();
    } else {
        describeValue(ar, item);
    }
}

}  // namespace

void describeXdata(InArchive& ar, Attachments& owner) {
    const auto bytes = ar.data.readBlobBytes(ar.count<std::uint16_t>(0));
    InArchive run(ar.drawing(), ar.numbering(), BlobStream(bytes.value_or(ByteSpan())));
    while (run.data.remaining() > 0 && !run.failed())
        describeItem(run, owner.editXdata().emplace_back());
    if (!bytes || run.failed())
        ar.fail();
}

void describeXdata(OutArchive& ar, const Attachments& owner) {
    OutArchive run(ar.drawing(), ar.numbering());
    // Text of 600 bytes goes out as items of 255, 255 and 90, since one byte holds each length.
    for (const XdataItem& item : owner.xdata())
        forEachPiece(item, [&](XdataItem piece) { describeItem(run, piece); });
    ar.count<std::uint16_t>(run.data.size());
    writeBlobBytes(ar.data, run.data);
    if (run.failed())
        ar.fail();
}

}  // namespace vexal::dwg::bytecoded
