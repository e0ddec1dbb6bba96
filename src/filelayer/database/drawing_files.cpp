/*
 * Opens drawings through `loadDrawing` and saves them through `writeDrawing`, with the result left
 * in the error number. The public functions wrap both in `catchAllocationFailure`, so running out
 * of memory becomes `Error::OutOfMemory`. The readers and writers come from `kit()`, and a format
 * whose entry is empty is skipped on reading and refused on writing.
 */
#include "filelayer/database/drawing_files.h"

#include "filelayer/database/buffered_file.h"
#include "filelayer/database/entity_repair.h"
#include "filelayer/database/finish.h"
#include "filelayer/database/kit.h"
#include "filelayer/database/prepare.h"

namespace vexal {
namespace {

Error readDrawing(BufferedFile& file, DrawingRecord& drawing) {
    constexpr std::size_t HEAD_BYTES = 1024;
    const ByteSpan head = file.peek(HEAD_BYTES);
    if (head.empty())
        return Error::UnexpectedEndOfFile;
    // The DWG reader is asked first, and the first reader to recognise the head has the final
    // word: its error is returned and the other is not tried.
    for (const ReaderOps& reader : {kit().dwgReader, kit().dxfReader})
        if (reader.recognises && reader.recognises(head))
            return reader.read(file, drawing);
    return Error::InvalidFile;
}

std::unique_ptr<DrawingRecord> loadDrawing(std::string_view path) {
    auto file = openBufferedFile(path);
    if (!file)
        return nullptr;
    auto drawing = std::make_unique<DrawingRecord>();
    drawing->path = path;
    drawing->fileSize = file->getBufferedFileLength();
    const Error error = readDrawing(*file, *drawing);
    // A failed read outranks what the reader reported, since data cut short by the disk can look
    // like a malformed file.
    setErrorNumber(file->failed() ? Error::ReadFailed : error);
    if (getErrorNumber() != Error::None)
        return nullptr;
    finishDrawing(*drawing);
    if (kit().polylineConversion) {
        for (BlockHeader& block : drawing->blocks)
            gatherSimplePolylines(block.entities);
        // The new LWPOLYLINE bodies still carry the kind of a POLYLINE until `finishDrawing`
        // numbers them, hence the second call.
        finishDrawing(*drawing);
    }
    return drawing;
}

Error writeDrawing(DrawingRecord& drawing, std::string_view path, const SaveOptions& options) {
    const DrawingWriter write =
        options.format == FileFormat::Dwg ? kit().dwgWriter : kit().dxfWriter;
    if (!write || options.version > FileVersion::AC1015)
        return Error::UnsupportedVersion;
    // This rewrites the caller's drawing itself, and it stays rewritten when a later step returns
    // an error.
    prepareForVersion(drawing, options.format, options.version);
    if (drawing.incomplete)
        return Error::IncompleteDrawing;
    if (options.mustKeepEntities && !hasEntityInSpaces(drawing))
        return Error::NothingKept;
    // The whole file is built in memory before the target is touched, so an error from the writer
    // leaves an existing file alone.
    VmBlob bytes;
    if (const Error error = write(drawing, options, bytes); error != Error::None)
        return error;
    auto file = platform::OutputFile::replace(path);
    if (!file)
        return Error::CannotCreateFile;
    file->write(bytes);
    return file->close() ? Error::None : Error::WriteFailed;
}

}  // namespace

bool hasEntityInSpaces(const DrawingRecord& drawing) {
    const auto isShown = [](const Entity& entity) {
        const EntityKind kind = entity.header.kind;
        return kind != EntityKind::Block && kind != EntityKind::Endblk && !followsParent(kind);
    };
    return std::ranges::any_of(drawing.blocks, [&](const BlockHeader& block) {
        return isSpace(drawing, block) && std::ranges::any_of(block.entities, isShown);
    });
}

std::unique_ptr<DrawingRecord> openDrawing(std::string_view path) {
    auto drawing = catchAllocationFailure(Error::OutOfMemory, [&] { return loadDrawing(path); });
    // Only a drawing opened on its own sets the code page; external references go through
    // `loadDrawing` and leave it as it is.
    if (drawing)
        kit().codePage = drawing->header.dwgcodepage;
    return drawing;
}

DrawingRecord* openXrefDrawing(DrawingRecord& host, std::string_view path) {
    // Comparing spellings needs no file access, so it comes before the slower search by file
    // identity.
    for (const auto& xref : host.xrefs)
        if (xref->path == path)
            return xref.get();
    // Or a drawing could have one large file loaded under a thousand spellings.
    for (const auto& xref : host.xrefs)
        if (platform::isSameFile(path, platform::findFile(xref->path).value_or("")))
            return xref.get();
    return catchAllocationFailure(Error::OutOfMemory, [&]() -> DrawingRecord* {
        auto xref = loadDrawing(path);
        // A failed load is not stored, so the next call for that path tries again.
        return xref ? host.xrefs.emplace_back(std::move(xref)).get() : nullptr;
    });
}

bool saveDrawingAs(DrawingRecord& drawing, std::string_view path, const SaveOptions& options) {
    return catchAllocationFailure(Error::OutOfMemory, [&] {
        setErrorNumber(writeDrawing(drawing, path, options));
        return getErrorNumber() == Error::None;
    });
}

}  // namespace vexal
