/*
 * Turns a drawing, in place, into one that a given format and version can store, and lists the
 * classes such a file declares. One run of Preparation first drops what the version lacks, then
 * adapts the entities that remain, supplies what is required, and settles names, viewports and
 * header last. Until the end of the run `drawing_.format` and `drawing_.version` still describe
 * the source, while `format_` and `version_` are the target; several steps compare the two.
 * classesToDeclare reads the drawing's own version, so it belongs after the run.
 */
#include "filelayer/database/prepare.h"

#include "filelayer/database/carets.h"
#include "filelayer/database/dangling.h"
#include "filelayer/database/finish.h"
#include "filelayer/database/legal_names.h"
#include "filelayer/database/standard_objects.h"
#include "filelayer/database/standard_records.h"
#include "filelayer/database/viewport_xdata.h"

namespace vexal {
namespace {

using enum FileVersion;

FileVersion firstVersionWith(const Entity& entity) {
    using Kind = EntityKind;
    // All polylines share one body, so its flags decide: a 2D one can go into AC1002, a polyface
    // mesh needs AC1009, the others AC1006.
    if (const auto* polyline = entity.as<PolylineBody>())
        return polyline->flags.has(PolylineFlag::PolyfaceMesh) ? AC1009
               : polyline->is2d()                              ? AC1002
                                                               : AC1006;
    if (entity.is<LwpolylineBody>() || entity.is<HatchBody>())
        return AC1014;
    // clang-format off
    switch (entity.header.kind) {
    case Kind::Line: case Kind::Line3d: case Kind::Point: case Kind::Circle: case Kind::Arc:
    case Kind::Trace: case Kind::Solid: case Kind::Text: case Kind::Shape: case Kind::Block:
    case Kind::Endblk: case Kind::Insert: case Kind::Attdef: case Kind::Attrib: case Kind::Vertex:
    case Kind::Seqend:                       return AC1002;
    case Kind::Face3d: case Kind::Dimension: return AC1003;
    case Kind::Viewport:                     return AC1009;
    // Any kind not listed counts as AC1012, so one that came with another version needs a case of
    // its own.
    default:                                 return AC1012;
    }
    // clang-format on
}

class Preparation {
public:
    Preparation(DrawingRecord& drawing, FileFormat format, FileVersion version)
        : drawing_(drawing), format_(format), version_(version) {}

    void run() {
        finishDrawing(drawing_);
        // Records go before entities, because canStore looks up blocks, styles and image
        // definitions and must not find those that are dropped.
        dropRecords();
        for (BlockHeader& block : drawing_.blocks) {
            dropEntities(block);
            putSheetViewportFirst(block.entities);
            for (Entity& entity : block.entities)
                adapt(entity, block);
        }
        // Needed again, since records and entities have gone or moved since the first call.
        finishDrawing(drawing_);

        // adaptHeader relies on there being an active viewport.
        supplyActiveVport();
        if (version_ >= AC1003)
            supplyDimensionBlocks();
        if (version_ >= AC1012)
            completeObjectTree(drawing_, version_);
        // The style is supplied before the clearing begins, since it is an argument. Before AC1009
        // its handle is null.
        clearDanglingReferences(drawing_, supplyStandardDimStyle());
        // Comes after the last block is added, because those from supplyDimensionBlocks are all
        // called "*D" until they are numbered here.
        makeNamesLegal(drawing_, version_);
        describeViewports();
        adaptHeader();
        // Set last: adaptStacks, adaptViewport and storesHandles still need to know what the
        // source was.
        drawing_.format = format_;
        drawing_.version = version_;
    }

private:
    void dropRecords() {
        const auto all = [](const auto&) { return true; };
        drawing_.vports.eraseIf([](const VportRecord& vport) { return vport.deleted; });
        // Emptied for every version; describeViewports builds the list anew.
        drawing_.viewportHeaders.eraseIf(all);
        if (version_ < AC1012) {
            // Only the active paper space remains, as older files have no room for further
            // layouts.
            drawing_.blocks.eraseIf([this](const BlockHeader& block) {
                return isPaperSpace(drawing_, block) && block.handle != drawing_.paperSpaceBlock;
            });
            drawing_.objects.eraseIf(all);
            for (LinetypeRecord& linetype : drawing_.linetypes)
                simplify(linetype);
        }
        if (version_ < AC1009)
            drawing_.dimStyles.eraseIf(all);
        if (version_ < AC1006)
            drawing_.ucss.eraseIf(all);
        // Works through the Attachments base of each record, so that its name and other fields
        // stay as they are.
        forEachTable(drawing_, [this](auto& table) {
            for (Attachments& record : table)
                dropAttachments(record);
        });
    }

