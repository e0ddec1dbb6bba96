// One open drawing, and the operations through which the layers above read it. Nothing is copied
// out: what they return points into the drawing, or is null when there is no such thing.
#pragma once

#include "filelayer/database/classes.h"
#include "filelayer/database/header.h"
#include "filelayer/database/objects.h"
#include "filelayer/database/records.h"
#include "filelayer/database/table.h"
#include "filelayer/database/version.h"

#include <memory>

namespace vexal {

struct DrawContext;   ///< the engine's
struct DrawingFonts;  ///< the font manager's

/// Where an entity is: its block's place in the block table, and its own in that block's list.
struct EntityLocation {
    std::uint32_t block = 0;
    std::uint32_t position = 0;
};

/// Its layers point back at it, so it stays where it was made.
struct DrawingRecord {
    DrawingRecord() = default;
    DrawingRecord(const DrawingRecord&) = delete;
    DrawingRecord& operator=(const DrawingRecord&) = delete;

    std::string path;
    std::uint64_t fileSize = 0;
    FileFormat format = FileFormat::Dwg;
    FileVersion version = FileVersion::AC1015;
    /// Something in the file was damaged and left out. It can be drawn, but is not saved.
    bool incomplete = false;

    DrawingHeader header;
    ClassList classes;

    Table<BlockHeader> blocks;
    Table<LayerRecord> layers;        ///< the first is "0"
    Table<LinetypeRecord> linetypes;  ///< the first is the continuous one
    Table<TextStyleRecord> textStyles;
    Table<DimStyleRecord> dimStyles;
    Table<AppIdRecord> appIds;
    Table<VportRecord> vports;
    Table<NamedViewRecord> views;
    Table<UcsRecord> ucss;
    Table<ViewportHeaderRecord> viewportHeaders;
    Table<Object> objects;  ///< the first is the root dictionary

    // Outside the table, so that its positions count as files count.
    LinetypeRecord byLayerLinetype, byBlockLinetype;

    Handle modelSpaceBlock, paperSpaceBlock;
    Handle acadApplication;
    std::vector<Handle> viewports;  ///< the VIEWPORT entities of the paper-space block
    HandleMap<EntityLocation> entityIndex;
    std::vector<Handle> provisionalHandles;  ///< while reading: what each has turned out to be

