/*
 * Builds a drawing from the sections of a file: first the tables, then the header variables, then
 * the entities of the blocks and of the two spaces. One pass over the tables gives handles to the
 * live records by position; a second reads them, and can then resolve references to records
 * further on. It also notes where the entities of each block begin, for the last step. Damage to a
 * record sets `incomplete` and does not stop the reading.
 */
#include "filelayer/dwg/bytecoded/reader.h"

#include "filelayer/database/finish.h"
#include "filelayer/dwg/bytecoded/header_fields.h"
#include "filelayer/dwg/bytecoded/run_reader.h"
#include "filelayer/dwg/bytecoded/table_fields.h"

namespace vexal::dwg::bytecoded {
namespace {

class Reader {
public:
    Reader(ByteSpan file, const Sections& sections, DrawingRecord& drawing)
        : file_(file), sections_(sections), drawing_(drawing) {}

    void read() {
        // Layers come before the linetypes that they refer to.
        forEachSection([this](auto& table, auto& section) { this->number(table, section); });
        forEachSection([this](auto& table, auto& section) { this->readTable(table, section); });
        supplyStandardRecords(drawing_);
        readHeader();
        readEntities();
    }

private:
    /// The viewport headers say nothing that the viewports do not.
    void forEachSection(auto visit) {
        auto section = sections_.tables.begin();
        forEachTable(drawing_, [&]<typename Record>(Table<Record>& table) {
            if constexpr (!std::is_same_v<Record, ViewportHeaderRecord>)
                visit(table, *section);
            // This moves on past the table that is not visited too, or the later tables would be
            // paired with the wrong sections.
            ++section;
        });
    }

    /// Nothing when it is erased or damaged.
    std::optional<ByteSpan> liveRecord(const TableSection& section, std::size_t position) {
        const ByteSpan record = section.record(position);
        // Tested before the checksum, so that an erased record does not make the drawing
        // incomplete. There is a first byte to test, as a section with a record size of 0 counts
        // no records.
        if (record[0] & ERASED)
            return std::nullopt;
        const auto checked = checkedRecord(record, drawing_.version);
        drawing_.incomplete |= !checked;
        return checked;
    }

    template <typename Record>
    void number(Table<Record>&, const TableSection& section) {
        // A dead record takes a position with an empty handle: if the second of three is erased,
        // the third is still at position 2. `readTable` asks `liveRecord` again and so leaves out
        // the same ones.
        for (std::size_t position = 0; position < section.count(); ++position)
            numbering_.add(TARGET_OF<Record>,
                           liveRecord(section, position) ? provisionalHandle(drawing_) : Handle{});
    }

    template <typename Record>
    void readTable(Table<Record>& table, const TableSection& section) {
        for (std::size_t position = 0; position < section.count(); ++position) {
            const auto bytes = liveRecord(section, position);
            if (!bytes)
                continue;
            Record record;
            std::uint32_t address = NO_ADDRESS;
            InArchive ar(drawing_, numbering_, BlobStream(*bytes));
            describeRecord(ar, record, address);
            // References to this record may have been resolved already, so it must get the handle
            // from the first pass and no new one.
            if constexpr (TARGET_OF<Record> != Target::Any)
                record.handle = numbering_.recordAt(TARGET_OF<Record>, position);
            if constexpr (std::is_same_v<Record, BlockHeader>)
                addBlockAt(address, position, std::move(record));
            else
                table.add(std::move(record));
        }
    }

    void addBlockAt(std::uint32_t address, std::size_t position, BlockHeader block) {
        // The drawing has its own block for a space. The record from the file gives way to it and
        // passes on just its address.
        if (const auto space = spaceNamed(block.name))
            return blocks_.push_back({&spaceBlock(drawing_, *space), address});
        // The position keeps unnamed blocks apart when the file has the same name for several:
        // "*U" at position 7 becomes "*U7".
        if (block.name.starts_with('*'))
            block.name = withoutNumber(block.name) + std::to_string(position);
        blocks_.push_back({&drawing_.blocks.add(std::move(block)), address});
    }

    void readHeader() {
        DrawingHeader& header = drawing_.header;
        // The variables of an early version stop before these two, and what the drawing held until
        // then must not pass for a statement of the file.
        header.dwgcodepage = CodePage::Undefined;
        header.handling = 0;
        InArchive ar(drawing_, numbering_, BlobStream(sections_.variables));
        describeHeader(ar, header);
        header.dwgcodepage =
            knownCodePage(static_cast<int>(header.dwgcodepage)).value_or(UNRECORDED_CODE_PAGE);
    }

    void readEntities() {
        // One reader serves all runs, because it remembers where it has been: a record that went
        // to a block is not read again for a space.
        RunReader runs(file_, sections_, drawing_, numbering_);
        for (const auto& [block, address] : blocks_) {
            // What came from an external reference is loaded from there again.
            const bool isOwn = !block->recordFlags.has(RecordFlag::XrefDependent);
            // `readBlock` stands before `isOwn` so that it runs for external references too; just
            // their failure is ignored.
            drawing_.incomplete |= !runs.readBlock(address, block->entities) && isOwn;
        }
        drawing_.incomplete |= !runs.readSpaces(spaceBlock(drawing_, Space::Model).entities,
                                                spaceBlock(drawing_, Space::Paper).entities);
    }

    struct PlacedBlock {
        // Held while `readTable` adds more blocks, so it relies on a table that does not move its
        // records as it grows.
        BlockHeader* block;
        std::uint32_t address;
    };

    ByteSpan file_;
    const Sections& sections_;
    DrawingRecord& drawing_;
    Numbering numbering_;
    std::vector<PlacedBlock> blocks_;
};

}  // namespace

Error readDrawing(ByteSpan file, DrawingRecord& drawing) {
    const auto sections = readContainer(file, drawing.version);
    if (!sections)
        return Error::InvalidFile;
    Reader(file, *sections, drawing).read();
    return Error::None;
}

}  // namespace vexal::dwg::bytecoded
