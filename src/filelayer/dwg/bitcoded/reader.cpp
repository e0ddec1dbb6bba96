/*
 * Turns the bytes of a drawing file into a filled database record. readDrawing splits the
 * container, reads the header variables and the classes, and hands over to a Reader, which goes
 * through the objects in a fixed order: tables, root, whatever is left, entities block by block,
 * and last the dimension arrows. Because the source hands out an object once, an earlier step
 * decides what a later one still finds. Side lists filled while records are read, such as the
 * contents of each block and the linetype entries, are used by the later steps.
 */
#include "filelayer/dwg/bitcoded/reader.h"

#include "filelayer/database/finish.h"
#include "filelayer/database/standard_records.h"
#include "filelayer/dwg/bitcoded/chain_reader.h"
#include "filelayer/dwg/bitcoded/header_fields.h"
#include "filelayer/dwg/bitcoded/object_fields.h"
#include "filelayer/dwg/bitcoded/table_fields.h"

namespace vexal::dwg::bitcoded {
namespace {

/// A file stores neither the id nor the status of a viewport: both follow from their order.
void numberViewports(EntityList& list, Handle sheet, const HandleMap<bool>& switchedOff) {
    std::vector<Entity*> viewports;
    for (Entity& entity : list)
        if (entity.is<ViewportBody>())
            viewports.push_back(&entity);
    // Brings the sheet's own viewport to the front, so that it gets id 1, and keeps the others in
    // the order of the file.
    std::stable_partition(viewports.begin(), viewports.end(),
                          [&](Entity* e) { return e->header.handle == sheet; });

    // Counted in double, which runs past the 16-bit range without overflow before saturate narrows
    // it.
    double id = 0, status = 0;
    for (Entity* entity : viewports) {
        ViewportBody& viewport = *entity->as<ViewportBody>();
        const bool off =
            viewport.flags.has(ViewportFlag::Off) || switchedOff.contains(entity->header.handle);
        viewport.id = saturate<std::int16_t>(++id);
        // A viewport that is off gets status 0 and uses up no number: on, off, on gives the ids 1,
        // 2, 3 and the statuses 1, 0, 2.
        viewport.status = saturate<std::int16_t>(off ? 0 : ++status);
    }
}

class Reader {
public:
    Reader(DrawingRecord& drawing, const Sections& sections, const TypeCodes& codes,
           const HeaderLinks& links)
        : drawing_(drawing), codes_(codes), links_(links), source_(sections, drawing.version),
          chains_(source_, codes, links.linetypes) {}

    void read() {
        // The header's handles must be in the order in which forEachTable visits the tables, as
        // the iterator moves on by one for each.
        auto control = links_.tables.begin();
        forEachTable(drawing_, [&](auto& table) { readTable(table, *control++); });
        if (const auto root = source_.find(links_.root))
            readObject(*root);
        // Comes before the entities, so that a block or viewport header that its table has lost is
        // there when they are read and numbered.
        readWhatNoTableLists();
        readEntities();
        resolveArrows(drawing_.header, links_.arrows);
        for (const auto& [style, names] : styleArrows_)
            resolveArrows(*style, names);
        drawing_.incomplete |= source_.findDamage();
    }

private:
    // When the control object is missing, of another code or damaged, the table stays as it is,
    // and readWhatNoTableLists picks its records up by their own codes.
    template <typename Record>
    void readTable(Table<Record>& table, Handle handle) {
        TableControl control;
        const auto object = source_.find(handle);
        if (!object || object->code != controlCodeOf(RECORD_CODE<Record>) ||
            !source_.take(*object,
                          [&](auto& ar) { describeControl(ar, RECORD_CODE<Record>, control); }))
            return;
        table.control = control.identity;
        for (const Handle fixture : control.fixtures)
            readRecord(table, source_.find(fixture), 0);
        // The index is the place among all entries, empty ones included, because addBlock may make
        // it a block's number.
        for (std::size_t index = 0; index < control.entries.size(); ++index)
            readRecord(table, source_.find(control.entries[index]), index);
        if constexpr (std::is_same_v<Record, LinetypeRecord>)
            linetypeEntries_ = std::move(control.entries);
    }

