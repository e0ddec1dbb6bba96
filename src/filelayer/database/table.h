// The one container behind every symbol table and the object list, and the cursor that walks one.
#pragma once

#include "filelayer/database/text.h"
#include "filelayer/database/xdata.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

namespace vexal {

/// A reading position in a table or an entity list. It is a plain value: copy it to come back.
template <typename Container>
struct Cursor {
    using Item = typename Container::value_type;

    const Container* items = nullptr;
    std::size_t position = 0;  ///< of the item that `next` gives

    /// Null at the end.
    const Item* peek() const {
        return items && position < items->size() ? &(*items)[position] : nullptr;
    }

    const Item* next() {
        const Item* item = peek();
        if (item)
            ++position;
        return item;
    }

    friend bool operator==(const Cursor&, const Cursor&) = default;
};

/// Finds names in any letter case. The exact spelling is tried first, because in a double-byte
/// code page two different names can look like one name in two cases.
class NameIndex {
public:
    /// The first to claim a name keeps it.
    void add(const std::string& name, std::size_t position);
    void remove(const std::string& name, std::size_t position);
    std::optional<std::size_t> find(std::string_view name) const;

private:
    std::unordered_map<std::string, std::size_t> exact_, folded_;
};

/// Records in file order, found by handle or name in constant time. Adding moves none of them.
/// Whoever changes a handle or a name in place calls `reindex` afterwards.
template <typename Record>
class Table {
public:
    using value_type = Record;

    /// Files give the table itself a handle, and make it the owner of its records.
    Identity control;

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const Record& operator[](std::size_t position) const { return records_[position]; }
    Record& operator[](std::size_t position) { return records_[position]; }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }

    /// Null beyond the end.
    const Record* at(std::size_t position) const {
        return position < size() ? &records_[position] : nullptr;
    }

    std::optional<std::size_t> positionOf(Handle handle) const {
        const std::size_t* position = byHandle_.find(handle);
        return position ? std::optional(*position) : std::nullopt;
    }

    const Record* find(Handle handle) const { return recordAt(*this, positionOf(handle)); }
    Record* find(Handle handle) { return recordAt(*this, positionOf(handle)); }

    const Record* findByName(std::string_view name) const {
        return recordAt(*this, byName_.find(name));
    }
    Record* findByName(std::string_view name) { return recordAt(*this, byName_.find(name)); }

    /// None when no record has that name.
    Handle handleOf(std::string_view name) const {
        const Record* record = findByName(name);
        return record ? record->handle : Handle{};
    }

    /// Empty when no record has that handle.
    std::string_view nameOf(Handle handle) const {
        const Record* record = find(handle);
        return record ? std::string_view(record->name) : std::string_view();
    }

    Record& add(Record record) {
        records_.push_back(std::move(record));
        index(size() - 1);
        return records_.back();
    }

    /// Overwrites the record that has the same handle; false when there is none.
    bool replace(const Record& record) {
        const auto position = positionOf(record.handle);
        if (!position)
            return false;
        Record& stored = records_[*position];
        if (stored.name != record.name) {
            byName_.remove(stored.name, *position);
            byName_.add(record.name, *position);
        }
        stored = record;
        return true;
    }

    // These two do move records.
    void moveToFront(std::size_t position) {
        if (position == 0)
            return;
        const auto record = begin() + static_cast<std::ptrdiff_t>(position);
        std::rotate(begin(), record, record + 1);
        reindex();
    }

    template <typename Predicate>
    void eraseIf(Predicate predicate) {
        if (std::erase_if(records_, predicate) != 0)
            reindex();
    }

    void reindex() {
        byHandle_ = {};
        byName_ = {};
        for (std::size_t position = 0; position < size(); ++position)
            index(position);
    }

private:
    template <typename Self>
    static auto* recordAt(Self& self, std::optional<std::size_t> position) {
        return position ? &self.records_[*position] : nullptr;
    }

    void index(std::size_t position) {
        const Record& record = records_[position];
        if constexpr (std::is_base_of_v<Identity, Record>) {
            byHandle_.insert(record.handle, position);
            byName_.add(record.name, position);
        } else {
            byHandle_.insert(record.header.handle, position);
        }
    }

    std::deque<Record> records_;
    HandleMap<std::size_t> byHandle_;
    NameIndex byName_;
};

template <typename Record>
using TableCursor = Cursor<Table<Record>>;

}  // namespace vexal
