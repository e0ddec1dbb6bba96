/*
 * Turns a drawing into the bytes of a file. Writer first gathers the handles that several parts
 * refer to, then writes the tables, with the entities of the blocks, the two linetypes kept
 * outside their table and the remaining objects. These go through writeObject(), which builds one
 * at a time in the shared archive ar_, appends it to objects_ and notes its offset in places_. The
 * header variables and the class list come last, and writeContainer() joins the sections. Writing
 * uses up inserts_ and places_, so a Writer serves for one call of write().
 */
#include "filelayer/dwg/bitcoded/writer.h"

#include "filelayer/database/prepare.h"
#include "filelayer/database/standard_objects.h"
#include "filelayer/dwg/bitcoded/container.h"
#include "filelayer/dwg/bitcoded/header_fields.h"
#include "filelayer/dwg/bitcoded/object_fields.h"
#include "filelayer/dwg/bitcoded/table_fields.h"

namespace vexal::dwg::bitcoded {
namespace {

/// Addresses are signed 32-bit numbers, and the objects are not all of a file.
constexpr std::size_t MAX_OBJECT_BYTES = std::size_t{1} << 30;

/// The places in a block's list of the entities that make up one chain.
using Positions = std::vector<std::size_t>;

Chain endsOf(const EntityList& list, const Positions& chain) {
    if (chain.empty())
        return {};
    return {list[chain.front()].header.handle, list[chain.back()].header.handle};
}

/// The vertices or attributes that follow the entity at `position`.
Positions membersOf(const EntityList& list, std::size_t position) {
    Positions members;
    // The walk has no test for the end of the list: it relies on an entity of another kind, such
    // as the SEQEND, after the last member. For a polyline at 4 with vertices at 5, 6 and 7 and
    // its SEQEND at 8 it gives 5, 6, 7.
    if (const EntityKind kind = sequenceMemberKind(list[position]); kind != EntityKind::None)
        while (list[++position].header.kind == kind)
            members.push_back(position);
    return members;
}

// Finds the entities that are linked directly within the block. A vertex or attribute must not be
// among them, as writeSequence() writes those with their parent.
Positions chainOf(const EntityList& list) {
    Positions chain;
    for (std::size_t position = 0; position < list.size(); ++position)
        if (belongsInChain(list[position].header.kind, EntityKind::None))
            chain.push_back(position);
    return chain;
}

/// A file has the widths at every vertex.
void applyDefaultWidths(VertexBody& vertex, const PolylineBody& polyline) {
    if (!vertex.startWidthGiven)
        vertex.startWidth = polyline.startWidth;
    if (!vertex.endWidthGiven)
        vertex.endWidth = polyline.endWidth;
}

ArrowNames arrowNamesOf(const DrawingRecord& drawing, const DimVariables& variables) {
    const auto nameOf = [&](Handle block) { return std::string(drawing.blocks.nameOf(block)); };
    return {nameOf(variables.dimblk), nameOf(variables.dimblk1), nameOf(variables.dimblk2)};
}

HeaderLinks headerLinksOf(const DrawingRecord& drawing) {
    HeaderLinks links;
    auto control = links.tables.begin();
    // The handles have no names in `tables`; their order is that in which forEachTable() visits
    // the tables.
    forEachTable(drawing, [&](const auto& table) { *control++ = table.control.handle; });
    links.currentViewportHeader = drawing.viewportHeaders.handleOf(SHEET_VIEWPORT_NAME);
    links.root = rootDictionary(drawing);
    links.groups = findDictionaryEntry(drawing, links.root, GROUP_DICTIONARY);
    links.mlineStyles = findDictionaryEntry(drawing, links.root, MLINE_STYLE_DICTIONARY);
    links.layouts = findDictionaryEntry(drawing, links.root, LAYOUT_DICTIONARY);
    links.plotSettings = findDictionaryEntry(drawing, links.root, PLOT_SETTINGS_DICTIONARY);
    links.plotStyles = findDictionaryEntry(drawing, links.root, PLOT_STYLE_DICTIONARY);
    links.paperSpace = drawing.paperSpaceBlock;
    links.modelSpace = drawing.modelSpaceBlock;
    links.linetypes = {drawing.byLayerLinetype.handle, drawing.byBlockLinetype.handle,
                       drawing.linetypes[0].handle};
    links.arrows = arrowNamesOf(drawing, drawing.header);
    return links;
}

class Writer {
public:
    explicit Writer(const DrawingRecord& drawing)
        : drawing_(drawing), links_(headerLinksOf(drawing)),
          codes_(drawing.version, classesToDeclare(drawing)), ar_(drawing.version) {
        for (const ViewportHeaderRecord& record : drawing.viewportHeaders)
            viewportHeaders_.insert(record.viewport, record.handle);
        // Gone through before anything is written, because a block's record lists its inserts, and
        // these can stand in blocks that are written later.
        for (const BlockHeader& block : drawing.blocks)
            for (const Entity& entity : block.entities)
                if (const auto* insert = entity.as<InsertBody>())
                    inserts_[insert->block].push_back(entity.header.handle);
    }

