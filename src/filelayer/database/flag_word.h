// Files hold the flags of a record's own table in one word with those that all records have.
#pragma once

#include "filelayer/database/records.h"

namespace vexal {

template <typename Record>
int flagWord(const Record& record) {
    if constexpr (requires { record.flags; })
        return record.recordFlags.bits() | record.flags.bits();
    else
        return record.recordFlags.bits();
}

template <typename Record>
void setFlagWord(Record& record, int word) {
    constexpr int OWN_FLAGS = 0x0F, COMMON_FLAGS = 0x70;
    record.recordFlags = Flags<RecordFlag>::fromBits(word & COMMON_FLAGS);
    if constexpr (requires { record.flags; })
        record.flags = decltype(record.flags)::fromBits(word & OWN_FLAGS);
}

}  // namespace vexal
