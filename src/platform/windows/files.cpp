// Files on Windows, whose own calls take either separator and any letter case. Paths are in the
// ANSI code page.
#include "platform/files.h"

#include "platform/windows/paths.h"

#include <algorithm>
#include <fcntl.h>
#include <io.h>

namespace vexal::platform {

const char PATH_SEPARATOR = '\\';

namespace {

using File = Owned<HANDLE, ::CloseHandle>;

/// Other programs may go on with a drawing that we read; a CAD program may well have it open.
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// How many names a draft tries. Those that are taken were left by an earlier process of the
/// same number, which ended before it could clear up.
constexpr int MOST_DRAFTS = 1000;

File openFile(const std::string& path, DWORD access, DWORD disposition,
              PSECURITY_DESCRIPTOR permissions = nullptr, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    SECURITY_ATTRIBUTES security{sizeof security, permissions, FALSE};
    const HANDLE file =
        ::CreateFileA(path.c_str(), access, access == GENERIC_WRITE ? FILE_SHARE_READ : SHARE_ALL,
                      &security, disposition, flags, nullptr);
    return File(file != INVALID_HANDLE_VALUE ? file : nullptr);
}

Stream toStream(File file, const char* mode) {
    const int descriptor =
        file ? ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file.get()), _O_BINARY) : -1;
    if (descriptor < 0)
        return nullptr;
    static_cast<void>(file.release());  // the descriptor closes it now
    Stream stream(::_fdopen(descriptor, mode));
    if (!stream)
        ::_close(descriptor);
    return stream;
}

/// Told by the name, because merely asking about a pipe or a port connects to it. Spelt out, even
/// "c:\fonts\com1.shx" becomes "\\.\com1".
bool isDevice(const std::string& path) {
    const std::string full = absolutePath(path);
    const bool isLongPath =
        full.find(":\\") == 5 || full.starts_with(R"(\\?\UNC\)");  // \\?\c:\ or \\?\UNC\server
    return full.starts_with(R"(\\.\)") || (full.starts_with(R"(\\?\)") && !isLongPath);
}

/// Null unless the path names a regular file.
File openRegularFile(std::string_view path, DWORD access) {
    const auto found = findFile(path);
    File file = found ? openFile(*found, access, OPEN_EXISTING) : nullptr;
    return file && ::GetFileType(file.get()) == FILE_TYPE_DISK ? std::move(file) : nullptr;
}

std::optional<FileIdentity> identityOf(const File& file) {
    BY_HANDLE_FILE_INFORMATION status{};
    if (!file || !::GetFileInformationByHandle(file.get(), &status))
        return std::nullopt;
    return FileIdentity{.volume = status.dwVolumeSerialNumber,
                        .index = std::uint64_t{status.nFileIndexHigh} << 32 | status.nFileIndexLow,
                        .written = static_cast<std::int64_t>(
                            std::uint64_t{status.ftLastWriteTime.dwHighDateTime} << 32 |
                            status.ftLastWriteTime.dwLowDateTime)};
}

/// Who may do what with a file; empty when there is none, or its disk does not keep such lists.
std::vector<std::byte> permissionsOf(const std::string& path) {
    DWORD size = 0;
    ::GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::vector<std::byte> descriptor(size);
    if (!::GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size,
                            &size))
        descriptor.clear();
    return descriptor;
}

/// The path that the system gives the file or folder open as `handle`, from the root and with
/// every link resolved.
std::string finalPathOf(const File& handle) {
    return fetchText([&](char* text, DWORD room) {
        return ::GetFinalPathNameByHandleA(handle.get(), text, room, FILE_NAME_NORMALIZED);
    });
}

/// The place that an output goes to, resolved once: for a file that is there, the path that the
/// system gives the file itself, so that a link stays and what it names is replaced; for one that
/// is not, the resolved path of its folder and its own name.
struct Place {
    std::string path;
    std::optional<FileIdentity> identity;  // of what stood there
    bool isDisk = true;
};

std::optional<Place> placeOf(const std::string& path) {
    if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const std::string folder = absoluteFolderOf(path), full = absolutePath(path);
        const File opened = folder.empty() ? nullptr
                                           : openFile(folder, FILE_READ_ATTRIBUTES, OPEN_EXISTING,
                                                      nullptr, FILE_FLAG_BACKUP_SEMANTICS);
        const std::string resolved = opened ? finalPathOf(opened) : std::string();
        if (resolved.empty() || !full.starts_with(folder))
            return std::nullopt;
        return Place{joinPath(resolved, std::string_view(full).substr(folder.size()))};
    }
    // Opened for writing, as the output will be: a file that may not be written is not replaced.
    const File opened = openFile(path, FILE_WRITE_DATA | FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    if (!opened)
        return std::nullopt;
    if (::GetFileType(opened.get()) != FILE_TYPE_DISK)
        return Place{path, std::nullopt, false};
    std::string resolved = finalPathOf(opened);
    if (resolved.empty())
        return std::nullopt;
    return Place{std::move(resolved), identityOf(opened)};
}

/// What stands at the path now, a link taken as itself.
std::optional<FileIdentity> identityStandingAt(const std::string& path) {
    return identityOf(openFile(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, nullptr,
                               FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS));
}

}  // namespace