    std::optional<VmBlob> write() {
        forEachTable(drawing_, [&](const auto& table) { writeTable(table); });
        writeRecord(drawing_.byBlockLinetype);
        writeRecord(drawing_.byLayerLinetype);
        for (Object object : drawing_.objects)
            writeObject(codes_.codeOf(object.body), [&] { describeObject(ar_, object); });

        OutArchive variables(drawing_.version);
        DrawingHeader header = drawing_.header;
        describeHeader(variables, header, links_);
        if (variables.failed() || ar_.failed() || objects_.size() > MAX_OBJECT_BYTES)
            return std::nullopt;

        const VmBlob classes = codes_.writeClasses();
        // The places were noted in the order of writing. Each keeps its offset when they are
        // sorted by handle.
        std::ranges::sort(places_, {}, &ObjectPlace::handle);
        return writeContainer({variables.data.data(), classes, objects_.data(), std::move(places_)},
                              drawing_.version, drawing_.header, keyHandles());
    }

private:
    // The handles go out bare, so only their order tells them apart: the seed, the tables, then
    // the three dictionaries.
    std::vector<Handle> keyHandles() const {
        std::vector<Handle> handles{drawing_.header.handseed};
        for (const Handle table : links_.tables)
            handles.push_back(table);
        for (const Handle dictionary : {links_.root, links_.mlineStyles, links_.groups})
            handles.push_back(dictionary);
        return handles;
    }

    template <typename Describe>
    void writeObject(TypeCode code, Describe describe) {
        ar_.data.clear();
        ar_.references.clear();
        ar_.bs(code);
        describe();
        // Nothing in this class sets `own`, so it is taken after describe() has run. The size is
        // taken before the frame is appended, when it is still the offset at which this object
        // starts.
        places_.push_back({ar_.own, objects_.size()});
        writeObjectFrame(objects_, ar_.data.data());
    }

    template <typename Record>
    void writeTable(const Table<Record>& table) {
        constexpr TypeCode code = RECORD_CODE<Record>;
        TableControl control{table.control};
        if (code == TypeCode::BlockHeader)
            control.fixtures = {links_.modelSpace, links_.paperSpace};
        else if (code == TypeCode::Linetype)
            control.fixtures = {links_.linetypes.byBlock, links_.linetypes.byLayer};
        // Model and paper space are records of the block table but already listed as fixtures, so
        // they are skipped here. ByBlock and ByLayer are not in their table, hence no such test
        // for them.
        for (const Record& record : table)
            if (record.handle != links_.modelSpace && record.handle != links_.paperSpace)
                control.entries.push_back(record.handle);

        writeObject(controlCodeOf(code), [&] { describeControl(ar_, code, control); });
        for (const Record& record : table)
            writeRecord(record);
    }