    static void simplify(LinetypeRecord& linetype) {
        constexpr std::size_t MAX_OLD_DASHES = 12;
        // Of 14 dashes the last two go. Gaps have negative lengths, hence the absolute value:
        // losing 0.5 and -0.25 takes 0.75 off the pattern length, which stays the sum of what is
        // left.
        while (linetype.dashes.size() > MAX_OLD_DASHES) {
            linetype.patternLength -= std::abs(linetype.dashes.back().length);
            linetype.dashes.pop_back();
        }
        // Everything but the length falls back to its default, which leaves a plain dash, dot or
        // gap.
        for (LinetypeDash& dash : linetype.dashes)
            dash = {.length = dash.length};
    }

    void dropAttachments(Attachments& attachments) const {
        if (version_ >= AC1012)
            return;
        if (version_ < AC1009 || attachments.xdata().empty()) {
            attachments = {};
            return;
        }
        // From AC1009 up to AC1012 extended data stay, but reactors do not.
        attachments.editReactors().clear();
        // In these files only entities have handles.
        for (XdataItem& item : attachments.editXdata())
            if (item.code == XDATA_HANDLE && !drawing_.entityIndex.contains(item.handle()))
                item.value = Handle{};
    }

    /// Some entities are nothing without what they refer to.
    bool canStore(const Entity& entity) const {
        if (!versionHasEntity(version_, entity))
            return false;
        if (version_ < AC1012 && entity.header.flags.has(EntityFlag::Invisible))
            return false;  // it would show
        // Also refuses an insert of a paper space that dropRecords has just removed.
        if (const auto* insert = entity.as<InsertBody>())
            return drawing_.blocks.find(insert->block);
        if (const auto* image = entity.as<ImageBody>())
            return getObjectBody<ImageDefBody>(drawing_, image->imageDef);
        // What identifies a shape depends on the format: the style in DWG, the shape's name in
        // DXF.
        if (const auto* shape = entity.as<ShapeBody>())
            return format_ == FileFormat::Dwg ? drawing_.textStyles.find(shape->style) != nullptr
                                              : !shape->name.empty();
        // A solid without its SAT text has no geometry to write.
        const auto* solid = entity.as<AcisBody>();
        return !solid || !solid->satData.empty();
    }

    void dropEntities(BlockHeader& block) const {
        const bool dropAll = version_ < AC1009 && block.handle == drawing_.paperSpaceBlock;
        // Keeps its value from one entity to the next, so that those which follow a parent share
        // its fate: when an INSERT goes, its ATTRIBs and SEQEND go too.
        bool dropping = false;
        for (Entity& entity : block.entities) {
            const EntityKind kind = entity.header.kind;
            if (!followsParent(kind))
                dropping = dropAll || !canStore(entity);
            // BLOCK and ENDBLK stay even in an emptied paper space; nameBlocks needs the first of
            // them.
            if (dropping && kind != EntityKind::Block && kind != EntityKind::Endblk)
                entity.header.kind = EntityKind::None;
        }
        std::erase_if(block.entities, [](auto& e) { return e.header.kind == EntityKind::None; });
    }

    /// DWG files know the sheet's own viewport only by its being the first.
    static void putSheetViewportFirst(EntityList& list) {
        // Without any viewport both searches stop at the end of the list, and nothing moves.
        const auto first =
            std::ranges::find_if(list, [](auto& e) { return e.template is<ViewportBody>(); });
        const auto sheet = std::find_if(first, list.end(), [](const Entity& entity) {
            return entity.is<ViewportBody>() && entity.as<ViewportBody>()->id == SHEET_VIEWPORT_ID;
        });
        // With viewports at 3, 5 and 8, the last being the sheet's, it moves to 3, and the
        // entities from 3 to 7 each move up by one in their old order.
        if (sheet != list.end())
            std::rotate(first, sheet, sheet + 1);
    }

    void adapt(Entity& entity, const BlockHeader& block) const {
        dropAttachments(entity.header);
        if (const auto* line = entity.as<LineBody>())
            entity.header.kind = lineKind(entity.header.kind, *line);
        else if (auto* text = entity.as<TextBody>())
            adaptJustification(text->params);
        else if (auto* mtext = entity.as<MtextBody>())
            adaptStacks(mtext->text);
        else if (auto* viewport = entity.as<ViewportBody>())
            adaptViewport(*viewport, block.handle == drawing_.paperSpaceBlock);
    }