    // An object of another code is left untouched, which lets readWhatNoTableLists offer the same
    // object to one table after another.
    template <typename Record>
    void readRecord(Table<Record>& table, const std::optional<StoredObject>& object,
                    [[maybe_unused]] std::size_t index) {
        if (!object || object->code != RECORD_CODE<Record>)
            return;
        Record record;
        RecordLinks links;
        // A damaged record is used up by the attempt: take marks it before reading it, so no later
        // step tries again.
        if (!source_.take(*object, [&](auto& ar) { describeRecord(ar, record, links); }))
            return;
        if constexpr (std::is_same_v<Record, BlockHeader>)
            addBlock(std::move(record), std::move(links), index);
        else if constexpr (std::is_same_v<Record, LinetypeRecord>)
            addLinetype(drawing_, std::move(record));
        else if constexpr (std::is_same_v<Record, DimStyleRecord>)
            styleArrows_.emplace_back(&table.add(std::move(record)), std::move(links.arrows));
        else
            table.add(std::move(record));
    }

    void addBlock(BlockHeader block, RecordLinks links, std::size_t index) {
        Entity opening = chains_.readMarker(links.blockEntity, EntityKind::Block);
        // A name that equals its own stem has lost its number: "*D" does, "*D12" does not, and an
        // ordinary name has no stem to equal. The paper space named by the header keeps its plain
        // name.
        if (block.handle != links_.paperSpace && numberlessStem(block.name) == block.name)
            numberBlock(block.name, opening.as<BlockBody>()->name, index);
        // Has to follow numberBlock, which needs the name in the body that is replaced here.
        opening.body = std::move(links.definition);
        block.entities.push_back(std::move(opening));
        // One element for each block added, so that readEntities can match the two by position.
        blockContents_.push_back({links.entities, links.endblk});
        drawing_.blocks.add(std::move(block));
    }

    /// The BLOCK entity mostly knows the number; otherwise it is the place in the table.
    void numberBlock(std::string& name, const std::string& entityName, std::size_t index) {
        const std::string stem = name;
        // With the stem "*D", an entity named "*D12" supplies the name as it is. An entity named
        // just "*D" does not, and index 7 then gives "*D7".
        const bool isNumbered = entityName != stem && numberlessStem(entityName) == stem;
        name = isNumbered ? entityName : stem + std::to_string(index);
        // Names already in use are passed over. In a file of 500 objects the first spare name is
        // "*D500" and the next "*D501"; the counter is shared by all blocks.
        while (drawing_.blocks.findByName(name))
            name = stem + std::to_string(source_.size() + spareBlockNumber_++);
    }

    /// The objects, and any record that its table has lost.
    void readWhatNoTableLists() {
        for (std::size_t position = 0; position < source_.size(); ++position) {
            const auto object = source_.at(position);
            if (!object)
                continue;
            // The object stays at hand even after a table has used it, so only its code keeps the
            // others from reading it too. The index passed is the place that the record would get.
            forEachTable(drawing_, [&](auto& table) { readRecord(table, object, table.size()); });
            readObject(*object);
        }
    }

    void readObject(const StoredObject& stored) {
        // Returns before take when the code has no blank body, which leaves an entity to be found
        // by the chains later.
        const ObjectBody* blank = codes_.blankObject(stored.code);
        if (!blank)
            return;
        Object object{{}, *blank};
        if (!source_.take(stored, [&](auto& ar) { describeObject(ar, object); }))
            return;
        // The stored index counts the file's own linetype entries, so the linetype table must have
        // been read by now.
        if (auto* style = object.as<MlineStyleRecord>())
            for (MlineStyleElement& element : style->elements)
                element.linetypeIndex = linetypePosition(element.linetypeIndex);
        drawing_.objects.add(std::move(object));
    }

