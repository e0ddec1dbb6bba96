// What the checks of the Windows build are written with. They run in a folder that holds the
// drawings and, named "portable.*", what the portable build made of them.
#pragma once

#include "platform/windows/system.h"

#include <source_location>
#include <span>
#include <string>
#include <vexal/vexal.h>

namespace vexal::test {

/// Vexal.dll, loaded for as long as this lives and bound by name, as hosts do.
class Dll {
public:
    template <typename Function>
    Function* find(const char* name) const {
        const auto address = reinterpret_cast<void (*)()>(::GetProcAddress(module_.get(), name));
        return reinterpret_cast<Function*>(address);
    }

private:
    platform::Owned<HMODULE, ::FreeLibrary> module_{::LoadLibraryA("Vexal.dll")};
};

/// The export of that name, with the type that the public header gives it.
#define EXPORTED(dll, name) (dll).find<decltype(::name)>(#name)

/// Reports a failure and goes on.
void expect(bool holds, std::source_location place = std::source_location::current());

struct Check {
    const char* name;
    void (*run)();
};

std::span<const Check> allChecks();

}  // namespace vexal::test
