/*
 * Reads and writes lists of values that are tagged with group codes, for extended data and for
 * xrecords. Both pass through describeItem, where the host decides how the code is stored, and the
 * code then decides the type of the value. The same templates serve both directions. A run of
 * items is preceded by its size in bytes, so readItems confines itself to that many, and packItems
 * builds the run apart before its size is written.
 */
#include "filelayer/dwg/bitcoded/tagged_values.h"

namespace vexal::dwg::bitcoded {
namespace {

/// The two hosts differ in how they pack a text's length and a handle.
enum class Host { Xdata, Xrecord };

bool holdsPoint(int code) {
    return startsPoint(code) || (code >= 10 && code <= 37) || (code >= 210 && code <= 219);
}

void describeBytes(auto& ar, std::string& text, std::size_t length) {
    VmBlob bytes = createVmBlob(text);
    ar.bytes(bytes, length);
    text = asText(bytes);
}

void describeText(auto& ar, std::string& text, Host host) {
    // A length of two bytes, then a code page that is the file's own. In extended data the length
    // fits the first, and some programs put the code page into the second.
    constexpr std::size_t LONGEST_TEXT = 0xFFFF;
    if (text.size() > LONGEST_TEXT)
        ar.fail();
    std::size_t length = text.size();
    ar.rs(length);
    ar.rc(0);
    // Extended data drops the second byte, which may be a code page; in an xrecord both bytes
    // count.
    describeBytes(ar, text, host == Host::Xdata ? length & LONGEST_PIECE : length);
    // Ends the text at its first zero byte. Where there is none, find gives npos and min keeps the
    // whole text.
    text.resize(std::min(text.find('\0'), text.size()));
}

void describeHandle(auto& ar, Handle& handle, Host host) {
    // Reversing twice gives the value back, so one function serves both ways. In extended data the
    // handle 0x1A is stored as 0x1A00000000000000.
    const auto inFileOrder = [host](std::uint64_t value) {
        return host == Host::Xdata ? reverseBytes(value, sizeof value) : value;
    };
    std::uint64_t stored = inFileOrder(handle.value());
    ar.rll(stored);
    handle = Handle(inFileOrder(stored));
}

template <typename Stored>
void describeInteger(auto& ar, XdataItem& item) {
    auto stored = static_cast<Stored>(item.integer());
    if constexpr (sizeof stored == 1)
        ar.rc(stored);
    else if constexpr (sizeof stored == 2)
        ar.rs(stored);
    else if constexpr (sizeof stored == 4)
        ar.rl(stored);
    else
        ar.rll(stored);
    // The signedness of Stored decides the result: a byte of 200 stays 200, while a 16-bit 0xFFFF
    // becomes -1.
    item.value = std::int64_t{stored};
}

void describeValue(auto& ar, XdataItem& item, Host host) {
    // A point is one item with all its coordinates, so this has to come before the switch, which
    // treats single values.
    if (holdsPoint(item.code))
        return ar.rd(valueOf<Point3d>(item));
    switch (groupType(item.code)) {
    case GroupType::Text:
        return describeText(ar, valueOf<std::string>(item), host);
    case GroupType::Real:
        return ar.rd(valueOf<double>(item));
    case GroupType::Int8:
        return describeInteger<std::uint8_t>(ar, item);
    case GroupType::Int16:
        return describeInteger<std::int16_t>(ar, item);
    case GroupType::Int32:
        return describeInteger<std::int32_t>(ar, item);
    case GroupType::Int64:
        return describeInteger<std::int64_t>(ar, item);
    case GroupType::Bytes: {
        auto& bytes = valueOf<std::string>(item);
        return describeBytes(ar, bytes, ar.rcCount(bytes.size()));
    }
    case GroupType::Handle:
        return describeHandle(ar, valueOf<Handle>(item), host);
    }
}

void describeItem(auto& ar, XdataItem& item, Host host) {
    if (host == Host::Xrecord) {
        ar.rs(item.code);
        return describeValue(ar, item, host);
    }

    // Extended data stores the code as one byte counted from its first code: 1040 is stored as 40.
    int offset = item.code - XDATA_TEXT;
    ar.rc(offset);
    item.code = static_cast<std::int16_t>(XDATA_TEXT + offset);
    if (item.code == XDATA_CONTROL) {
        // A brace is stored as a byte, 0 for the opening and 1 for the closing one.
        bool closes = item.text() == "}";
        ar.rc(closes);
        item.value = std::string(closes ? "}" : "{");
    } else if (item.code == XDATA_LAYER) {
        describeHandle(ar, valueOf<Handle>(item), host);
    } else if (item.code == XDATA_APPLICATION || item.code > XDATA_INT32) {
        ar.fail();
    } else {
        describeValue(ar, item, host);
    }
}

/// Appends the items in the next `size` bytes; false, and none of them, when they are damaged.
bool readItems(InArchive& ar, std::uint64_t size, std::vector<XdataItem>& items, Host host) {
    InArchive run(ar.version, ar.data);
    // Cuts the run off by its size in bits and moves `ar` behind it. Whatever happens inside the
    // run, reading can go on at the right place.
    ar.data = run.data.splitAt(run.data.position() + size * 8);
    const std::size_t sizeBefore = items.size();
    // The item is appended before it is read, so a failure leaves a half-read one, which the
    // resize below removes with the rest of the run.
    while (run.data.bitsLeft() > 0 && !run.failed())
        describeItem(run, items.emplace_back(), host);
    if (run.failed())
        items.resize(sizeBefore);
    return !run.failed();
}

VmBlob packItems(OutArchive& ar, std::span<const XdataItem> items, Host host) {
    OutArchive run(ar.version);
    // Takes the item by value, since describing it may change it.
    const auto write = [&](XdataItem item) { describeItem(run, item, host); };
    for (const XdataItem& item : items) {
        // Bytes have a length of one byte in either host, so long ones are split into several
        // items; a text is split only in extended data.
        if (host == Host::Xdata || groupType(item.code) == GroupType::Bytes)
            forEachPiece(item, write);
        else
            write(item);
    }
    if (run.failed())
        ar.fail();
    return std::move(run.data).release();
}

}  // namespace

// Damage costs just the application concerned: its items and its own entry are removed, and the
// loop goes on with the next. A size of zero ends the list.
void describeXdata(InArchive& ar, Attachments& owner) {
    while (const std::size_t size = ar.data.bs()) {
        std::vector<XdataItem>& items = owner.editXdata();
        XdataItem& application = items.emplace_back();
        application.code = XDATA_APPLICATION;
        application.value = ar.data.reference();
        if (!readItems(ar, size, items, Host::Xdata)) {
            items.pop_back();
            ar.incomplete = true;
        }
    }
}

void describeXdata(OutArchive& ar, const Attachments& owner) {
    std::span<const XdataItem> rest = owner.xdata();
    while (const XdataItem* application = readXdataItem(rest)) {
        // Passes over the items of the application just written, which are still in `rest`, and
        // over any that precede the first application.
        if (application->code != XDATA_APPLICATION)
            continue;
        const auto end = std::ranges::find(rest, XDATA_APPLICATION, &XdataItem::code);
        const VmBlob packed = packItems(ar, {rest.begin(), end}, Host::Xdata);
        // An application without items would be written with size 0, which a reader takes for the
        // end of the list.
        if (packed.empty())
            continue;
        ar.bsCount(packed.size());
        ar.data.reference(Link::HardPointer, application->handle());
        ar.data.bytes(packed);
    }
    ar.data.bs(0);
}

void describeXrecordItems(InArchive& ar, std::vector<XdataItem>& items) {
    // Here damage fails the whole object, unlike in extended data, as the items are the xrecord's
    // content.
    if (!readItems(ar, ar.data.bl(), items, Host::Xrecord))
        ar.fail();
}

void describeXrecordItems(OutArchive& ar, const std::vector<XdataItem>& items) {
    const VmBlob packed = packItems(ar, items, Host::Xrecord);
    ar.blCount(packed.size());
    ar.data.bytes(packed);
}

}  // namespace vexal::dwg::bitcoded
