// Reads a DXF file section by section, one record at a time.
#include "filelayer/database/finish.h"
#include "filelayer/database/standard_records.h"
#include "filelayer/dxf/dxf.h"
#include "filelayer/dxf/entity_fields.h"
#include "filelayer/dxf/field_reader.h"
#include "filelayer/dxf/group_reader.h"
#include "filelayer/dxf/header_fields.h"
#include "filelayer/dxf/object_fields.h"
#include "filelayer/dxf/record_names.h"

namespace vexal::dxf {
namespace {

/// The variables that a HEADER section gives. Programs disagree on their group codes, so each is
/// read from the code that it comes with. One whose value cannot be read keeps its default.
class HeaderVariables {
public:
    explicit HeaderVariables(const FieldReader& section) {
        section.forEachItem(VARIABLE_NAME, [this](const FieldReader& variable) {
            std::string name;
            variable.field(VARIABLE_NAME, name);
            const FieldReader value = variable.after(VARIABLE_NAME);
            if (!value.empty() && !variable.holdsDamage())
                values_.insert_or_assign(std::move(name), value);
        });
    }

    template <typename Read>
    void operator()(std::string_view name, int, Read read) const {
        if (const auto found = values_.find(std::string(name)); found != values_.end())
            read(found->second, found->second.firstCode());
    }

    std::string text(std::string_view name) const {
        std::string value;
        (*this)(name, 0, [&](const FieldReader& io, int code) { io.field(code, value); });
        return value.substr(0, value.find(' '));
    }

private:
    std::unordered_map<std::string, FieldReader> values_;
};

class Reader {
public:
    Reader(BufferedFile& file, DrawingRecord& drawing) : groups_(file), drawing_(drawing) {
        drawing.format = groups_.isBinary() ? FileFormat::BinaryDxf : FileFormat::AsciiDxf;
        drawing.version = AC1009;
    }

    /// Damaged text is read as far as it goes: what the file holds whole is kept, and a record that
    /// is cut or holds a value that cannot be read is left out.
    Error read() {
        while (groups_.readRecord(record_))
            take();
        if (groups_.endedEarly())
            passOverCut();
        const Error error = outcome();
        if (error == Error::None)
            finish();
        return error;
    }

private:
    void take() {
        if (record_.type == "SECTION") {
            beginSection();
        } else if (record_.type == "ENDSEC") {
            readInSection_ = nullptr;
        } else if (readInSection_ && record_.damaged()) {
            leaveOut();
        } else if (readInSection_) {
            keptSome_ = true;
            FieldReader io(record_, context_);
            (this->*readInSection_)(io);
        }
    }

    /// A file that had to be mended is a drawing only if something in it was whole.
    Error outcome() const {
        const bool mended = groups_.endedEarly() || leftOut_;
        if (!sawSection_ || (mended && !keptSome_))
            return groups_.endedEarly() ? Error::UnexpectedEndOfFile : Error::InvalidFile;
        return Error::None;
    }

    void beginSection() {
        sawSection_ = true;
        block_ = nullptr;  // a block that a section left open ends there
        std::string name;
        FieldReader(record_, context_).field(2, name);
        name = name.substr(0, name.find(' '));
        if (name == "HEADER")
            beginHeader();
        readInSection_ = name == "CLASSES"    ? &Reader::readClass
                         : name == "TABLES"   ? &Reader::readTableRecord
                         : name == "BLOCKS"   ? &Reader::readBlockMember
                         : name == "ENTITIES" ? &Reader::readSpaceMember
                         : name == "OBJECTS"  ? &Reader::readObject
                                              : nullptr;
    }

    /// Only how to read on is needed now. The rest waits for the records that it names.
    void beginHeader() {
        header_ = record_;
        keptSome_ = true;
        const HeaderVariables variables({header_, context_});
        const std::string version = variables.text("$ACADVER");
        if (version.starts_with("AC1") && version.size() == VERSION_NAMES[0].size()) {
            const auto later = std::ranges::upper_bound(VERSION_NAMES, version);
            drawing_.version = static_cast<FileVersion>(
                std::max<std::ptrdiff_t>(later - VERSION_NAMES.begin() - 1, 0));
            context_.utf8 = version >= "AC1021";
            context_.lineFeedsEndParagraphs = version > VERSION_NAMES.back();
        }
        drawing_.header.dwgcodepage =
            codePageFromName(variables.text("$DWGCODEPAGE")).value_or(CodePage::Ansi1252);
    }

    void readClass(FieldReader& io) {
        ClassRecord record;
        describeClass(io, record);
        if (!record.dxfName.empty())
            drawing_.classes.add(record);
    }

    void readTableRecord(FieldReader& io) {
        std::string tableName = record_.type;
        const bool isTable = tableName == "TABLE";
        if (isTable)
            io.field(2, tableName);
        forEachDxfTable(drawing_, [&](std::string_view name, auto& table, FileVersion) {
            if (name == tableName && isTable)
                io.identity(table.control);
            else if (name == tableName)
                this->readInto(table, io);
        });
    }

