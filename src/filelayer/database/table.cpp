/*
 * Keeps each name under two keys, as spelled and in ASCII capitals, so that a lookup can fall back
 * from the first to the second.
 */
#include "filelayer/database/table.h"

namespace vexal {

void NameIndex::add(const std::string& name, std::size_t position) {
    exact_.try_emplace(name, position);
    folded_.try_emplace(upperCaseAscii(name), position);
}

void NameIndex::remove(const std::string& name, std::size_t position) {
    // A key is erased only if it leads to this very position, since the first record to claim the
    // name may be another one.
    const auto removeFrom = [position](auto& names, const std::string& key) {
        if (const auto found = names.find(key); found != names.end() && found->second == position)
            names.erase(found);
    };
    removeFrom(exact_, name);
    removeFrom(folded_, upperCaseAscii(name));
}

std::optional<std::size_t> NameIndex::find(std::string_view name) const {
    if (const auto found = exact_.find(std::string(name)); found != exact_.end())
        return found->second;
    if (const auto found = folded_.find(upperCaseAscii(name)); found != folded_.end())
        return found->second;
    return std::nullopt;
}

}  // namespace vexal
