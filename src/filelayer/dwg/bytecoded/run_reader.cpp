/*
 * Follows chains of entity records through the three runs of a file and sorts the entities into
 * lists. `walk` takes record after record; the next one lies right behind or, after a jump, at an
 * address that may be in another run. When a record cannot be read, `recoverAfter` searches for
 * another in the run where the walk began. Places are offsets in the whole file, so `visited_`
 * holds across runs and calls: it ends loops and keeps a search from covering the same ground
 * twice.
 */
#include "filelayer/dwg/bytecoded/run_reader.h"

#include "filelayer/dwg/bytecoded/table_fields.h"

namespace vexal::dwg::bytecoded {
namespace {

// Kinds that only these files have. The first three had lost their use before AC1002.
constexpr EntityKind REPEAT{5}, END_REPEAT{6}, LOAD{10}, JUMP{18};

// These two keep the search for sound records linear in the size of the file.
constexpr int MOST_RECOVERIES = 256;
constexpr std::size_t LONGEST_GUESS = 512;

/// In a jump the address takes the place of the layer and the options.
constexpr std::size_t JUMP_ADDRESS_OFFSET = 4;

// Fewer than eight bytes give an empty head, whose kind and length `readRecord` turns down.
EntityHead headOf(ByteSpan bytes) {
    return BlobStream(bytes).read<EntityHead>().value_or(EntityHead{});
}

EntityKind kindOf(const EntityHead& head) {
    return static_cast<EntityKind>(head.kind & ~ERASED);
}

}  // namespace

RunReader::RunReader(ByteSpan file, const Sections& sections, const DrawingRecord& drawing,
                     const Numbering& numbering)
    : file_(file), sections_(sections), drawing_(drawing), numbering_(numbering),
      visited_(file.size() + 1) {}

bool RunReader::readSpaces(EntityList& model, EntityList& paper) {
    const ByteSpan run = sections_.mainEntities;
    return walk(placeIn(run, 0), placeIn(run, run.size()), model, paper);
}

bool RunReader::readBlock(std::uint32_t address, EntityList& list) {
    // The earliest files do not mark the address as one among the blocks.
    const auto place = locate(address < BLOCK_ADDRESSES ? address + BLOCK_ADDRESSES : address);
    return place && walk(*place, std::nullopt, list, list);
}

RunReader::Place RunReader::placeIn(ByteSpan run, std::size_t offset) const {
    // The distance between the pointers is the offset in the file, so `run` has to be a view into
    // `file_`.
    const auto start = static_cast<std::size_t>(run.data() - file_.data());
    return {start + offset, start + run.size()};
}

std::optional<RunReader::Place> RunReader::locate(std::uint32_t address) const {
    const ByteSpan run = address >= EXTRA_ADDRESSES   ? sections_.extraEntities
                         : address >= BLOCK_ADDRESSES ? sections_.blockEntities
                                                      : sections_.mainEntities;
    // An address before the main run wraps around to a huge offset and fails the test below. In
    // the other runs the upper bits go: 0x80000010 gives offset 0x10.
    const std::size_t offset =
        address >= BLOCK_ADDRESSES ? address & OFFSET_MASK : address - placeIn(run, 0).offset;
    return offset <= run.size() ? std::optional(placeIn(run, offset)) : std::nullopt;
}

std::optional<RunReader::Record> RunReader::readRecord(Place place) const {
    const ByteSpan rest = file_.first(place.end).subspan(place.offset);
    const EntityHead head = headOf(rest);
    // The kind comes without its erased bit, so a jump that has the bit is still followed.
    const EntityKind kind = kindOf(head);
    // The least length, 10 in AC1009 and 8 before, makes sure that the walk moves on and that
    // `readJump` finds its address.
    if (kind == EntityKind::None || kind > EntityKind::Viewport || head.length > rest.size() ||
        head.length < sizeof head + checksumSize(drawing_.version))
        return std::nullopt;
    if (kind == JUMP)
        return readJump(rest.first(head.length));

    Record record{.kind = kind, .next = {place.offset + head.length, place.end}};
    // An erased record needs just its length, to be stepped over; its checksum is not looked at.
    if (head.kind & ERASED)
        return record;
    const auto bytes = checkedRecord(rest.first(head.length), drawing_.version);
    if (!bytes)
        return std::nullopt;
    if (kind == REPEAT || kind == END_REPEAT || kind == LOAD)
        return record;

    InArchive ar(drawing_, numbering_, BlobStream(*bytes));
    record.entity = readEntity(ar);
    // Bytes left over do not make the record unreadable, but they count against it in a recovery.
    record.fitsExactly = ar.data.remaining() == 0;
    return ar.failed() ? std::nullopt : std::optional(std::move(record));
}

/// It may have kept the length of the record whose place it took, with the checksum at either end.
std::optional<RunReader::Record> RunReader::readJump(ByteSpan bytes) const {
    const FileVersion version = drawing_.version;
    const ByteSpan own = bytes.first(sizeof(EntityHead) + checksumSize(version));
    const auto target = locate(*BlobStream(own.subspan(JUMP_ADDRESS_OFFSET)).read<std::uint32_t>());
    if (!target || !(checkedRecord(own, version) || checkedRecord(bytes, version)))
        return std::nullopt;
    return Record{.kind = JUMP, .next = *target, .fitsExactly = own.size() == bytes.size()};
}

std::optional<RunReader::Place> RunReader::recoverAfter(Place damaged) {
    if (++recoveries_ > MOST_RECOVERIES)
        return std::nullopt;
    // The end that the damaged record states is the best guess, so a record there may be long or
    // have bytes left over. With a length of 40 at offset 1000 that is 1040; at 1001 to 1039 a
    // record must be short and fit exactly.
    const auto lengthAt = [this](std::size_t at) { return headOf(file_.subspan(at)).length; };
    const std::size_t statedEnd = damaged.offset + lengthAt(damaged.offset);
    for (std::size_t offset = damaged.offset + 1; offset < damaged.end; ++offset) {
        if (visited_[offset])
            break;
        if (offset == statedEnd || lengthAt(offset) <= LONGEST_GUESS) {
            const auto record = readRecord({offset, damaged.end});
            if (record && (record->fitsExactly || offset == statedEnd))
                return Place{offset, damaged.end};
        }
        // Marked although nothing was read here, so that a later search stops instead of trying it
        // again.
        visited_[offset] = true;
    }
    return std::nullopt;
}

/// Up to `end` or, without one, up to an ENDBLK.
bool RunReader::walk(Place place, std::optional<Place> end, EntityList& model, EntityList& paper) {
    bool complete = true;
    // The furthest place reached in the run of the start, which its end identifies. After damage
    // behind a jump, the search goes on from the jump and not in the other run.
    Place lastAtHome = place;
    // Vertices and attributes go where their entity went, which may be nowhere.
    EntityList* list = nullptr;
    while (place != end) {
        if (place.end == lastAtHome.end && place.offset >= lastAtHome.offset)
            lastAtHome = place;
        // A record seen before is treated like a damaged one, which breaks circles of jumps.
        auto record = visited_[place.offset] ? std::nullopt : readRecord(place);
        if (!record) {
            const auto next = recoverAfter(lastAtHome);
            if (!next)
                return false;
            // A lost vertex or attribute leaves the list as it is, for those that follow. If their
            // parent is lost, they go with it.
            if (!followsParent(kindOf(headOf(file_.subspan(place.offset)))))
                list = nullptr;
            complete = false;
            place = *next;
            continue;
        }

        visited_[place.offset] = true;
        std::optional<Entity>& entity = record->entity;
        // A jump may lie between an entity and its vertices, so it does not change the list. An
        // erased entity has no list, and its vertices are dropped with it.
        if (record->kind != JUMP && !followsParent(record->kind))
            list = !entity ? nullptr : entity->header.inPaperSpace() ? &paper : &model;
        if (entity && list)
            list->push_back(std::move(*entity));
        // The ENDBLK is in the list by now. It ends just a walk without `end`, which no place is
        // ever equal to.
        if (!end && record->kind == EntityKind::Endblk)
            break;
        place = record->next;
    }
    return complete;
}

}  // namespace vexal::dwg::bytecoded