    template <typename Record>
    void writeRecord(Record record, RecordLinks links = {}) {
        if constexpr (std::is_same_v<Record, DimStyleRecord>)
            links.arrows = arrowNamesOf(drawing_, record);
        writeObject(RECORD_CODE<Record>, [&] { describeRecord(ar_, record, links); });
    }

    void writeRecord(const BlockHeader& block) {
        const EntityList& list = block.entities;
        const Positions chain =
            block.flags.has({BlockFlag::Xref, BlockFlag::Overlay}) ? Positions() : chainOf(list);
        BlockHeader record{block, block.flags, block.layout, block.unloaded};
        record.name = numberlessStem(block.name).value_or(block.name);
        // The second argument selects the template; with the record alone this overload would call
        // itself. A block without inserts gets an empty list from the map. The list of entities
        // needs at least its first and last one.
        writeRecord(std::move(record),
                    {block.definition(), list.front().header.handle, list.back().header.handle,
                     endsOf(list, chain), std::move(inserts_[block.handle])});

        EntityLinks links{.owner = block.handle};
        if (block.handle == links_.modelSpace)
            links.placement = Placement::ModelSpace;
        else if (block.handle == links_.paperSpace)
            links.placement = Placement::PaperSpace;
        writeEntity(list.front(), links);
        writeChain(list, chain, links);
        writeEntity(list.back(), links);
    }

    void writeChain(const EntityList& list, const Positions& chain, EntityLinks links,
                    const PolylineBody* polyline = nullptr) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const Entity& entity = list[chain[i]];
            // Neighbours are taken from the chain, not from the list. In a chain of 1, 4 and 9,
            // the entity at 4 is linked to those at 1 and 9, even if its vertices stand at 5 to 7.
            // The ends get a null handle.
            links.previous = i > 0 ? list[chain[i - 1]].header.handle : Handle();
            links.next = i + 1 < chain.size() ? list[chain[i + 1]].header.handle : Handle();
            if (sequenceMemberKind(entity) == EntityKind::None)
                writeEntity(entity, links, polyline);
            else
                writeSequence(list, chain[i], links);
        }
    }

    void writeSequence(const EntityList& list, std::size_t position, EntityLinks links) {
        const Entity& parent = list[position];
        const Positions members = membersOf(list, position);
        const Entity& seqend = list[position + members.size() + 1];
        links.members = endsOf(list, members);
        links.seqend = seqend.header.handle;
        writeEntity(parent, links);

        // Members and SEQEND belong to the parent, not to the block. The polyline passed on is
        // null when the parent is an insert.
        const EntityLinks owned{.owner = parent.header.handle};
        writeChain(list, members, owned, parent.as<PolylineBody>());
        writeEntity(seqend, owned);
    }

    // Takes a copy, so that the widths filled in for the file do not change the drawing. The code
    // has to be in `links` before describeEntity() runs, since the fields of a text depend on it.
    void writeEntity(Entity entity, EntityLinks links, const PolylineBody* polyline = nullptr) {
        if (auto* vertex = entity.as<VertexBody>(); vertex && polyline)
            applyDefaultWidths(*vertex, *polyline);
        if (const Handle* record = viewportHeaders_.find(entity.header.handle))
            links.viewportHeader = *record;
        links.code = codes_.codeOf(entity, polyline);
        writeObject(links.code, [&] { describeEntity(ar_, entity, links, links_.linetypes); });
    }

    const DrawingRecord& drawing_;
    HeaderLinks links_;
    TypeCodes codes_;
    HandleMap<Handle> viewportHeaders_;                        // by viewport
    std::unordered_map<Handle, std::vector<Handle>> inserts_;  // by block
    OutArchive ar_;
    BitWriter objects_;
    std::vector<ObjectPlace> places_;
};

}  // namespace

// Gives nullopt when a part could not be written or the objects exceed the limit. Handles, the
// first and last entity of each block and the SEQENDs have to be in place already, as nothing here
// adds them.
std::optional<VmBlob> writeDrawing(const DrawingRecord& drawing) {
    return Writer(drawing).write();
}

}  // namespace vexal::dwg::bitcoded
