#include "filelayer/database/kit.h"

#include "filelayer/database/find_file.h"

#include <array>

namespace vexal {

bool initKit() {
    const InitFileOps& init = kit().initFile;
    if (!init.open || !init.readChar || !init.readChars || !init.seek || !init.close) {
        setErrorNumber(Error::NoInitData);
        return false;
    }
    setErrorNumber(Error::None);
    setFindFileCallback(defaultFindFile);
    return true;
}

void termKit() {
    kit() = {};
}

std::optional<VmBlob> readInitSection(std::string_view name) {
    const InitFileOps& init = kit().initFile;
    if (!init.open || !init.readChars || !init.close || !init.open(name))
        return std::nullopt;
    VmBlob section;
    std::array<std::uint8_t, 4096> piece{};
    while (const std::size_t count = init.readChars(piece))
        writeBlobBytes(section, ByteSpan(piece).first(count));
    init.close();
    return section;
}

void reportAllocationFailure(Error error) {
    if (error != Error::None)
        setErrorNumber(error);
    if (kit().errorHook)
        kit().errorHook(FailureCode::Memory);
}

}  // namespace vexal
