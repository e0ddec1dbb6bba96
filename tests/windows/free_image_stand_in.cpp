// Debian has no FreeImage for Windows. This takes its place, so that finding and calling it can be
// tested: whatever the format, it saves the bare pixels.
#include <vector>

namespace {

using Pixels = std::vector<unsigned char>;
using Transfer = unsigned(__stdcall*)(void* data, unsigned size, unsigned count, void* file);

struct FileRoutines {
    Transfer read, write;
};

Pixels pixels;

}  // namespace

#define EXPORT extern "C" __declspec(dllexport) __stdcall

EXPORT Pixels* FreeImage_Allocate(int width, int height, int depth, unsigned, unsigned, unsigned) {
    pixels.resize((width * depth + 31) / 32 * 4 * height);
    return &pixels;
}

EXPORT unsigned char* FreeImage_GetBits(Pixels* bitmap) {
    return bitmap->data();
}

EXPORT int FreeImage_SaveToHandle(int, Pixels* bitmap, FileRoutines* routines, void* file, int) {
    return routines->write(bitmap->data(), static_cast<unsigned>(bitmap->size()), 1, file) == 1;
}

EXPORT void FreeImage_Unload(Pixels* bitmap) {
    bitmap->clear();
}