    template <typename Entry>
    void readInto(Table<Entry>& table, FieldReader& io) {
        Entry entry;
        io.identity(entry, HANDLE_CODE<Entry>);
        describeRecord(io, entry);
        claim(entry.handle);
        if constexpr (std::is_same_v<Entry, LinetypeRecord>)
            addLinetype(drawing_, std::move(entry));
        else
            table.add(std::move(entry));
    }

    /// What names a record must find that record, whatever its handle is worth.
    void claim(Handle& handle) {
        if (!recordHandles_.insert(handle, true))
            handle = provisionalHandle(drawing_);
    }

    Entity readEntity(FieldReader& io) {
        Entity entity = makeEntityNamed(record_.type);
        io.identity(entity.header);
        io.takeElevation();
        // An unknown class may use any code for a purpose of its own.
        FieldReader properties =
            entity.is<ProxyBody>() ? io.ownSubclass("AcDbEntity").upTo(SUBCLASS_MARKER) : io;
        describeProperties(properties, entity.header);
        describeEntityBody(io, entity);
        return entity;
    }

    void readBlockMember(FieldReader& io) {
        Entity entity = readEntity(io);
        if (auto* definition = entity.as<BlockBody>()) {
            int flags = 0;
            describeBlock(io, *definition, flags);
            block_ = &blockToDefine(definition->name);
            setFlagWord(*block_, flags);
            block_->entities.push_front(std::move(entity));
        } else if (block_ && entity.header.kind == EntityKind::Endblk) {
            blockEnds_.emplace_back(std::exchange(block_, nullptr), std::move(entity));
        } else if (block_) {
            block_->entities.push_back(std::move(entity));
        }
    }

    BlockHeader& blockToDefine(const std::string& name) {
        if (const auto space = spaceNamed(name))
            return spaceBlock(drawing_, *space);
        BlockHeader* declared = drawing_.blocks.findByName(name);
        if (declared && declared->entities.empty())
            return *declared;
        BlockHeader block;
        block.name = name;
        block.handle = provisionalHandle(drawing_);
        return drawing_.blocks.add(std::move(block));
    }

    /// Vertices and attributes go where their entity went, whatever they say themselves.
    void readSpaceMember(FieldReader& io) {
        Entity entity = readEntity(io);
        if (!space_ || !followsParent(entity.header.kind))
            space_ =
                &spaceBlock(drawing_, entity.header.inPaperSpace() ? Space::Paper : Space::Model);
        space_->entities.push_back(std::move(entity));
    }

    void readObject(FieldReader& io) {
        auto body = makeObjectNamed(record_.type);
        if (!body) {
            passOver(io);
            return;
        }
        Object object{{}, std::move(*body)};
        object.header.owner = io.identity(object.header);
        describeObjectBody(io, object);
        drawing_.objects.add(std::move(object));
    }

    /// What a record that is left out began or ended still begins or ends: the members of a block
    /// whose BLOCK is left out have nowhere to go, and a block whose ENDBLK is left out gets one
    /// when the drawing is finished.
    void leaveOut() {
        leftOut_ = true;
        const FieldReader io(record_, context_);
        passOver(io);
        if (readInSection_ == &Reader::readBlockMember) {
            const Entity entity = makeEntityNamed(record_.type);
            if (entity.is<BlockBody>() || entity.header.kind == EntityKind::Endblk)
                block_ = nullptr;
        }
    }

    /// The handle of a record that is left out, which others may still name.
    void passOver(const FieldReader& io) {
        Handle handle;
        io.field(record_.type == "DIMSTYLE" ? HANDLE_CODE<DimStyleRecord> : 5, handle);
        lastSkipped_ = std::max(lastSkipped_, handle);
    }

    /// The record that the end of the file cut, of whose groups all but the last are whole.
    void passOverCut() {
        const FieldReader io(record_, context_);
        if (!record_.codes.empty())
            passOver(io.upTo(record_.codes.back()));
    }

    void finish() {
        // The two spaces get their entities after their ENDBLK has been read.
        for (auto& [block, end] : blockEnds_)
            block->entities.push_back(std::move(end));
        FieldReader io(header_, context_);
        const HeaderVariables variables(io);
        HeaderDescription<FieldReader, const HeaderVariables>(io, variables, drawing_.header)
            .describe(true);
        // References to an object that was passed over must not come to mean something new.
        Handle& seed = drawing_.header.handseed;
        seed = std::max(seed, Handle(lastSkipped_.value() + 1));
        supplyStandardRecords(drawing_);
        context_.names.resolvePending();
    }

    GroupReader groups_;
    DrawingRecord& drawing_;
    ReadContext context_{drawing_};
    Record record_, header_;
    void (Reader::*readInSection_)(FieldReader&) = nullptr;
    HandleMap<bool> recordHandles_;
    Handle lastSkipped_;
    bool sawSection_ = false, keptSome_ = false, leftOut_ = false;
    BlockHeader* block_ = nullptr;
    BlockHeader* space_ = nullptr;
    std::vector<std::pair<BlockHeader*, Entity>> blockEnds_;
};

}  // namespace

Error readDrawing(BufferedFile& file, DrawingRecord& drawing) {
    return Reader(file, drawing).read();
}

}  // namespace vexal::dxf
