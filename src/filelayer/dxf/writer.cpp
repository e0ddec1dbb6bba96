// Writes a prepared drawing as a DXF file, with the sections and tables that its version has.
#include "filelayer/database/prepare.h"
#include "filelayer/dxf/dxf.h"
#include "filelayer/dxf/entity_fields.h"
#include "filelayer/dxf/field_writer.h"
#include "filelayer/dxf/groups.h"
#include "filelayer/dxf/header_fields.h"
#include "filelayer/dxf/object_fields.h"
#include "filelayer/dxf/record_names.h"

namespace vexal::dxf {
namespace {

// Takes a drawing through its sections. All output goes through the one io_, so the methods must
// run in the order of the file. The drawing and the options are held by reference and must outlive
// the writer.
class Writer {
public:
    Writer(const DrawingRecord& drawing, const SaveOptions& options, VmBlob& out)
        : drawing_(drawing), options_(options), io_(drawing, options, out) {}

    void write() {
        section("HEADER", &Writer::writeHeader);
        if (io_.since(AC1012))
            section("CLASSES", &Writer::writeClasses);
        section("TABLES", &Writer::writeTables);
        section("BLOCKS", &Writer::writeBlocks);
        section("ENTITIES", &Writer::writeSpaces);
        if (io_.since(AC1012))
            section("OBJECTS", &Writer::writeObjects);
        io_.beginRecord("EOF");
    }

private:
    // Takes the content as a member function, so that each SECTION gets its ENDSEC.
    void section(std::string_view name, void (Writer::*writeContent)()) {
        io_.beginRecord("SECTION");
        io_.field(2, name);
        (this->*writeContent)();
        io_.beginRecord("ENDSEC");
    }

    void writeHeader() {
        const DrawingHeader& header = drawing_.header;
        const auto variable = [this](std::string_view name, int code, auto writeValue) {
            io_.field(VARIABLE_NAME, name);
            // Set anew for each variable, so that the choice for $VIEWDIR does not carry over to
            // the next one.
            io_.setHeights(name == "$VIEWDIR" ? Heights::Written : Heights::Omitted);
            writeValue(io_, code);
        };
        const auto text = [&](std::string_view name, int code, std::string_view value) {
            variable(name, code, [&](FieldWriter& io, int) { io.field(code, value); });
        };
        // The version is the one asked for in the options. It comes first because the meaning of
        // what follows depends on it.
        text("$ACADVER", 1, versionName(options_.version));
        // Older files have no such variable, and are read as Western European without it.
        if (io_.since(AC1009) || header.dwgcodepage != CodePage::Ansi1252)
            text("$DWGCODEPAGE", 3, codePageName(header.dwgcodepage));
        HeaderDescription<FieldWriter, decltype(variable)>(io_, variable, header)
            .describe(options_.dxf.fullHeader);
    }

    void writeClasses() {
        for (const ClassRecord& record : classesToDeclare(drawing_)) {
            io_.beginRecord("CLASS");
            describeClass(io_, record);
        }
    }

    void writeTables() {
        forEachDxfTable(drawing_, [this](std::string_view name, auto& table, FileVersion first) {
            if (io_.since(first))
                this->writeTable(name, table);
        });
    }

    template <typename Entry>
    void writeTable(std::string_view name, const Table<Entry>& table) {
        io_.beginRecord("TABLE");
        io_.field(2, name);
        if (io_.since(AC1012))
            io_.identity(table.control, {});
        io_.subclass("AcDbSymbolTable");
        // Group 70 holds a signed 16-bit number, so the count is capped: 40000 entries give 32767.
        // The loop below still writes every entry.
        io_.field(70,
                  std::min<std::size_t>(table.size(), std::numeric_limits<std::int16_t>::max()));
        if (std::is_same_v<Entry, DimStyleRecord> && io_.since(AC1015))
            io_.subclass("AcDbDimStyleTable");
        // The ByBlock and ByLayer linetypes are kept outside the table, so they are written
        // separately, ahead of its entries.
        if constexpr (std::is_same_v<Entry, LinetypeRecord>) {
            if (io_.since(AC1012)) {
                writeEntry(name, drawing_.byBlockLinetype);
                writeEntry(name, drawing_.byLayerLinetype);
            }
        }
        for (const Entry& entry : table)
            writeEntry(name, entry);
        io_.beginRecord("ENDTAB");
    }

