// The process on a POSIX system, where there may be no desktop at all.
#include "platform/process.h"

#include "platform/portable/clipboard.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vexal::platform {

namespace {

std::vector<std::uint8_t>& clipboard() {
    static std::vector<std::uint8_t> content;
    return content;
}

}  // namespace

DefaultArithmetic::DefaultArithmetic() {
    std::fegetenv(&hostState_);
    std::fesetenv(FE_DFL_ENV);
}

DefaultArithmetic::~DefaultArithmetic() {
    std::fesetenv(&hostState_);
}

void showMessage(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

void compactHeaps() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

bool setClipboardMetafile(std::vector<std::uint8_t> picture) {
    clipboard() = std::move(picture);
    return true;
}

std::vector<std::uint8_t> getClipboardMetafile() {
    return clipboard();
}

std::optional<SharedLibrary> SharedLibrary::load(OptionalLibrary library) {
    const char* name = library == OptionalLibrary::FreeImage ? "libfreeimage.so.3" : "libgd.so.3";
    // Never unmapped: the codecs that these libraries bring along do not all clean up after them.
    void* handle = ::dlopen(name, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle)
        return std::nullopt;
    return SharedLibrary(std::shared_ptr<void>(handle, ::dlclose));
}

SharedLibrary::AnyFunction SharedLibrary::find(std::string_view name, std::size_t) const {
    return reinterpret_cast<AnyFunction>(::dlsym(handle_.get(), std::string(name).c_str()));
}

}  // namespace vexal::platform
