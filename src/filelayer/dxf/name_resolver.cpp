/*
 * Turns names into handles while a file is still being read. handleOf gives out the record's own
 * handle if it is defined, or else one provisional handle per table and name, kept as pending.
 * resolvePending must run after the last record, when it replaces each provisional handle by the
 * real one.
 */
#include "filelayer/dxf/name_resolver.h"

#include "filelayer/database/finish.h"
#include "filelayer/database/standard_records.h"

namespace vexal::dxf {

Handle NameResolver::handleOf(Target table, const std::string& name) {
    if (name.empty())
        return {};
    Names& names = names_[static_cast<std::size_t>(table)];
    // `last.name` starts out empty, but an empty name has already returned above, so it cannot
    // match by accident.
    if (name == names.last.name)
        return names.last.handle;

    Handle handle = findDefined(table, name);
    if (!handle) {
        if (const auto position = names.pendingByName.find(name)) {
            handle = names.pending[*position].handle;
        } else {
            handle = provisionalHandle(drawing_);
            names.pendingByName.add(name, names.pending.size());
            names.pending.push_back({name, handle});
        }
    }
    names.last = {name, handle};
    return handle;
}

void NameResolver::resolvePending() {
    for (std::size_t index = 0; index < names_.size(); ++index) {
        const auto table = static_cast<Target>(index);
        for (const DictionaryEntry& entry : names_[index].pending) {
            // The record may have been read since the name was first used, so it is looked up
            // again before one is made.
            const Handle defined = findDefined(table, entry.name);
            resolveProvisional(drawing_, entry.handle,
                               defined ? defined : define(table, entry.name));
        }
    }
}

Handle NameResolver::findDefined(Target table, std::string_view name) const {
    if (table == Target::Linetype) {
        const LinetypeRecord* linetype = findLinetypeByName(drawing_, name);
        return linetype ? linetype->handle : Handle{};
    }
    Handle handle;
    visitTable(drawing_, table, [&](const auto& records) { handle = records.handleOf(name); });
    return handle;
}

Handle NameResolver::define(Target table, const std::string& name) {
    if (table == Target::Block)
        return findArrowBlock(drawing_, name);
    // For the other tables the reference ends up as no handle at all.
    if (table != Target::Layer && table != Target::AppId)
        return {};
    const Handle handle = provisionalHandle(drawing_);
    visitTable(drawing_, table, [&]<typename Record>(Table<Record>& records) {
        Record record;
        record.name = name;
        record.handle = handle;
        records.add(std::move(record));
    });
    return handle;
}

}  // namespace vexal::dxf
