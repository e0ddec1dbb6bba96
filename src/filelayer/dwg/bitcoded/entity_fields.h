// The fields of an entity: those that all have, then those of its body.
#pragma once

#include "filelayer/dwg/bitcoded/common_fields.h"

namespace vexal::dwg::bitcoded {

/// Where an entity belongs. Only one that is not directly in either space names its owner.
enum class Placement : std::uint8_t { Owned, PaperSpace, ModelSpace };

/// The ends of a doubly linked list of entities; none when it is empty.
struct Chain {
    Handle first, last;
};

/// A chain holds vertices or attributes, or for a `memberKind` of `None` the entities of a block.
inline bool belongsInChain(EntityKind kind, EntityKind memberKind) {
    if (memberKind != EntityKind::None)
        return kind == memberKind;
    return !followsParent(kind) && kind != EntityKind::Block && kind != EntityKind::Endblk;
}

/// What a file says of an entity that the database knows from the order of its lists.
struct EntityLinks {
    TypeCode code{};
    Placement placement = Placement::Owned;
    Handle owner;
    Handle previous, next;

    Chain members;  ///< the vertices or attributes
    Handle seqend;
    Handle viewportHeader;
};

/// Everything after the type code. An entity that is read starts as the blank one for its code.
template <typename Stream>
void describeEntity(Archive<Stream>& ar, Entity& entity, EntityLinks& links,
                    const StandardLinetypes& linetypes);

/// What the description of a body may need beside it.
struct BodyContext {
    EntityHeader& header;
    EntityLinks& links;
};

void describeMembers(auto& ar, EntityLinks& links) {
    ar.softPointer(links.members.first, links.members.last);
    ar.hardOwner(links.seqend);
}

void describeThicknessAndExtrusion(auto& ar, EntityHeader& header) {
    ar.bt(header.thickness);
    ar.be(header.extrusion);
}

}  // namespace vexal::dwg::bitcoded
