// Table records have no handles in these files: each is referred to by its position in its table.
#pragma once

#include "filelayer/database/target.h"

#include <array>

namespace vexal::dwg::bytecoded {

class Numbering {
public:
    /// Gives a record the next position in `table`. An erased one, which is none, takes one too.
    void add(Target table, Handle record) {
        std::vector<Handle>& records = tables_[static_cast<std::size_t>(table)];
        positions_.insert(record, records.size());
        records.push_back(record);
    }

    /// None beyond the end of the table.
    Handle recordAt(Target table, std::size_t position) const {
        const std::vector<Handle>& records = tables_[static_cast<std::size_t>(table)];
        return position < records.size() ? records[position] : Handle{};
    }

    std::optional<std::size_t> positionOf(Handle record) const {
        const std::size_t* position = positions_.find(record);
        return position ? std::optional(*position) : std::nullopt;
    }

private:
    std::array<std::vector<Handle>, static_cast<std::size_t>(Target::AppId) + 1> tables_;
    HandleMap<std::size_t> positions_;
};

}  // namespace vexal::dwg::bytecoded
