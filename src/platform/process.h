// What the library asks of the process that it lives in.
#pragma once

#include <cfenv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vexal::platform {

/// Supplied by the library, and called by the platform when the shared library has been loaded
/// (after its static objects are built) and when it is about to go (before they are destroyed).
void onLibraryLoad();
void onLibraryUnload();

/// While it lives, the processor rounds to nearest at full precision and traps nothing. Hosts leave
/// it in all kinds of state, and expect to find it so again.
class DefaultArithmetic {
public:
    DefaultArithmetic();
    DefaultArithmetic(const DefaultArithmetic&) = delete;
    DefaultArithmetic& operator=(const DefaultArithmetic&) = delete;
    ~DefaultArithmetic();

private:
    std::fenv_t hostState_;
};

/// A box with an OK button, or a line on standard error where there are no windows.
void showMessage(std::string_view text);

/// Hands the memory that is no longer used back to the system.
void compactHeaps();

/// Replaces what is on the clipboard by the picture in a placeable metafile.
bool setClipboardMetafile(std::vector<std::uint8_t> picture);

/// The libraries that only some outputs need. Loading one takes longer than most drawings do, so
/// they are not linked but loaded on first use.
enum class OptionalLibrary { FreeImage, Gd };

// Both declare their functions with the standard calling convention on 32-bit Windows.
#if defined(_WIN32) && !defined(_WIN64)
#define VEXAL_LIBRARY_CALL __stdcall
#else
#define VEXAL_LIBRARY_CALL
#endif

class SharedLibrary {
public:
    /// Nothing when the library is not installed. It is never taken from the current folder.
    static std::optional<SharedLibrary> load(OptionalLibrary library);

    /// Points `function` at the library's function of that name; false when there is none.
    template <typename Result, typename... Arguments>
    bool bind(Result(VEXAL_LIBRARY_CALL*& function)(Arguments...), std::string_view name) const {
        constexpr std::size_t argumentBytes = (0 + ... + ((sizeof(Arguments) + 3) / 4 * 4));
        function =
            reinterpret_cast<Result(VEXAL_LIBRARY_CALL*)(Arguments...)>(find(name, argumentBytes));
        return function != nullptr;
    }

private:
    using AnyFunction = void (*)();

    explicit SharedLibrary(std::shared_ptr<void> handle) : handle_(std::move(handle)) {}

    /// The size of the arguments is part of the name under the standard calling convention.
    AnyFunction find(std::string_view name, std::size_t argumentBytes) const;

    std::shared_ptr<void> handle_;
};

}  // namespace vexal::platform
