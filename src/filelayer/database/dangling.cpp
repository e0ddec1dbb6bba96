/*
 * Works in two passes. The first visits each reference that `forEachReference` offers and empties
 * those that lead nowhere, except that a dimension style falls back to the given one. The second
 * walks tables, objects and entities, where the `tidy` functions drop emptied handles from lists
 * and correct the flags that depended on them. The order matters, since tidying mostly knows a
 * lost reference by its empty handle.
 */
#include "filelayer/database/dangling.h"

#include "filelayer/database/contents.h"

namespace vexal {
namespace {

bool leadsAnywhere(const DrawingRecord& drawing, Handle handle) {
    // The BYLAYER and BYBLOCK linetypes stand outside the tables, so the walk below would miss
    // them.
    bool found = drawing.entityIndex.contains(handle) || drawing.objects.find(handle) ||
                 getLinetypeByHandle(drawing, handle);
    forEachTable(drawing, [&](const auto& table) {
        found = found || table.find(handle) || table.control.handle == handle;
    });
    return found;
}

bool leadsTo(const DrawingRecord& drawing, Handle handle, Target target) {
    if (target == Target::AnyEntity)
        return drawing.entityIndex.contains(handle);
    if (target == Target::AnyObject)
        return drawing.objects.find(handle);
    if (target == Target::Any)
        return leadsAnywhere(drawing, handle);
    return findRecord(drawing, target, handle);
}

void eraseNone(std::vector<Handle>& handles) {
    std::erase(handles, Handle{});
}

/// Extended data goes with its application.
void tidy(Attachments& attachments) {
    if (!attachments.reactors().empty())
        eraseNone(attachments.editReactors());
    if (attachments.xdata().empty())
        return;
    std::vector<XdataItem> kept;
    bool hasApplication = false;
    for (const XdataItem& item : attachments.xdata()) {
        if (item.code == XDATA_APPLICATION)
            hasApplication = static_cast<bool>(item.handle());
        // An application item without a handle switches keeping off until the next one that has a
        // handle. From A, text, none, text only A's part can stay; items before the first
        // application are dropped.
        if (hasApplication && item.code >= XDATA_TEXT && item.code <= XDATA_INT32)
            kept.push_back(item);
    }
    attachments.editXdata() = std::move(kept);
}

void tidy(const DrawingRecord& drawing, Entity& entity) {
    tidy(entity.header);
    // The first pass may have emptied the plot style, and the flags must then say where it comes
    // from instead.
    if (!entity.header.plotStyle && !entity.header.flags.has(EntityFlag::PlotStyleByBlock))
        entity.header.flags.set(EntityFlag::PlotStyleByLayer);
    if (auto* hatch = entity.as<HatchBody>()) {
        for (HatchLoop& loop : hatch->loops)
            eraseNone(loop.sources);
        // This can only turn associativity off; one loop that still has a source is enough to keep
        // it.
        hatch->associative &=
            std::ranges::any_of(hatch->loops, [](auto& loop) { return !loop.sources.empty(); });
    } else if (auto* viewport = entity.as<ViewportBody>()) {
        // Asks the layer table itself, so a handle to anything but a layer goes too.
        std::erase_if(viewport->frozenLayers, [&](Handle h) { return !drawing.layers.find(h); });
        if (!viewport->clipEntity)
            viewport->flags.clear(ViewportFlag::NonRectangularClip);
    }
}

void tidy(Object& object) {
    tidy(object.header);
    if (DictionaryBody* dictionary = asDictionary(&object))
        std::erase_if(dictionary->entries, [](auto& entry) { return !entry.handle; });
    else if (auto* table = object.as<SortentsTableBody>())
        std::erase_if(table->entries, [](auto& entry) { return !entry.entity; });
    else if (auto* group = object.as<GroupBody>())
        eraseNone(group->members);
    else if (auto* buffer = object.as<IdBufferBody>())
        eraseNone(buffer->ids);
}

}  // namespace

void clearDanglingReferences(DrawingRecord& drawing, Handle standardDimStyle) {
    forEachReference(drawing, [&](Handle& handle, Target target) {
        // A dimension style that was empty from the start also becomes the standard one.
        if (!handle || !leadsTo(drawing, handle, target))
            handle = target == Target::DimStyle ? standardDimStyle : Handle{};
    });
    forEachTable(drawing, [](auto& table) {
        tidy(table.control);
        for (Attachments& record : table)
            tidy(record);
    });
    tidy(drawing.byLayerLinetype);
    tidy(drawing.byBlockLinetype);
    for (Object& object : drawing.objects)
        tidy(object);
    for (BlockHeader& block : drawing.blocks)
        for (Entity& entity : block.entities)
            tidy(drawing, entity);
}

}  // namespace vexal
