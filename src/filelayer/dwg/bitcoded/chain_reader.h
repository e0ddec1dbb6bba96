// From the linked lists in which a file keeps its entities to the plain lists of the database.
#pragma once

#include "filelayer/dwg/bitcoded/entity_fields.h"
#include "filelayer/dwg/bitcoded/object_source.h"

namespace vexal::dwg::bitcoded {

class ChainReader {
public:
    ChainReader(ObjectSource& source, const TypeCodes& codes, const StandardLinetypes& linetypes)
        : source_(source), codes_(codes), linetypes_(linetypes) {}

    /// Entities name neither space as their owner, so these must be known before `readChain`.
    void setSpaces(Handle model, Handle paper);

    /// A BLOCK, ENDBLK or SEQEND. One that is missing or damaged is made up.
    Entity readMarker(Handle handle, EntityKind kind);

    /// Appends the entities of a block, each followed by its members.
    void readChain(Handle block, Chain chain, EntityList& list);

    /// The same for a block whose chain is not known.
    void recover(Handle block, EntityList& list);

private:
    /// Whose chain is being read, and where to.
    struct Run {
        Handle owner;
        EntityKind memberKind;
        EntityList& list;
    };

    void read(const Run& run, Chain chain);
    bool follow(const Run& run, Chain chain);
    void recover(const Run& run);
    std::optional<Handle> append(const Run& run, Handle handle);
    void appendMembers(const Entity& parent, const EntityLinks& links, EntityList& list);
    void indexByOwner();

    ObjectSource& source_;
    const TypeCodes& codes_;
    const StandardLinetypes& linetypes_;
    Handle modelSpace_, paperSpace_;
    std::optional<std::unordered_map<Handle, std::vector<Handle>>> byOwner_;
};

}  // namespace vexal::dwg::bitcoded