    // The engine's.
    Handle currentLayoutBlock, chosenLayoutBlock;
    void* userData = nullptr;
    std::vector<std::unique_ptr<DrawingRecord>> xrefs;
    std::shared_ptr<DrawingFonts> fonts;
    std::shared_ptr<DrawContext> drawContext;
};

/// Calls `visit` with each of the ten symbol tables.
template <typename Drawing, typename Visitor>
void forEachTable(Drawing& drawing, Visitor&& visit) {
    visit(drawing.blocks);
    visit(drawing.layers);
    visit(drawing.textStyles);
    visit(drawing.linetypes);
    visit(drawing.views);
    visit(drawing.ucss);
    visit(drawing.vports);
    visit(drawing.appIds);
    visit(drawing.dimStyles);
    visit(drawing.viewportHeaders);
}

/// A drawing with nothing in it but what every drawing has.
std::unique_ptr<DrawingRecord> createDrawing();

/// A handle that nothing in a finished drawing has.
Handle allocateHandle(DrawingRecord& drawing);

/// Adds a record to a table of a finished drawing under a new handle, which it returns.
template <typename Record>
Handle addRecord(DrawingRecord& drawing, Table<Record>& table, Record record) {
    record.handle = allocateHandle(drawing);
    record.owner = table.control.handle;
    return table.add(std::move(record)).handle;
}

/// The same for an object.
Handle addObject(DrawingRecord& drawing, ObjectBody body, Handle owner = {});

/// Whether model space is shown, rather than a layout.
inline bool isTileModeView(const DrawingRecord& drawing) {
    return drawing.version < FileVersion::AC1009 || drawing.header.tilemode != 0;
}

enum class Space { Model, Paper };

// clang-format off
inline DrawingHeader& getDrawingHeader(DrawingRecord& d) { return d.header; }
inline const DrawingHeader& getDrawingHeader(const DrawingRecord& d) { return d.header; }
inline FileVersion getDrawingVersion(const DrawingRecord& d) { return d.version; }
inline FileFormat getDrawingFileFormat(const DrawingRecord& d) { return d.format; }
inline void setUserData(DrawingRecord& d, void* userData) { d.userData = userData; }
inline Handle getSpaceBlockHandle(const DrawingRecord& d, Space space) { return space == Space::Model ? d.modelSpaceBlock : d.paperSpaceBlock; }

inline TableCursor<BlockHeader> rewindBlockTable(const DrawingRecord& d) { return {&d.blocks}; }
inline const BlockHeader* nextBlockHeader(TableCursor<BlockHeader>& cursor) { return cursor.next(); }
inline const BlockHeader* getBlockByHandle(const DrawingRecord& d, Handle handle) { return d.blocks.find(handle); }
inline Handle findBlockHandleByName(const DrawingRecord& d, std::string_view name) { return d.blocks.handleOf(name); }

inline TableCursor<LayerRecord> rewindLayerTable(const DrawingRecord& d) { return {&d.layers}; }
inline const LayerRecord* nextLayer(TableCursor<LayerRecord>& cursor) { return cursor.next(); }
inline const LayerRecord* getLayerByHandle(const DrawingRecord& d, Handle handle) { return d.layers.find(handle); }
inline const LayerRecord* findLayerByName(const DrawingRecord& d, std::string_view name) { return d.layers.findByName(name); }
inline bool replaceLayer(DrawingRecord& d, const LayerRecord& layer) { return d.layers.replace(layer); }

inline TableCursor<LinetypeRecord> rewindLinetypeTable(const DrawingRecord& d) { return {&d.linetypes}; }
inline const LinetypeRecord* nextLinetype(TableCursor<LinetypeRecord>& cursor) { return cursor.next(); }
inline bool replaceLinetype(DrawingRecord& d, const LinetypeRecord& linetype) { return d.linetypes.replace(linetype); }

inline const TextStyleRecord* getTextStyleByHandle(const DrawingRecord& d, Handle handle) { return d.textStyles.find(handle); }
inline const TextStyleRecord* findTextStyleByName(const DrawingRecord& d, std::string_view name) { return d.textStyles.findByName(name); }

inline TableCursor<DimStyleRecord> rewindDimStyleTable(const DrawingRecord& d) { return {&d.dimStyles}; }
inline const DimStyleRecord* nextDimStyle(TableCursor<DimStyleRecord>& cursor) { return cursor.next(); }
inline const DimStyleRecord* getDimStyleByHandle(const DrawingRecord& d, Handle handle) { return d.dimStyles.find(handle); }
inline std::size_t getDimStyleCount(const DrawingRecord& d) { return d.dimStyles.size(); }

inline const AppIdRecord* findAppIdByName(const DrawingRecord& d, std::string_view name) { return d.appIds.findByName(name); }

inline TableCursor<VportRecord> rewindVportTable(const DrawingRecord& d) { return {&d.vports}; }
inline const VportRecord* nextVport(TableCursor<VportRecord>& cursor) { return cursor.next(); }
inline std::size_t getVportCount(const DrawingRecord& d) { return d.vports.size(); }

inline TableCursor<Object> rewindObjectList(const DrawingRecord& d) { return {&d.objects}; }
inline const Object* nextObject(TableCursor<Object>& cursor) { return cursor.next(); }
inline const Object* getObjectByHandle(const DrawingRecord& d, Handle handle) { return d.objects.find(handle); }

// The numbers of a drawing's classes; `None` when it has no such class.
inline EntityKind getEntityClass(const DrawingRecord& d, std::string_view name) { return EntityKind{d.classes.numberOf(name)}; }
inline EntityKind getLwpolylineClass(const DrawingRecord& d) { return getEntityClass(d, "LWPOLYLINE"); }
inline EntityKind getHatchClass(const DrawingRecord& d) { return getEntityClass(d, "HATCH"); }
inline EntityKind getImageClass(const DrawingRecord& d) { return getEntityClass(d, "IMAGE"); }
inline EntityKind getOle2FrameClass(const DrawingRecord& d) { return getEntityClass(d, "OLE2FRAME"); }
inline EntityKind getWipeoutClass(const DrawingRecord& d) { return getEntityClass(d, "WIPEOUT"); }
inline EntityKind getArcAlignedTextClass(const DrawingRecord& d) { return getEntityClass(d, "ARCALIGNEDTEXT"); }
inline EntityKind getRtextClass(const DrawingRecord& d) { return getEntityClass(d, "RTEXT"); }

inline ObjectType getObjectClass(const DrawingRecord& d, std::string_view name) { return ObjectType{d.classes.numberOf(name)}; }
inline ObjectType getSortentsTableClass(const DrawingRecord& d) { return getObjectClass(d, "SORTENTSTABLE"); }
inline ObjectType getDictionaryVarClass(const DrawingRecord& d) { return getObjectClass(d, "DICTIONARYVAR"); }
inline ObjectType getImageDefClass(const DrawingRecord& d) { return getObjectClass(d, "IMAGEDEF"); }
inline ObjectType getRasterVariablesClass(const DrawingRecord& d) { return getObjectClass(d, "RASTERVARIABLES"); }
inline ObjectType getSpatialFilterClass(const DrawingRecord& d) { return getObjectClass(d, "SPATIAL_FILTER"); }
inline ObjectType getDictionaryWithDefaultClass(const DrawingRecord& d) { return getObjectClass(d, "ACDBDICTIONARYWDFLT"); }
inline ObjectType getLayoutClass(const DrawingRecord& d) { return getObjectClass(d, "LAYOUT"); }
inline ObjectType getWipeoutVariablesClass(const DrawingRecord& d) { return getObjectClass(d, "WIPEOUTVARIABLES"); }
// clang-format on

/// These two find BYLAYER and BYBLOCK as well.
const LinetypeRecord* getLinetypeByHandle(const DrawingRecord& drawing, Handle handle);
const LinetypeRecord* findLinetypeByName(const DrawingRecord& drawing, std::string_view name);

/// The current view of model space.
const VportRecord* findActiveVport(const DrawingRecord& drawing);

/// The body of the object with that handle, when it is of this type.
template <typename Body>
const Body* getObjectBody(const DrawingRecord& drawing, Handle handle) {
    const Object* object = drawing.objects.find(handle);
    return object ? object->as<Body>() : nullptr;
}

/// The entry `name`, in any letter case, of the dictionary with that handle; none without one.
Handle findDictionaryEntry(const DrawingRecord& drawing, Handle dictionary, std::string_view name);

inline Handle rootDictionary(const DrawingRecord& drawing) {
    return drawing.objects.empty() ? Handle{} : drawing.objects[0].header.handle;
}

using EntityCursor = Cursor<EntityList>;

const EntityList* getBlockEntityList(const DrawingRecord& drawing, Handle block);

/// Not counting BLOCK and ENDBLK; 0 when there is no such block.
std::size_t countBlockEntities(const DrawingRecord& drawing, Handle block);

inline EntityCursor rewindEntityList(const EntityList& list) {
    return {&list};
}

inline const Entity* readNextEntity(EntityCursor& cursor) {
    return cursor.next();
}

/// A cursor from which the entity is read next. It reads nothing when there is no such entity.
EntityCursor locateEntity(const DrawingRecord& drawing, Handle handle);

/// The entity with that handle, in whichever block it is.
const Entity* lookupHandle(const DrawingRecord& drawing, Handle handle);

/// The same, but only when it is in `list`.
const Entity* readEntityByHandle(const DrawingRecord& drawing, const EntityList& list,
                                 Handle handle);

/// Gives an entity what it lacks of a handle, a layer ("0"), a linetype (BYLAYER) and a class.
void setEntityDefaults(DrawingRecord& drawing, Entity& entity);

/// Adds an entity at the end of a block, before the ENDBLK, and returns its handle; none when there
/// is no such block.
Handle appendEntity(DrawingRecord& drawing, Handle block, Entity entity);

// The next two move the block's entities, and take time in proportion to the whole drawing.

/// Puts it behind `predecessor`, or first in the block when that is none.
Handle insertEntityAfter(DrawingRecord& drawing, Handle block, Handle predecessor, Entity entity);

/// Takes an entity out of its block and hands it over.
std::optional<Entity> deleteEntity(DrawingRecord& drawing, Handle handle);

/// Overwrites the entity that has the same handle; false when there is none.
bool replaceEntity(DrawingRecord& drawing, Entity entity);

/// Adds an empty block to a finished drawing and returns its handle.
Handle addBlock(DrawingRecord& drawing, std::string name, Flags<BlockFlag> flags = {});

}  // namespace vexal
