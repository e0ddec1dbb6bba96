// Tells the DLL that it has been loaded, and that it is about to be unloaded.
//
// The runtime builds the static objects before it calls here, and destroys them afterwards.
#include "platform/process.h"
#include "platform/windows/system.h"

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
