// The host's process on Windows: its desktop, its heaps, its processor and its other DLLs.
#include "platform/process.h"

#include "platform/files.h"
#include "platform/windows/paths.h"

#include <cstring>
#include <malloc.h>

namespace vexal::platform {

namespace {

/// What precedes the records of a placeable metafile.
struct [[gnu::packed]] PlaceableHeader {
    std::uint32_t key;
    std::int16_t handle, left, top, right, bottom;
    std::uint16_t unitsPerInch;
    std::uint32_t reserved;
    std::uint16_t checksum;
};

/// The clipboard's form of a metafile, in a block that the clipboard can take over.
Owned<HGLOBAL, ::GlobalFree> describePicture(HMETAFILE metafile, const PlaceableHeader& header) {
    constexpr int HUNDREDTHS_OF_MM_PER_INCH = 2540;
    const auto length = [&](int units) {
        return ::MulDiv(units, HUNDREDTHS_OF_MM_PER_INCH, header.unitsPerInch);
    };
    Owned<HGLOBAL, ::GlobalFree> block(::GlobalAlloc(GHND, sizeof(METAFILEPICT)));
    if (block) {
        *static_cast<METAFILEPICT*>(::GlobalLock(block.get())) = {
            MM_ANISOTROPIC, length(header.right - header.left), length(header.bottom - header.top),
            metafile};
        ::GlobalUnlock(block.get());
    }
    return block;
}

/// Whoever builds libgd chooses its name.
std::vector<const char*> fileNamesOf(OptionalLibrary library) {
    if (library == OptionalLibrary::FreeImage)
        return {"FreeImage.dll"};
    return {"libgd.dll", "libgd-3.dll", "bgd.dll"};
}

}  // namespace

// The runtime's <cfenv> is of no help here: its default state leaves the SSE unit as it finds it.
DefaultArithmetic::DefaultArithmetic() {
    static constexpr std::uint32_t SSE_DEFAULT = 0x1F80;
    asm volatile("fnstenv %0; fninit" : "=m"(hostState_) : : "memory");
    asm volatile("stmxcsr %0" : "=m"(hostState_.__mxcsr));
    asm volatile("ldmxcsr %0" : : "m"(SSE_DEFAULT) : "memory");
}

DefaultArithmetic::~DefaultArithmetic() {
    asm volatile("fnclex; fldenv %0; ldmxcsr %1"
                 :
                 : "m"(hostState_), "m"(hostState_.__mxcsr)
                 : "memory");
}

void showMessage(std::string_view text) {
    ::MessageBoxA(::GetActiveWindow(), std::string(text).c_str(), "Vexal",
                  MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

void compactHeaps() {
    ::_heapmin();
    ::HeapCompact(::GetProcessHeap(), 0);
}

bool setClipboardMetafile(std::vector<std::uint8_t> picture) {
    PlaceableHeader header;
    if (picture.size() <= sizeof header)
        return false;
    std::memcpy(&header, picture.data(), sizeof header);
    const auto records = std::span(picture).subspan(sizeof header);
    Owned<HMETAFILE, ::DeleteMetaFile> metafile(
        ::SetMetaFileBitsEx(static_cast<UINT>(records.size()), records.data()));
    auto block = describePicture(metafile.get(), header);
    if (!metafile || !block || !::OpenClipboard(::GetActiveWindow()))
        return false;
    const bool taken = ::EmptyClipboard() && ::SetClipboardData(CF_METAFILEPICT, block.get());
    ::CloseClipboard();
    if (taken) {
        static_cast<void>(metafile.release());
        static_cast<void>(block.release());
    }
    return taken;
}

std::optional<SharedLibrary> SharedLibrary::load(OptionalLibrary library) {
    // What a library needs in turn is not taken from the current folder either.
    constexpr DWORD SAFE_SEARCH = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
    for (const std::string& folder :
         {absoluteFolderOf(modulePath()), fetchText(::GetSystemDirectoryA) + PATH_SEPARATOR}) {
        for (const char* name : fileNamesOf(library)) {
            // Never freed: that would fall in our own unloading, when the loader forbids it.
            if (const HMODULE module =
                    ::LoadLibraryExA((folder + name).c_str(), nullptr, SAFE_SEARCH))
                return SharedLibrary(std::shared_ptr<void>(module, [](void*) {}));
        }
    }
    return std::nullopt;
}

SharedLibrary::AnyFunction SharedLibrary::find(std::string_view name,
                                               std::size_t argumentBytes) const {
    // Microsoft's linker, the GNU one, and either of them with a definition file or for 64 bits.
    const std::string plain(name), decorated = plain + '@' + std::to_string(argumentBytes);
    for (const std::string& spelling : {'_' + decorated, decorated, plain}) {
        if (const auto function =
                ::GetProcAddress(static_cast<HMODULE>(handle_.get()), spelling.c_str()))
            return reinterpret_cast<AnyFunction>(function);
    }
    return nullptr;
}

}  // namespace vexal::platform