std::optional<std::string> findFile(std::string_view path) {
    std::string name(path);
    if (name.find('\0') != std::string::npos || isDevice(name) ||
        ::GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return name;
}

bool isRegularFile(std::string_view path) {
    return openRegularFile(path, GENERIC_READ) != nullptr;
}

std::optional<FileIdentity> identityOf(std::string_view path) {
    return identityOf(openRegularFile(path, FILE_READ_ATTRIBUTES));
}

// The system's own lookup takes any letter case, so an output reaches what a reader finds.
std::optional<FileIdentity> identityAt(std::string_view path) {
    return identityOf(path);
}

std::optional<InputFile> InputFile::open(std::string_view path) {
    File file = openRegularFile(path, GENERIC_READ);
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size))
        return std::nullopt;
    if (const auto identity = identityOf(file))
        noteFileRead(path, *identity);
    Stream stream = toStream(std::move(file), "rb");
    if (!stream)
        return std::nullopt;
    return InputFile(std::move(stream), static_cast<std::uint64_t>(size.QuadPart));
}

std::optional<std::size_t> InputFile::read(std::uint64_t offset, std::span<std::byte> page) {
    if (offset >= size_)
        return 0;
    const auto position = static_cast<std::fpos_t>(offset);
    if (std::fsetpos(stream_.get(), &position) != 0)
        return std::nullopt;
    const std::size_t count = std::fread(page.data(), 1, page.size(), stream_.get());
    return std::ferror(stream_.get()) ? std::nullopt : std::optional(count);
}

std::optional<OutputFile> OutputFile::create(std::string_view path) {
    Stream stream = toStream(openFile(std::string(path), GENERIC_WRITE, CREATE_ALWAYS), "wb");
    return stream ? std::optional(OutputFile(std::move(stream))) : std::nullopt;
}

bool OutputFile::send(std::string_view bytes) {
    constexpr std::size_t MOST_BYTES_A_WRITE = 1 << 30;  // the system counts them in 32 bits
    const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream_.get())));
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(),
                         static_cast<DWORD>(std::min(bytes.size(), MOST_BYTES_A_WRITE)), &written,
                         nullptr) ||
            written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool OutputFile::reserve(std::uint64_t /*size*/) {
    return !failed_;  // the file grows as it is written, which costs nothing worth saving here
}

struct OutputFile::Draft {
    std::string path, target;
};

void OutputFile::DraftDeleter::operator()(Draft* draft) const {
    delete draft;
}

std::optional<OutputFile> OutputFile::replace(std::string_view path) {
    if (path.empty())
        return std::nullopt;
    const std::string named(path);
    if (isDevice(named))
        return create(named);
    auto place = placeOf(named);
    if (!place)
        return std::nullopt;
    if (!place->isDisk)
        return create(place->path);
    if (place->identity && isKeptFile(*place->identity))
        return std::nullopt;

    std::vector<std::byte> permissions = permissionsOf(place->path);
    const std::string stem =
        absoluteFolderOf(place->path) + ".vexal-" + std::to_string(::GetCurrentProcessId()) + '-';
    for (int attempt = 0; attempt < MOST_DRAFTS; ++attempt) {
        std::string draft = stem + std::to_string(attempt);
        File file = openFile(draft, GENERIC_WRITE, CREATE_NEW,
                             permissions.empty() ? nullptr : permissions.data());
        if (!file && ::GetLastError() == ERROR_FILE_EXISTS)
            continue;
        Stream stream = toStream(std::move(file), "wb");
        if (!stream)
            return std::nullopt;
        return OutputFile(std::move(stream),
                          OwnedDraft(new Draft{std::move(draft), std::move(place->path)}));
    }
    return std::nullopt;
}

bool OutputFile::place(Draft& draft, Placing placing) {
    // The last look, at the path that the move names: what stands there may have changed since
    // the output began.
    if (const auto now = identityStandingAt(draft.target); now && isKeptFile(*now))
        return false;
    return ::MoveFileExA(draft.path.c_str(), draft.target.c_str(),
                         placing == Placing::OverAnyFile ? MOVEFILE_REPLACE_EXISTING : 0);
}

void OutputFile::discard(Draft& draft) {
    ::DeleteFileA(draft.path.c_str());
}

bool removeFile(std::string_view path) {
    return isRegularFile(path) && ::DeleteFileA(std::string(path).c_str());
}

// Not through the C runtime, which keeps a copy that misses what the host has set since.
std::optional<std::string> environmentVariable(std::string_view name) {
    const std::string key(name);
    if (::GetEnvironmentVariableA(key.c_str(), nullptr, 0) == 0)
        return std::nullopt;
    return fetchText(
        [&](char* text, DWORD room) { return ::GetEnvironmentVariableA(key.c_str(), text, room); });
}

std::string modulePath() {
    HMODULE module = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         &PATH_SEPARATOR, &module);
    return fetchText(
        [&](char* text, DWORD room) { return ::GetModuleFileNameA(module, text, room); });
}

std::string absolutePath(std::string_view path) {
    const std::string name(path.empty() ? "." : path);
    const std::string full = fetchText([&](char* text, DWORD room) {
        return ::GetFullPathNameA(name.c_str(), room, text, nullptr);
    });
    return full.empty() ? name : full;
}

std::string absoluteFolderOf(const std::string& path) {
    return fetchText([&](char* text, DWORD room) {
        char* name = nullptr;
        const DWORD length = ::GetFullPathNameA(path.c_str(), room, text, &name);
        return length < room && name ? static_cast<DWORD>(name - text) : length;
    });
}

}  // namespace vexal::platform
