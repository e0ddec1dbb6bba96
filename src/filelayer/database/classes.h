// The classes of a drawing: the entity and object kinds that have no fixed number.
#pragma once

#include "filelayer/database/entity.h"
#include "filelayer/database/objects.h"
#include "filelayer/database/table.h"

namespace vexal {

struct ClassRecord {
    std::string dxfName;
    std::string className;
    std::string application;
    std::int32_t proxyFlags = 0;
    bool wasProxy = false;
    bool isEntity = false;
};

class ClassList {
public:
    /// Classes are numbered in order from here on, above `EntityKind::DxfProxy`.
    static constexpr std::uint16_t FIRST_NUMBER = 501;

    /// The class's number. One of the same name that is there already stays as it is. 0 when a file
    /// has declared so many that only numbers for the classes that we know are left.
    std::uint16_t add(const ClassRecord& record);

    /// The same for what `classOf` gives, which always succeeds.
    std::uint16_t addKnown(const ClassRecord& record);

    /// 0 when the drawing has no such class.
    std::uint16_t numberOf(std::string_view dxfName) const;

    const std::vector<ClassRecord>& records() const { return records_; }

private:
    std::vector<ClassRecord> records_;
    NameIndex byName_;
};

/// The class that a body of ours belongs to; null for the kinds with a fixed number, and proxies.
const ClassRecord* classOf(const EntityBody& body);
const ClassRecord* classOf(const ObjectBody& body);

/// The other way: a default body of the class with that name, when it is one of ours.
std::optional<EntityBody> entityBodyOfClass(std::string_view dxfName);
std::optional<ObjectBody> objectBodyOfClass(std::string_view dxfName);

/// The number that an entity or an object has among `classes`, to which its class is added if need
/// be; or its fixed number.
EntityKind registerEntityKind(ClassList& classes, const Entity& entity);
ObjectType registerObjectType(ClassList& classes, const ObjectBody& body);

}  // namespace vexal
