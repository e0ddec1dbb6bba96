// DXF refers to table records by name, often before it defines them and sometimes without ever.
#pragma once

#include "filelayer/database/target.h"

namespace vexal::dxf {

class NameResolver {
public:
    explicit NameResolver(DrawingRecord& drawing) : drawing_(drawing) {}

    /// Provisional when there is no such record yet; none for an empty name.
    Handle handleOf(Target table, const std::string& name);

    /// At the end of the file. A layer or an application that is still unknown is made.
    void resolvePending();

private:
    struct Names {
        NameIndex pendingByName;
        std::vector<DictionaryEntry> pending;
        DictionaryEntry last;  ///< neighbours mostly share their layer and their styles
    };

    Handle findDefined(Target table, std::string_view name) const;
    Handle define(Target table, const std::string& name);

    DrawingRecord& drawing_;
    std::array<Names, static_cast<std::size_t>(Target::AppId) + 1> names_;
};

}  // namespace vexal::dxf