    /// 3DLINE came with AC1003, became needless in AC1006 and went with AC1009.
    EntityKind lineKind(EntityKind kind, const LineBody& line) const {
        if (version_ < AC1003 || version_ >= AC1009)
            return EntityKind::Line;
        // In AC1003 a line from z = 0 to z = 5 becomes a 3DLINE, and one at a constant z keeps its
        // kind. AC1006 can hold either, so there the kind stays.
        return version_ < AC1006 && line.start.z != line.end.z ? EntityKind::Line3d : kind;
    }

    /// Without vertical justification the insertion point alone says where the text stands.
    void adaptJustification(TextParams& params) const {
        // Text on the baseline keeps its horizontal justification.
        if (version_ < AC1009 && params.vertical != VerticalJustification::Baseline) {
            params.horizontal = HorizontalJustification::Left;
            params.vertical = VerticalJustification::Baseline;
        }
    }

    void adaptStacks(std::string& text) const {
        // Only ASCII DXF has the blanks, so the text changes when just one of source and target is
        // that format. From DWG to binary DXF it stays the same.
        const bool hadBlanks = drawing_.format == FileFormat::AsciiDxf;
        if (hadBlanks != (format_ == FileFormat::AsciiDxf))
            text = (hadBlanks ? removeBlanksFromStacks
                              : addBlanksToStacks)(text, drawing_.header.dwgcodepage);
    }

    /// Before AC1015 a status of 0 switches a viewport of the active layout off; since, a flag.
    void adaptViewport(ViewportBody& viewport, bool isActive) const {
        // First the source's way of saying "off" is turned into the flag, and only then is the
        // status derived from the flag. The other way round, a viewport that was off in an old
        // file would get a status and come on.
        if (drawing_.version < AC1015 && isActive && viewport.status == 0)
            viewport.flags.set(ViewportFlag::Off);
        // From here on flag and status agree for the active layout: off means 0, on means a status
        // other than 0, taken from the id but no less than the sheet's.
        if (viewport.flags.has(ViewportFlag::Off))
            viewport.status = 0;
        else if (isActive && viewport.status == 0)
            viewport.status = std::max(viewport.id, SHEET_VIEWPORT_ID);
        if (version_ < AC1015)
            viewport.clipEntity = {};
    }

    /// One that shows the extents, or else the limits.
    void supplyActiveVport() {
        if (findActiveVport(drawing_))
            return;
        const DrawingHeader& header = drawing_.header;
        VportRecord vport;
        vport.name = ACTIVE_VPORT_NAME;
        // The extents come second and so replace the limits when both are usable. Limits from (0,
        // 0) to (12, 9) give the centre (6, 4.5), the height 9 and the aspect ratio 1.33.
        for (const auto& [low, high] : {std::pair(header.limmin, header.limmax),
                                        std::pair(header.extmin.xy(), header.extmax.xy())}) {
            const Point2d size = high - low;
            // Refuses empty or reversed areas and those as large as unset extents. If both areas
            // fail, the record keeps its default view.
            if (size.x > 1e-6 && size.y > 1e-6 && length(size) < UNSET_EXTMIN.x) {
                vport.view = {.centre = midpoint(low, high), .height = size.y};
                vport.aspectRatio = size.x / size.y;
            }
        }
        addRecord(drawing_, drawing_.vports, std::move(vport));
    }

    /// Other programs throw a dimension away that has no block.
    void supplyDimensionBlocks() {
        // Goes by index up to the count at the start, because addBlock extends the table; the new
        // blocks need no visit.
        for (std::size_t i = 0, count = drawing_.blocks.size(); i < count; ++i)
            for (Entity& entity : drawing_.blocks[i].entities)
                if (auto* dimension = entity.as<DimensionBody>())
                    if (!drawing_.blocks.find(dimension->block))
                        dimension->block = addBlock(drawing_, "*D", BlockFlag::Anonymous);
    }

    Handle supplyStandardDimStyle() {
        // Before AC1009 dropRecords has emptied this table, and none is supplied.
        const Handle found = drawing_.dimStyles.handleOf(STANDARD_NAME);
        if (found || version_ < AC1009)
            return found;
        DimStyleRecord style;
        style.name = STANDARD_NAME;
        // Assigns the dimension variables alone, so the new style draws as the header says and
        // keeps its name.
        static_cast<DimVariables&>(style) = drawing_.header;
        return addRecord(drawing_, drawing_.dimStyles, std::move(style));
    }

