// Reads the entities of the drawing or of a block in their order. That is not quite the file's: an
// entity that grew in an edit lies in the extra run, with a jump to it and another back.
#pragma once

#include "filelayer/dwg/bytecoded/container.h"
#include "filelayer/dwg/bytecoded/entity_fields.h"

namespace vexal::dwg::bytecoded {

/// It visits no record twice, whatever the addresses say. After a damaged record it goes on at the
/// next one that looks sound.
class RunReader {
public:
    RunReader(ByteSpan file, const Sections& sections, const DrawingRecord& drawing,
              const Numbering& numbering);

    /// The next two return false when something had to be left out.
    bool readSpaces(EntityList& model, EntityList& paper);
    bool readBlock(std::uint32_t address, EntityList& list);

private:
    /// Offsets in the file: of a record, and of the end of the run that it is in.
    struct Place {
        std::size_t offset = 0, end = 0;

        friend bool operator==(const Place&, const Place&) = default;
    };

    struct Record {
        EntityKind kind = EntityKind::None;
        std::optional<Entity> entity;  ///< none for what is erased or only takes up room
        Place next;
        bool fitsExactly = false;
    };

    Place placeIn(ByteSpan run, std::size_t offset) const;
    std::optional<Place> locate(std::uint32_t address) const;
    std::optional<Record> readRecord(Place place) const;
    std::optional<Record> readJump(ByteSpan bytes) const;
    std::optional<Place> recoverAfter(Place damaged);
    bool walk(Place place, std::optional<Place> end, EntityList& model, EntityList& paper);

    ByteSpan file_;
    const Sections& sections_;
    const DrawingRecord& drawing_;
    const Numbering& numbering_;
    std::vector<bool> visited_;
    int recoveries_ = 0;
};

}  // namespace vexal::dwg::bytecoded
