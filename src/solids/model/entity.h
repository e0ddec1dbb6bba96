// What every record of a solid model has: a number, attributes, and pointers to other records.
#pragma once

#include "solids/sat/fields.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace vexal::solids {

class acis_Attrib;
class acis_Entity;

/// A pointer to another record. It enrols with the entity that it is a member of, under an id by
/// which the parser can set it once that record has been read.
class PointerField {
public:
    PointerField(const PointerField&) = delete;
    PointerField& operator=(const PointerField&) = delete;

protected:
    using ClassTest = bool (*)(const acis_Entity*);

    PointerField(acis_Entity& owner, int id, ClassTest accepts);

    acis_Entity* target_ = nullptr;

private:
    friend class acis_Entity;

    int id_;
    ClassTest accepts_;
};

/// Null unless the record that it names is a `Class`.
template <class Class>
class Pointer : public PointerField {
public:
    Pointer(acis_Entity& owner, int id) : PointerField(owner, id, accepts) {}

    Class* get() const { return static_cast<Class*>(target_); }
    operator Class*() const { return get(); }
    Class* operator->() const { return get(); }

private:
    static bool accepts(const acis_Entity* entity) { return dynamic_cast<const Class*>(entity); }
};

class acis_Entity {
public:
    virtual ~acis_Entity() = default;

    virtual std::string_view getTypeName() const = 0;
    virtual void print(std::ostream& out) const;

    /// Reads a whole record: the part that all have in common, then `readData`.
    void read(satParser& parser);
    /// Reads the class's own fields, which is all there is of an entity inside a subtype.
    virtual void readData(satParser& parser) = 0;
    void setPointerField(int id, acis_Entity* entity);

    /// Lists the members of the chains that start here, once all pointers are set.
    virtual void gatherChains();

    /// -1 for an entity that is no record of its own.
    std::int64_t recordNumber() const { return recordNumber_; }
    const std::vector<acis_Attrib*>& attributes() const { return attributes_; }

protected:
    acis_Entity();

    void readPointerFields(satParser& parser, std::initializer_list<const PointerField*> fields);

    /// An entity is a member of one chain at most. That ends a ring where it began, and it keeps a
    /// walk over the model finite and linear however the text has tangled its pointers.
    template <class Class>
    static std::vector<Class*> takeChain(const Pointer<Class>& first) {
        std::vector<Class*> members;
        for (Class* member = first; member && !std::exchange(member->inChain_, true);
             member = member->next)
            members.push_back(member);
        return members;
    }

private:
    friend class PointerField;

    std::vector<PointerField*> fields_;
    Pointer<acis_Attrib> firstAttribute_;
    std::vector<acis_Attrib*> attributes_;
    std::int64_t recordNumber_ = -1;
    bool inChain_ = false;
};

}  // namespace vexal::solids
