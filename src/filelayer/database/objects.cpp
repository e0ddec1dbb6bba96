/*
 * Looks up dictionaries and their entries, and holds the defaulted special members of ObjectBody.
 */
#include "filelayer/database/objects.h"

namespace vexal {

ObjectBody::ObjectBody() = default;
ObjectBody::ObjectBody(const ObjectBody&) = default;
ObjectBody::ObjectBody(ObjectBody&&) noexcept = default;
ObjectBody& ObjectBody::operator=(const ObjectBody&) = default;
ObjectBody& ObjectBody::operator=(ObjectBody&&) noexcept = default;
ObjectBody::~ObjectBody() = default;

const DictionaryBody* asDictionary(const Object* object) {
    if (!object)
        return nullptr;
    // A dictionary with a default is an alternative of its own in the variant, so it takes a
    // second question; the result converts to its base.
    const auto* plain = object->as<DictionaryBody>();
    return plain ? plain : object->as<DictionaryWithDefaultBody>();
}

DictionaryBody* asDictionary(Object* object) {
    return const_cast<DictionaryBody*>(asDictionary(static_cast<const Object*>(object)));
}

// Searches in order, so the first of several equal names wins.
Handle findDictionaryEntry(const DictionaryBody& dictionary, std::string_view name) {
    for (const DictionaryEntry& entry : dictionary.entries)
        if (equalNamesNoCase(entry.name, name))
            return entry.handle;
    return {};
}

}  // namespace vexal
