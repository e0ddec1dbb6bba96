/*
 * Recognizes DWG files by their first bytes and passes reading and writing to one of two
 * implementations, split at AC1012. Reading takes the version from the file's signature, writing
 * from the save options. The functions are reached through the kit, so installDwgReaderOps has to
 * run before they can be used.
 */
#include "filelayer/dwg/dwg.h"

#include "filelayer/database/buffered_file.h"
#include "filelayer/database/drawing_files.h"
#include "filelayer/database/kit.h"
#include "filelayer/dwg/bitcoded/reader.h"
#include "filelayer/dwg/bitcoded/writer.h"
#include "filelayer/dwg/bytecoded/reader.h"
#include "filelayer/dwg/bytecoded/writer.h"

namespace vexal {
namespace {

constexpr std::size_t SIGNATURE_SIZE = 6;

std::string_view signatureOf(ByteSpan head) {
    return asText(head).substr(0, SIGNATURE_SIZE);
}

/// Of any version, those that we cannot read too: "AC1018", "AC2.10", "MC0.0".
bool isDwg(ByteSpan head) {
    // The length is tested first, as the third character is looked at: a head of just "AC" is no
    // DWG.
    const std::string_view signature = signatureOf(head);
    return signature.size() > 2 && (signature.starts_with("AC") || signature.starts_with("MC")) &&
           signature[2] >= '0' && signature[2] <= '9';
}

bool isBitCoded(FileVersion version) {
    return version >= FileVersion::AC1012;
}

Error readDwg(BufferedFile& file, DrawingRecord& drawing) {
    const auto version = versionFromName(signatureOf(file.peek(SIGNATURE_SIZE)));
    if (!version)
        return Error::UnsupportedVersion;
    drawing.format = FileFormat::Dwg;
    drawing.version = *version;
    const VmBlob bytes = file.readRest();
    return isBitCoded(*version) ? dwg::bitcoded::readDrawing(bytes, drawing)
                                : dwg::bytecoded::readDrawing(bytes, drawing);
}

Error writeDwg(const DrawingRecord& drawing, const SaveOptions& options, VmBlob& out) {
    // The version picks the writer but is not handed to it, so the drawing must already have been
    // prepared for that version.
    const auto file = isBitCoded(options.version) ? dwg::bitcoded::writeDrawing(drawing)
                                                  : dwg::bytecoded::writeDrawing(drawing);
    if (!file)
        return Error::WriteFailed;
    writeBlobBytes(out, *file);
    return Error::None;
}

}  // namespace

void installDwgReaderOps() {
    kit().dwgReader = {isDwg, readDwg};
    kit().dwgWriter = writeDwg;
}

}  // namespace vexal
