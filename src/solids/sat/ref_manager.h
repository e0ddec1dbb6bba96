// Subtypes are the data that SAT text holds in braces. They are numbered as they open, so that a
// later "ref" can share one instead of repeating it.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vexal::solids {

class acis_SubtypeData {
public:
    virtual ~acis_SubtypeData() = default;
    virtual std::string_view getTypeName() const = 0;
    virtual void print(std::ostream& out) const { out << getTypeName(); }
};

class RefMgr {
public:
    /// The number stands for null until it is set, so a subtype can never refer to itself.
    std::size_t reserve() {
        entries_.emplace_back();
        return entries_.size() - 1;
    }

    const acis_SubtypeData* set(std::size_t number, std::unique_ptr<acis_SubtypeData> entry) {
        return (entries_.at(number) = std::move(entry)).get();
    }

    const acis_SubtypeData* get(int number) const {
        const auto index = static_cast<std::size_t>(number);
        return index < entries_.size() ? entries_[index].get() : nullptr;
    }

    /// One line for each number.
    void print(std::ostream& out) const {
        for (std::size_t number = 0; number < entries_.size(); ++number) {
            out << std::to_string(number) << ' ';
            if (entries_[number])
                entries_[number]->print(out);
            out << '\n';
        }
    }

private:
    std::vector<std::unique_ptr<acis_SubtypeData>> entries_;
};

}  // namespace vexal::solids