    /// A file counts deleted linetypes too.
    std::int16_t linetypePosition(std::int16_t storedIndex) const {
        // A negative index turns into a huge one here, and is returned unchanged like one past the
        // end.
        const auto index = static_cast<std::size_t>(storedIndex);
        if (index >= linetypeEntries_.size())
            return storedIndex;
        // An entry whose linetype is not in the drawing becomes LINETYPE_INDEX_BY_LAYER.
        const auto position = drawing_.linetypes.positionOf(linetypeEntries_[index]);
        return position ? static_cast<std::int16_t>(*position) : LINETYPE_INDEX_BY_LAYER;
    }

    void readEntities() {
        drawing_.modelSpaceBlock = links_.modelSpace;
        drawing_.paperSpaceBlock = links_.paperSpace;
        const Handle model = spaceBlock(drawing_, Space::Model).handle;
        chains_.setSpaces(model, spaceBlock(drawing_, Space::Paper).handle);

        for (std::size_t position = 0; position < drawing_.blocks.size(); ++position) {
            BlockHeader& block = drawing_.blocks[position];
            // The list already starts with the BLOCK entity from addBlock; the chain and then
            // ENDBLK complete it. A block beyond blockContents_ did not come from a record and has
            // no chain to follow.
            if (position < blockContents_.size()) {
                const BlockContents& contents = blockContents_[position];
                chains_.readChain(block.handle, contents.chain, block.entities);
                block.entities.push_back(chains_.readMarker(contents.endblk, EntityKind::Endblk));
            } else {
                chains_.recover(block.handle, block.entities);
            }
        }
        numberAllViewports();
    }

    void numberAllViewports() {
        const ViewportHeaderRecord* sheet =
            drawing_.viewportHeaders.findByName(SHEET_VIEWPORT_NAME);
        // Keyed by the viewport's handle, since the on state is in the header record and not in
        // the entity.
        HandleMap<bool> switchedOff;
        for (const ViewportHeaderRecord& record : drawing_.viewportHeaders)
            if (!record.on)
                switchedOff.insert(record.viewport, true);
        for (BlockHeader& block : drawing_.blocks)
            if (block.handle != drawing_.modelSpaceBlock)
                numberViewports(block.entities, sheet ? sheet->viewport : Handle(), switchedOff);
    }

    void resolveArrows(DimVariables& variables, const ArrowNames& names) const {
        // From AC1015 on the arrow variables stay as they were read; before it they are names, to
        // be looked up once all blocks are known.
        if (drawing_.version >= FileVersion::AC1015)
            return;
        variables.dimblk = findArrowBlock(drawing_, names.both);
        variables.dimblk1 = findArrowBlock(drawing_, names.first);
        variables.dimblk2 = findArrowBlock(drawing_, names.second);
    }

    struct BlockContents {
        Chain chain;
        Handle endblk;
    };

    DrawingRecord& drawing_;
    const TypeCodes& codes_;
    const HeaderLinks& links_;
    // Declared ahead of chains_, which is built from it: members are initialised in the order of
    // their declaration.
    ObjectSource source_;
    ChainReader chains_;
    std::vector<BlockContents> blockContents_;  // in the order of the block table
    // The pointers lead into the drawing's dimension style table, so its records must keep their
    // addresses until read() has resolved the names.
    std::vector<std::pair<DimStyleRecord*, ArrowNames>> styleArrows_;
    std::vector<Handle> linetypeEntries_;
    std::size_t spareBlockNumber_ = 0;
};

}  // namespace

Error readDrawing(ByteSpan file, DrawingRecord& drawing) {
    const auto sections = readContainer(file, drawing.header);
    if (!sections)
        return Error::InvalidFile;

    InArchive variables(drawing.version, BitReader(sections->headerVariables));
    HeaderLinks links;
    describeHeader(variables, drawing.header, links);
    TypeCodes codes(drawing.version);
    if (variables.failed() || !codes.readClasses(sections->classes))
        return Error::InvalidFile;
    for (const ClassRecord& record : codes.classes())
        drawing.classes.add(record);

    // The Reader keeps references to the sections, codes and links, which therefore have to
    // outlive this call.
    Reader(drawing, *sections, codes, links).read();
    return Error::None;
}

}  // namespace vexal::dwg::bitcoded