    void describeViewports() {
        if (version_ < AC1015)
            for (BlockHeader& block : drawing_.blocks)
                for (Entity& entity : block.entities)
                    if (entity.is<ViewportBody>())
                        putViewIntoXdata(entity, drawing_.acadApplication);

        Table<ViewportHeaderRecord>& headers = drawing_.viewportHeaders;
        // An empty record leads the list, and each record's `next` gives the one after it. Two
        // viewports thus make three records.
        if (!drawing_.viewports.empty())
            addRecord(drawing_, headers, {});
        for (const Handle viewport : drawing_.viewports) {
            ViewportHeaderRecord record;
            // A size of 1 means that only the leading record is there, so this is the first
            // viewport. It is the sheet's because putSheetViewportFirst has run.
            record.name = headers.size() == 1 ? SHEET_VIEWPORT_NAME : "";
            record.viewport = viewport;
            // Relies on adaptViewport having settled the status.
            record.on = lookupHandle(drawing_, viewport)->as<ViewportBody>()->status != 0;
            ViewportHeaderRecord& previous = headers[headers.size() - 1];
            previous.next = addRecord(drawing_, headers, std::move(record));
        }
    }

    /// In a DWG file before AC1012 handles are optional, and some programs find no entity that has
    /// one. So it gets them only from such a file that had them, or when extended data needs them.
    bool storesHandles() const {
        const auto isOldDwg = [](FileFormat format, FileVersion version) {
            return format == FileFormat::Dwg && version < AC1012;
        };
        // `handling` is still the source's value here; adaptHeader overwrites it with this result.
        if (!isOldDwg(format_, version_) ||
            (isOldDwg(drawing_.format, drawing_.version) && drawing_.header.handling != 0))
            return true;
        // A handle in extended data counts only if it leads to something; a null or dangling one
        // does not make the file need handles.
        for (const BlockHeader& block : drawing_.blocks)
            for (const Entity& entity : block.entities)
                for (const XdataItem& item : entity.header.xdata())
                    if (item.code == XDATA_HANDLE && lookupHandle(drawing_, item.handle()))
                        return true;
        return false;
    }

    void adaptHeader() {
        constexpr std::int16_t PLOT_STYLE_BY_HANDLE = 3;
        DrawingHeader& header = drawing_.header;
        copyVportToHeader(*findActiveVport(drawing_), header);
        header.handling = storesHandles();
        header.extnames = version_ >= AC1015;
        // Before AC1009 the paper space has been emptied, so only the tiled view of the model is
        // left to show.
        if (isTileModeView(drawing_) || version_ < AC1009)
            header.tilemode = 1;
        // A plot style given by handle means nothing without the handle.
        if (header.cepsntype == PLOT_STYLE_BY_HANDLE && !header.cepsnid)
            header.cepsntype = 0;
        // Older files have local times, newer DWG files universal ones.
        for (const auto& [local, universal] : {std::pair(&header.tdcreate, &header.tducreate),
                                               std::pair(&header.tdupdate, &header.tduupdate)}) {
            // A time of 0 counts as missing and is copied from its partner unconverted. If both
            // are 0, they stay so.
            if (*local == 0)
                *local = *universal;
            if (*universal == 0)
                *universal = *local;
        }
    }

    DrawingRecord& drawing_;
    FileFormat format_;
    FileVersion version_;
};

}  // namespace

// A proxy is refused in every version, though firstVersionWith alone would let it into AC1012.
bool versionHasEntity(FileVersion version, const Entity& entity) {
    return !entity.is<ProxyBody>() && version >= firstVersionWith(entity);
}

void prepareForVersion(DrawingRecord& drawing, FileFormat format, FileVersion version) {
    Preparation(drawing, format, version).run();
}

std::vector<ClassRecord> classesToDeclare(const DrawingRecord& drawing) {
    ClassList used;
    // A thing needs a declaration when it has a class and the version gives it no number of its
    // own. A hatch is declared in AC1014 but not in AC1015, an OLE frame in neither.
    const auto declare = [&](const auto& thing, bool hasFixedNumber) {
        if (const ClassRecord* record = classOf(thing.body); record && !hasFixedNumber)
            used.addKnown(*record);
    };
    const bool isAc1015 = drawing.version >= AC1015;
    for (const Object& object : drawing.objects)
        declare(object, isAc1015 && object.is<XrecordBody>());
    for (const BlockHeader& block : drawing.blocks)
        for (const Entity& entity : block.entities)
            declare(entity,
                    entity.is<Ole2FrameBody>() ||
                        (isAc1015 && (entity.is<LwpolylineBody>() || entity.is<HatchBody>())));
    return used.records();
}

}  // namespace vexal
