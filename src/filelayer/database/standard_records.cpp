/*
 * Gives a drawing its standard linetypes, layer, text style, application id, space blocks and root
 * dictionary, and puts first those that others expect there. supplyStandardRecords runs the steps
 * in order, and most of them go through supply, which finds or adds a record and makes sure that
 * its handle leads to it. The remaining functions sort out space names, find arrow blocks and
 * carry a view between the header and a viewport record.
 */
#include "filelayer/database/standard_records.h"

#include "filelayer/database/finish.h"

namespace vexal {
namespace {

/// The first record of that name, added if there is none. Either way its handle leads to it.
template <typename Record>
Record& supply(DrawingRecord& drawing, Table<Record>& table, std::string_view name,
               Record record = Record()) {
    Record* found = table.findByName(name);
    if (!found) {
        record.name = name;
        record.handle = provisionalHandle(drawing);
        return table.add(std::move(record));
    }
    // A null handle or one shared with another record may lead nowhere or elsewhere. The record
    // then gets a new handle, and the index is rebuilt because it does not know of the change.
    if (table.find(found->handle) != found) {
        found->handle = provisionalHandle(drawing);
        table.reindex();
    }
    return *found;
}

/// Multiline styles name linetypes by position, and must follow one that moves to the front.
void followLinetypeToFront(DrawingRecord& drawing, std::size_t oldPosition) {
    // With oldPosition 2, index 2 becomes 0, 0 and 1 become 1 and 2, and 3 stays. Each move needs
    // exactly one call, as a second would shift the indices again.
    for (Object& object : drawing.objects) {
        auto* style = object.as<MlineStyleRecord>();
        if (!style)
            continue;
        for (MlineStyleElement& element : style->elements) {
            std::int16_t& index = element.linetypeIndex;
            const auto position = static_cast<std::size_t>(index);
            // Without this test a ByBlock element would count as out of range in a table of
            // ordinary size and turn into ByLayer.
            if (index == LINETYPE_INDEX_BY_LAYER || index == LINETYPE_INDEX_BY_BLOCK)
                continue;
            if (position >= drawing.linetypes.size())
                index = LINETYPE_INDEX_BY_LAYER;
            else if (position <= oldPosition)
                index = static_cast<std::int16_t>(position == oldPosition ? 0 : index + 1);
        }
    }
}

void supplyLinetypes(DrawingRecord& drawing) {
    // The record may already be filled by addLinetype, but one in the table wins and is copied
    // before the erasure removes it. No dashes are kept, as the pattern is inherited.
    const auto supplyInherited = [&](LinetypeRecord& record, std::string_view name) {
        if (const LinetypeRecord* inTable = drawing.linetypes.findByName(name))
            record = *inTable;
        drawing.linetypes.eraseIf([&](const auto& r) { return equalNamesNoCase(r.name, name); });
        record.name = name;
        record.dashes.clear();
        if (!record.handle)
            record.handle = provisionalHandle(drawing);
    };
    supplyInherited(drawing.byBlockLinetype, BY_BLOCK_NAME);
    supplyInherited(drawing.byLayerLinetype, BY_LAYER_NAME);

    LinetypeRecord solid;
    solid.description = "Solid line";
    LinetypeRecord& continuous = supply(drawing, drawing.linetypes, CONTINUOUS_NAME, solid);
    continuous.dashes.clear();
    continuous.patternLength = 0;
    // supply has made sure that the handle leads to this record, so a position exists. It is read
    // before the move because the indices are adjusted from it.
    const std::size_t position = *drawing.linetypes.positionOf(continuous.handle);
    drawing.linetypes.moveToFront(position);
    followLinetypeToFront(drawing, position);
}

void supplyRootDictionary(DrawingRecord& drawing) {
    Table<Object>& objects = drawing.objects;
    const auto root = std::ranges::find_if(objects, [](const Object& object) {
        return object.is<DictionaryBody>() && !object.header.owner;
    });
    // Taken before a dictionary is added, as adding may invalidate the iterator. With five objects
    // and no root it is 5, the very place where the new one lands.
    const auto position = static_cast<std::size_t>(root - objects.begin());
    if (position == objects.size()) {
        Object dictionary{{}, DictionaryBody{}};
        dictionary.header.handle = provisionalHandle(drawing);
        objects.add(std::move(dictionary));
    }
    objects.moveToFront(position);
}

}  // namespace

void supplyStandardRecords(DrawingRecord& drawing) {
    supplyLinetypes(drawing);
    const Handle layerZero = supply(drawing, drawing.layers, LAYER_ZERO_NAME).handle;
    drawing.layers.moveToFront(*drawing.layers.positionOf(layerZero));

    TextStyleRecord style;
    style.fontFile = "txt";
    supply(drawing, drawing.textStyles, STANDARD_NAME, style);
    supply(drawing, drawing.appIds, ACAD_APPLICATION_NAME);
    if (drawing.header.viewsize > 0 && drawing.vports.empty())
        supply(drawing, drawing.vports, ACTIVE_VPORT_NAME, vportFromHeader(drawing.header));

    // Model space is settled first, because the paper space is then checked against its block.
    spaceBlock(drawing, Space::Model);
    spaceBlock(drawing, Space::Paper);
    supplyRootDictionary(drawing);
}

void addLinetype(DrawingRecord& drawing, LinetypeRecord linetype) {
    // These two take no place in the table, so they do not shift the positions by which multiline
    // styles name linetypes. If one is given twice, the last stays.
    if (equalNamesNoCase(linetype.name, BY_LAYER_NAME))
        drawing.byLayerLinetype = std::move(linetype);
    else if (equalNamesNoCase(linetype.name, BY_BLOCK_NAME))
        drawing.byBlockLinetype = std::move(linetype);
    else
        drawing.linetypes.add(std::move(linetype));
}

BlockHeader& spaceBlock(DrawingRecord& drawing, Space space) {
    const bool isModel = space == Space::Model;
    Handle& handle = isModel ? drawing.modelSpaceBlock : drawing.paperSpaceBlock;
    const Handle other = isModel ? drawing.paperSpaceBlock : drawing.modelSpaceBlock;
    // If both handles lead to one block, model space keeps it and paper space looks for another.
    if (BlockHeader* known = drawing.blocks.find(handle); known && (isModel || handle != other))
        return *known;

    const std::string_view name = isModel ? MODEL_SPACE_NAME : PAPER_SPACE_NAME;
    BlockHeader* block = &supply(drawing, drawing.blocks, name);
    if (block->handle == other) {
        BlockHeader fresh;
        fresh.name = name;
        fresh.handle = provisionalHandle(drawing);
        block = &drawing.blocks.add(std::move(fresh));
    }
    handle = block->handle;
    return *block;
}

std::optional<Space> spaceNamed(std::string_view blockName) {
    // Also turns away an empty name, on which substr(1) would throw. Only whole names match:
    // "$MODEL_SPACE" is model space, but "*Paper_Space0" is neither.
    if (!blockName.starts_with('*') && !blockName.starts_with('$'))
        return std::nullopt;
    if (equalNamesNoCase(blockName.substr(1), MODEL_SPACE_NAME.substr(1)))
        return Space::Model;
    if (equalNamesNoCase(blockName.substr(1), PAPER_SPACE_NAME.substr(1)))
        return Space::Paper;
    return std::nullopt;
}

bool isPaperSpace(const DrawingRecord& drawing, const BlockHeader& block) {
    // Model space is ruled out first because it can have a layout as well. The prefix test takes
    // in names such as "*Paper_Space0", which spaceNamed does not.
    return block.handle != drawing.modelSpaceBlock &&
           (block.handle == drawing.paperSpaceBlock || block.layout ||
            startsWithNoCase(block.name, PAPER_SPACE_NAME));
}

Handle findArrowBlock(const DrawingRecord& drawing, const std::string& name) {
    if (name.empty())
        return {};
    const Handle exact = drawing.blocks.handleOf(name);
    return exact ? exact : drawing.blocks.handleOf('_' + name);
}

VportRecord vportFromHeader(const DrawingHeader& header) {
    VportRecord vport;
    vport.name = ACTIVE_VPORT_NAME;
    vport.view = {.centre = header.viewctr, .direction = header.viewdir, .height = header.viewsize};
    vport.aspectRatio = header.viewAspect;
    vport.snap = {header.snapang, header.snapbase, header.snapunit, header.gridunit};
    vport.fastZoom = header.fastzoom;
    vport.snapOn = header.snapmode;
    vport.gridOn = header.gridmode;
    vport.snapStyle = header.snapstyle;
    vport.snapIsoPair = header.snapisopair;
    return vport;
}

// Mirrors vportFromHeader, so a field added to one belongs in the other. The corners, the UCS and
// its icon setting are not carried over.
void copyVportToHeader(const VportRecord& vport, DrawingHeader& header) {
    header.viewctr = vport.view.centre;
    header.viewdir = vport.view.direction;
    header.viewsize = vport.view.height;
    header.viewAspect = vport.aspectRatio;
    header.snapang = vport.snap.snapAngle;
    header.snapbase = vport.snap.snapBase;
    header.snapunit = vport.snap.snapSpacing;
    header.gridunit = vport.snap.gridSpacing;
    header.fastzoom = vport.fastZoom;
    header.snapmode = vport.snapOn;
    header.gridmode = vport.gridOn;
    header.snapstyle = vport.snapStyle;
    header.snapisopair = vport.snapIsoPair;
}

}  // namespace vexal
