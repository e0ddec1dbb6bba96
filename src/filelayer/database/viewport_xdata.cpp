/*
 * Moves a viewport's view between its body and a list in braces among the extended data of one
 * application. One template fixes the order of the items, and a reader and a writer with the same
 * methods go through it, so both directions agree. Taking finds the list, applies it on request
 * and then erases it. Putting builds a new list and inserts it right after the application's item
 * without looking for an older one, so that has to be taken out first.
 */
#include "filelayer/database/viewport_xdata.h"

#include <algorithm>
#include <bit>

namespace vexal {
namespace {

constexpr std::string_view LIST_NAME = "MVIEW";
constexpr std::int64_t LIST_VERSION = 16;

using ViewportFlags = Flags<ViewportFlag>;

/// The fixed part of the list, for reading and for writing. A group of neighbouring flags is one
/// integer.
template <typename Items>
void transferView(Items& items, ViewportBody& body) {
    ViewParameters& view = body.view;
    SnapAndGrid& snap = body.snap;
    items.point(view.target);
    items.point(view.direction);
    for (double* real : {&view.twist, &view.height, &view.centre.x, &view.centre.y,
                         &view.lensLength, &view.frontClip, &view.backClip})
        items.real(*real);
    items.flags(body.flags, ViewportFlags::fromBits(VIEW_MODE_MASK));
    items.integer(snap.circleZoom);
    items.flags(body.flags, ViewportFlag::FastZoom);
    items.flags(body.flags, {ViewportFlag::UcsIconOn, ViewportFlag::UcsIconAtOrigin});
    items.flags(body.flags, ViewportFlag::SnapOn);
    items.flags(body.flags, ViewportFlag::GridOn);
    items.flags(body.flags, ViewportFlag::IsometricSnap);
    items.flags(body.flags, {ViewportFlag::IsoPlaneTop, ViewportFlag::IsoPlaneRight});
    for (double* real : {&snap.snapAngle, &snap.snapBase.x, &snap.snapBase.y, &snap.snapSpacing.x,
                         &snap.snapSpacing.y, &snap.gridSpacing.x, &snap.gridSpacing.y})
        items.real(*real);
    items.flags(body.flags, ViewportFlag::HideInPlot);
}

/// Stops, leaving the other fields as they are, at an item that is not the expected one.
struct ItemReader {
    std::span<const XdataItem> items;

    const XdataItem* take(std::int16_t code) {
        return !items.empty() && items.front().code == code ? readXdataItem(items) : nullptr;
    }
    void point(Point3d& value) {
        if (const XdataItem* item = take(XDATA_POINT))
            value = item->point();
    }
    void real(double& value) {
        if (const XdataItem* item = take(XDATA_REAL))
            value = item->real();
    }
    void integer(std::int16_t& value) {
        if (const XdataItem* item = take(XDATA_INT16))
            value = static_cast<std::int16_t>(item->integer());
    }
    void flags(ViewportFlags& word, ViewportFlags group) {
        if (const XdataItem* item = take(XDATA_INT16)) {
            const auto bits = static_cast<std::uint32_t>(item->integer());
            // Only the bits of this group change, so flags read earlier into the same word
            // survive. The mask drops whatever the integer holds beyond the group.
            word.clear(group);
            word.set(ViewportFlags::fromBits(bits << std::countr_zero(group.bits())) & group);
        }
    }
};

struct ItemWriter {
    std::vector<XdataItem> items;

    template <typename Value>
    void add(std::int16_t code, const Value& value) {
        XdataItem& item = items.emplace_back();
        item.code = code;
        item.value = value;
    }
    void control(const std::string& brace) { add(XDATA_CONTROL, brace); }
    void point(const Point3d& value) { add(XDATA_POINT, value); }
    void real(double value) { add(XDATA_REAL, value); }
    void integer(std::int64_t value) { add(XDATA_INT16, value); }
    void flags(ViewportFlags word, ViewportFlags group) {
        // Shifts the group down to bit 0: for the two UCS icon flags, together 0x60, a word with
        // only 0x40 set gives 0x40 >> 5 = 2.
        integer((word & group).bits() >> std::countr_zero(group.bits()));
    }
};

void applyView(std::span<const XdataItem> list, ViewportBody& body) {
    ItemReader reader{list};
    // Passes the name, the opening brace and the version, whose value is not checked.
    reader.take(XDATA_TEXT);
    reader.take(XDATA_CONTROL);
    reader.take(XDATA_INT16);
    transferView(reader, body);
    body.frozenLayers.clear();
    // What is left includes the braces around the layers, so items of other codes are passed over.
    for (const XdataItem& item : reader.items)
        if (item.code == XDATA_LAYER)
            body.frozenLayers.push_back(item.handle());
}

bool isApplication(const XdataItem& item) {
    return item.code == XDATA_APPLICATION;
}

auto findApplication(std::vector<XdataItem>& xdata, Handle application) {
    return std::ranges::find(xdata, XdataItem{XDATA_APPLICATION, application});
}

}  // namespace

void takeViewFromXdata(Entity& viewport, Handle acadApplication, bool apply) {
    if (viewport.header.xdata().empty())
        return;
    std::vector<XdataItem>& xdata = viewport.header.editXdata();
    const auto application = findApplication(xdata, acadApplication);
    if (application == xdata.end())
        return;
    // An application's data ends where the next application's item stands. Searching only up to
    // there leaves an "MVIEW" text of another application alone.
    const auto applicationEnd = std::find_if(application + 1, xdata.end(), isApplication);
    const auto first =
        std::find(application, applicationEnd, XdataItem{XDATA_TEXT, std::string(LIST_NAME)});
    if (first == applicationEnd)
        return;

    auto end = first + 1;
    // Only braces change the depth. A list as written below takes it through 1, 2, 1 and 0, and
    // `end` then stands just past the last brace. A list that is never closed ends with the
    // application's data.
    for (int depth = 0; end != applicationEnd;) {
        const XdataItem& item = *end++;
        if (item.code == XDATA_CONTROL && (depth += item.text() == "{" ? 1 : -1) <= 0)
            break;
    }
    // Must come before the erasure, because the span points into `xdata`.
    if (apply)
        applyView({first, end}, *viewport.as<ViewportBody>());
    // If the list was all that the application had, its own item goes too, rather than staying
    // behind with no data.
    const bool isAllOfApplication = first == application + 1 && end == applicationEnd;
    xdata.erase(isAllOfApplication ? application : first, end);
}

void putViewIntoXdata(Entity& viewport, Handle acadApplication) {
    ViewportBody& body = *viewport.as<ViewportBody>();
    ItemWriter list{{{XDATA_TEXT, std::string(LIST_NAME)}}};
    list.control("{");
    list.integer(LIST_VERSION);
    transferView(list, body);
    list.control("{");
    for (const Handle layer : body.frozenLayers)
        list.add(XDATA_LAYER, layer);
    list.control("}");
    list.control("}");

    std::vector<XdataItem>& xdata = viewport.header.editXdata();
    auto application = findApplication(xdata, acadApplication);
    // Inserting can move the items, so the iterator is taken anew from the result before the list
    // goes in after it.
    if (application == xdata.end())
        application = xdata.insert(xdata.begin(), {XDATA_APPLICATION, acadApplication});
    xdata.insert(application + 1, list.items.begin(), list.items.end());
}

}  // namespace vexal