    template <typename Entry>
    void writeEntry(std::string_view type, const Entry& entry) {
        io_.beginRecord(type);
        // Table records carry no handle before AC1009. HANDLE_CODE makes the group 105 for a
        // dimension style and 5 for the others.
        if (io_.since(AC1009))
            io_.identity(entry, entry.owner, HANDLE_CODE<Entry>);
        describeRecord(io_, entry);
        io_.items(entry.xdata());
    }

    /// The entities of model space and of the active paper space are in a section of their own.
    void writeBlocks() {
        for (const BlockHeader& block : drawing_.blocks) {
            const bool hasOwnSection = block.handle == drawing_.modelSpaceBlock ||
                                       block.handle == drawing_.paperSpaceBlock;
            if (hasOwnSection && io_.before(AC1012))
                continue;
            // From AC1012 on, the two spaces get an empty pair of BLOCK and ENDBLK here; earlier
            // versions leave them out altogether. front() and back() are that pair, so a block's
            // list must hold at least these two entities.
            writeEntity(block.entities.front(), block, block.handle);
            if (!hasOwnSection)
                writeContents(block);
            writeEntity(block.entities.back(), block, block.handle);
        }
    }

    // The drawing must have both blocks, as the result of find is used directly. Model space goes
    // first.
    void writeSpaces() {
        for (const Handle space : {drawing_.modelSpaceBlock, drawing_.paperSpaceBlock})
            writeContents(*drawing_.blocks.find(space));
    }

    // Leaves out the opening and closing entities. A member is owned by the last entity that was
    // not a member: after a parent with handle 2A, two members get owner 2A, and the next ordinary
    // entity gets the block's handle again.
    void writeContents(const BlockHeader& block) {
        Handle parent;
        std::for_each(block.entities.begin() + 1, block.entities.end() - 1,
                      [&](const Entity& entity) {
                          const bool isMember = followsParent(entity.header.kind);
                          writeEntity(entity, block, isMember ? parent : block.handle);
                          if (!isMember)
                              parent = entity.header.handle;
                      });
    }

    void writeEntity(const Entity& entity, const BlockHeader& block, Handle owner) {
        const EntityKind kind = entity.header.kind;
        // These two kinds keep the height in their points; for the others it is treated as an
        // elevation.
        const bool is3d = kind == EntityKind::Line3d || kind == EntityKind::Face3d;
        io_.beginRecord(nameOf(entity), is3d ? Heights::Written : Heights::AsElevation);
        if (io_.since(AC1006))
            io_.identity(entity.header, owner);
        describeProperties(io_, entity.header);
        // The flags of a BLOCK entity come from the block's header, which is why the block is
        // passed down to here.
        if (const auto* definition = entity.as<BlockBody>())
            describeBlock(io_, *definition, flagWord(block));
        describeEntityBody(io_, entity);
        io_.items(entity.header.xdata());
    }

    void writeObjects() {
        for (const Object& object : drawing_.objects) {
            io_.beginRecord(nameOf(object));
            // No version check is needed, as this section is written only from AC1012 on.
            io_.identity(object.header, object.header.owner);
            describeObjectBody(io_, object);
            io_.items(object.header.xdata());
        }
    }

    const DrawingRecord& drawing_;
    const SaveOptions& options_;
    FieldWriter io_;
};

}  // namespace

// The Writer lives only for this call, so the references it holds stay good throughout.
Error writeDrawing(const DrawingRecord& drawing, const SaveOptions& options, VmBlob& out) {
    Writer(drawing, options, out).write();
    return Error::None;
}

}  // namespace vexal::dxf
