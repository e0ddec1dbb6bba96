/*
 * Turns a drawing into the bytes of one file: entities, header variables and tables are encoded
 * into buffers of their own, which writeContainer then puts together. The order of the steps is
 * fixed by what they leave behind for each other. Numbering the table records comes first, since
 * entities and tables refer to a record by its number. Encoding the entities yields their count,
 * which the variables need, and the addresses that block and viewport records store. A failure
 * among the entities or variables turns the whole result into nullopt.
 */
#include "filelayer/dwg/bytecoded/writer.h"

#include "filelayer/dwg/bytecoded/container.h"
#include "filelayer/dwg/bytecoded/entity_fields.h"
#include "filelayer/dwg/bytecoded/header_fields.h"
#include "filelayer/dwg/bytecoded/table_fields.h"

namespace vexal::dwg::bytecoded {
namespace {

class Writer {
public:
    explicit Writer(const DrawingRecord& drawing) : drawing_(drawing) {}

    std::optional<VmBlob> write() {
        numberRecords();
        OutArchive main = archive(), blocks = archive(), variables = archive();
        writeEntities(main, blocks);
        const DrawingHeader header = storedHeader();
        writeVariables(variables, header);
        Sections sections{
            .variables = variables.data, .mainEntities = main.data, .blockEntities = blocks.data};

        std::array<VmBlob, TABLE_COUNT> tables;
        std::size_t next = 0;
        forEachTable(drawing_, [&](const auto& table) {
            sections.tables[next] = this->writeTable(table, tables[next]);
            ++next;
        });
        if (main.failed() || blocks.failed() || variables.failed())
            return std::nullopt;
        return writeContainer(sections, drawing_.version, header);
    }

private:
    OutArchive archive() const { return {drawing_, numbering_}; }

    /// The two spaces are no blocks in these files.
    bool isStored(const TableRecord& record) const {
        return record.handle != drawing_.modelSpaceBlock &&
               record.handle != drawing_.paperSpaceBlock;
    }

    // Leaves out the two spaces just as writeTable does, so that the order of numbering is the
    // order of the stored records. Were only one of them to skip a record, references to later
    // ones would be off by one.
    void numberRecords() {
        forEachTable(drawing_, [this]<typename Record>(const Table<Record>& table) {
            for (const Record& record : table)
                if (isStored(record))
                    numbering_.add(TARGET_OF<Record>, record.handle);
        });
    }

    // Both spaces share one buffer, model space first. Their first and last entities, the frame
    // that a block has around its contents, stay out, so each list must hold at least two. A
    // stored block is written whole.
    void writeEntities(OutArchive& main, OutArchive& blocks) {
        for (const Handle space : {drawing_.modelSpaceBlock, drawing_.paperSpaceBlock}) {
            const EntityList& list = *getBlockEntityList(drawing_, space);
            writeRun(main, firstEntityAddress(drawing_.version), list.begin() + 1, list.end() - 1);
        }
        for (const BlockHeader& block : drawing_.blocks)
            if (isStored(block))
                writeRun(blocks, BLOCK_ADDRESSES, block.entities.begin(), block.entities.end());
    }

    /// `base` is the address of the first byte of `run`.
    void writeRun(OutArchive& run, std::uint32_t base, EntityList::const_iterator next,
                  EntityList::const_iterator end) {
        OutArchive body = archive();
        std::uint32_t owner = 0;
        int viewportNumber = 0;
        for (; next != end; ++next, ++entityCount_) {
            Entity entity = *next;
            // Taken before the entity is written, so it is that of its first byte: with `base` 100
            // and 40 bytes in the run, 140. An entity at 180 that follows it as its parent gets
            // 140 as its owner.
            const auto address = static_cast<std::uint32_t>(base + run.data.size());
            if (!followsParent(entity.header.kind))
                owner = address;
            if (entity.is<BlockBody>() || entity.is<ViewportBody>())
                addresses_.insert(entity.header.handle, address);
            // One field serves as both the status and the number.
            if (auto* viewport = entity.as<ViewportBody>(); viewport && viewport->status != 0)
                viewport->status = static_cast<std::int16_t>(++viewportNumber);
            writeEntity(run, body, std::move(entity), owner);
        }
    }

    DrawingHeader storedHeader() const {
        DrawingHeader header = drawing_.header;
        if (header.dwgcodepage == CodePage::Undefined)
            header.dwgcodepage = CodePage::Ansi1252;
        if (header.handling == 0)
            header.handseed = {};
        return header;
    }

    void writeVariables(OutArchive& ar, DrawingHeader header) const {
        // Outside tile mode the first listed viewport supplies the view, in the header too.
        // `header` is a copy, so the one that goes to writeContainer keeps its own values. An
        // active VPORT must exist.
        VportRecord screen = *findActiveVport(drawing_);
        if (!isTileModeView(drawing_) && !drawing_.viewports.empty()) {
            screen.view = lookupHandle(drawing_, drawing_.viewports[0])->as<ViewportBody>()->view;
            screen.viewMode = 0;
            copyVportToHeader(screen, header);
        }
        describeHeader(ar, header, {entityCount_, std::move(screen)});
    }

    // Gives NO_ADDRESS for an entity that no run has recorded, so it is of use only after
    // writeEntities.
    std::uint32_t addressOf(Handle entity) const {
        const std::uint32_t* address = addresses_.find(entity);
        return address ? *address : NO_ADDRESS;
    }

    template <typename Record>
    void writeRecord(OutArchive& ar, Record record, std::uint32_t address = NO_ADDRESS) const {
        const std::size_t start = ar.data.size();
        describeRecord(ar, record, address);
        // Padding to an even length comes before the checksum: 37 bytes become 38, and 38 stay.
        if (drawing_.version == AC1003)
            ar.skip(ar.data.size() % 2);
        appendChecksum(ar.data, start, drawing_.version);
    }

    // The copy leaves the entities behind. A block named "*D12" goes out as "*D".
    void writeEntry(OutArchive& ar, const BlockHeader& block) const {
        BlockHeader bare{block, block.flags};
        bare.name = withoutNumber(block.name);
        writeRecord(ar, std::move(bare), addressOf(block.entities.front().header.handle));
    }

    void writeEntry(OutArchive& ar, const ViewportHeaderRecord& record) const {
        writeRecord(ar, record, addressOf(record.viewport));
    }

    void writeEntry(OutArchive& ar, const auto& record) const { writeRecord(ar, record); }

    template <typename Record>
    TableSection writeTable(const Table<Record>& table, VmBlob& bytes) const {
        if (drawing_.version < FIRST_VERSION_WITH<Record>)
            return {};
        // An empty table too says what size its records would have.
        OutArchive sample = archive(), ar = archive();
        // One blank record is encoded to measure the size, padding and checksum included.
        writeRecord(sample, Record{});
        for (const Record& record : table)
            if (isStored(record))
                writeEntry(ar, record);
        bytes = std::move(ar.data);
        return {bytes, sample.data.size()};
    }

    const DrawingRecord& drawing_;
    Numbering numbering_;
    HandleMap<std::uint32_t> addresses_;  ///< of the entities that table records lead to
    std::size_t entityCount_ = 0;
};

}  // namespace

std::optional<VmBlob> writeDrawing(const DrawingRecord& drawing) {
    return Writer(drawing).write();
}

}  // namespace vexal::dwg::bytecoded
