/*
 * Serves the bytes of a named built-in section through a single stream that all the functions here
 * share. Opening a section replaces the one before, and reading moves the position on.
 */
#include "filelayer/initdata/init_file.h"

#include "filelayer/database/blob.h"
#include "filelayer/initdata/sections.h"

#include <algorithm>

namespace vexal {
namespace {

constinit BlobStream openSection;

}  // namespace

bool openInitFile(std::string_view section) {
    const auto sections = initSections();
    const auto found = std::ranges::find(sections, section, &InitSection::name);
    // A failed open leaves an empty stream, not the section before.
    openSection = found != sections.end() ? BlobStream(found->bytes) : BlobStream();
    return found != sections.end();
}

int readInitFileChar() {
    const auto byte = openSection.read<std::uint8_t>();
    return byte ? *byte : -1;
}

std::size_t readInitFileChars(std::span<std::uint8_t> buffer) {
    // Cut to what is left, so a read at the end returns 0.
    const std::size_t count = std::min(buffer.size(), openSection.remaining());
    std::ranges::copy(*openSection.readBlobBytes(count), buffer.begin());
    return count;
}

bool seekInitFile(std::size_t position) {
    return openSection.seekBlobReader(position);
}

void closeInitFile() {
    openSection = {};
}

}  // namespace vexal
