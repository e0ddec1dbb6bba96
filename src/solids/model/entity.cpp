/*
 * Reads what all records share and links them by pointers. Each pointer field enrols with its
 * entity when constructed; reading sets it at once if its target exists, or else leaves it pending
 * with the parser, to be set by id through setPointerField. Chains can be gathered only after
 * that.
 */
#include "solids/model/entity.h"

#include "solids/model/attributes.h"
#include "solids/sat/parser.h"

namespace vexal::solids {

PointerField::PointerField(acis_Entity& owner, int id, ClassTest accepts)
    : id_(id), accepts_(accepts) {
    // The entity's fields_ must be constructed before any pointer member, so it has to stay
    // declared ahead of firstAttribute_.
    owner.fields_.push_back(this);
}

acis_Entity::acis_Entity() : firstAttribute_(*this, 100) {}

void acis_Entity::print(std::ostream& out) const {
    out << (recordNumber_ < 0 ? "<*>" : '-' + std::to_string(recordNumber_)) << ' '
        << getTypeName();
    for (const PointerField* field : fields_) {
        if (field->target_)
            out << " $" << std::to_string(field->target_->recordNumber_);
        else
            out << " ---NULL---";
    }
}

void acis_Entity::read(satParser& parser) {
    recordNumber_ = parser.currentRecordNumber();
    readPointerFields(parser, {&firstAttribute_});
    readData(parser);
}

void acis_Entity::setPointerField(int id, acis_Entity* entity) {
    for (PointerField* field : fields_) {
        if (field->id_ != id)
            continue;
        // A target of the wrong class leaves the field null, which lets Pointer::get cast without
        // a check.
        field->target_ = field->accepts_(entity) ? entity : nullptr;
        if (entity && !field->target_)
            reportWarning(
                {"A pointer of a ", getTypeName(), " cannot name a ", entity->getTypeName()});
    }
}

void acis_Entity::gatherChains() {
    attributes_ = takeChain(firstAttribute_);
}

void acis_Entity::readPointerFields(satParser& parser,
                                    std::initializer_list<const PointerField*> fields) {
    for (const PointerField* field : fields) {
        const satParser::Reference reference = parser.readReference();
        // A negative number names no record and leaves the field null; 0 is a valid record.
        if (reference.mark != '$' || reference.number < 0)
            continue;
        if (acis_Entity* target = parser.getEntity(reference.number))
            setPointerField(field->id_, target);
        else
            parser.addPendingReference(reference.number, *this, field->id_);
    }
}

}  // namespace vexal::solids
