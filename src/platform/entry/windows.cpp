// Tells the DLL that it has been loaded, and that it is about to be unloaded.
//
// The runtime builds the static objects before it calls here, and destroys them afterwards.
#include "platform/process.h"
#include "platform/windows/system.h"

#ifndef _WIN64
#include <string_view>

extern "C" IMAGE_DOS_HEADER __ImageBase;
extern "C" void __register_frame(void* tables);
extern "C" void __deregister_frame(void* tables);

namespace {

/// When the host has loaded GCC's runtime as a DLL, the start-up code hands our unwind tables to
/// that one. The copy that is linked in here would know none, and abort at the first exception.
void* reclaimUnwindTables() {
    if (!::GetModuleHandleA("libgcc_s_dw2-1.dll"))
        return nullptr;
    auto* const image = reinterpret_cast<char*>(&__ImageBase);
    auto* const headers = reinterpret_cast<IMAGE_NT_HEADERS*>(image + __ImageBase.e_lfanew);
    for (int i = 0; i < headers->FileHeader.NumberOfSections; ++i) {
        const IMAGE_SECTION_HEADER& section = IMAGE_FIRST_SECTION(headers)[i];
        const std::string_view name(reinterpret_cast<const char*>(section.Name),
                                    sizeof section.Name);
        if (name == ".eh_fram") {
            __register_frame(image + section.VirtualAddress);
            return image + section.VirtualAddress;
        }
    }
    return nullptr;
}

const vexal::platform::Owned<void*, __deregister_frame> unwindTables(reclaimUnwindTables());

}  // namespace
#endif

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    using namespace vexal::platform;
    if (reason == DLL_PROCESS_ATTACH) {
        const DefaultArithmetic arithmetic;
        onLibraryLoad();
    } else if (reason == DLL_PROCESS_DETACH) {
        onLibraryUnload();
    }
    return TRUE;
}
