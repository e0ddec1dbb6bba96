#include "filelayer/database/drawing_files.h"

#include "filelayer/database/buffered_file.h"
#include "filelayer/database/finish.h"
#include "filelayer/database/kit.h"

namespace vexal {
namespace {

Error readDrawing(BufferedFile& file, DrawingRecord& drawing) {
    constexpr std::size_t HEAD_BYTES = 1024;
    const ByteSpan head = file.peek(HEAD_BYTES);
    if (head.empty())
        return Error::UnexpectedEndOfFile;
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
    const Error error = readDrawing(*file, *drawing);
    setErrorNumber(file->failed() ? Error::ReadFailed : error);
    if (getErrorNumber() != Error::None)
        return nullptr;
    finishDrawing(*drawing);
    return drawing;
}

}  // namespace

std::unique_ptr<DrawingRecord> openDrawing(std::string_view path) {
    auto drawing = catchAllocationFailure(Error::OutOfMemory, [&] { return loadDrawing(path); });
    if (drawing)
        kit().codePage = drawing->header.dwgcodepage;
    return drawing;
}

DrawingRecord* openXrefDrawing(DrawingRecord& host, std::string_view path) {
    for (const auto& xref : host.xrefs)
        if (xref->path == path)
            return xref.get();
    return catchAllocationFailure(Error::OutOfMemory, [&]() -> DrawingRecord* {
        auto xref = loadDrawing(path);
        return xref ? host.xrefs.emplace_back(std::move(xref)).get() : nullptr;
    });
}

}  // namespace vexal
