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
              PSECURITY_DESCRIPTOR permissions = nullptr) {
    SECURITY_ATTRIBUTES security{sizeof security, permissions, FALSE};
    const HANDLE file =
        ::CreateFileA(path.c_str(), access, access == GENERIC_WRITE ? FILE_SHARE_READ : SHARE_ALL,
                      &security, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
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

std::optional<BY_HANDLE_FILE_INFORMATION> statusOf(const File& file) {
    BY_HANDLE_FILE_INFORMATION status{};
    return file && ::GetFileInformationByHandle(file.get(), &status) ? std::optional(status)
                                                                     : std::nullopt;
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

/// What a symbolic link names, from the root; any other path as it is. The system follows the
/// link on opening, but moving a file onto it would replace the link itself.
std::string linkedFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return path;
    const File file = openFile(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    if (!file)
        return path;  // a link to nothing, which becomes a file of its own
    const std::string linked = fetchText([&](char* text, DWORD room) {
        return ::GetFinalPathNameByHandleA(file.get(), text, room, FILE_NAME_NORMALIZED);
    });
    return linked.empty() ? path : linked;
}

/// The kind of file that stands at a path, when it may be written.
std::optional<DWORD> writableTypeOf(const std::string& path) {
    const File file = openFile(path, FILE_WRITE_DATA, OPEN_EXISTING);
    return file ? std::optional(::GetFileType(file.get())) : std::nullopt;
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

bool isSameFile(std::string_view input, std::string_view output) {
    const auto source = statusOf(openRegularFile(input, FILE_READ_ATTRIBUTES));
    const auto target = statusOf(openRegularFile(output, FILE_READ_ATTRIBUTES));
    // Some network disks give all their files the same index, so the time has to agree as well.
    return source && target && source->dwVolumeSerialNumber == target->dwVolumeSerialNumber &&
           source->nFileIndexHigh == target->nFileIndexHigh &&
           source->nFileIndexLow == target->nFileIndexLow &&
           ::CompareFileTime(&source->ftLastWriteTime, &target->ftLastWriteTime) == 0;
}

std::optional<InputFile> InputFile::open(std::string_view path) {
    File file = openRegularFile(path, GENERIC_READ);
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size))
        return std::nullopt;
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

std::optional<OutputFile> OutputFile::replace(std::string_view path) {
    if (path.empty())
        return std::nullopt;
    const std::string target = linkedFile(std::string(path));
    if (isDevice(target))
        return create(target);
    if (fileExists(target)) {
        const auto type = writableTypeOf(target);
        if (!type)
            return std::nullopt;
        if (*type != FILE_TYPE_DISK)
            return create(target);
    }

    std::vector<std::byte> permissions = permissionsOf(target);
    const std::string stem =
        absoluteFolderOf(target) + ".vexal-" + std::to_string(::GetCurrentProcessId()) + '-';
    for (int attempt = 0; attempt < MOST_DRAFTS; ++attempt) {
        std::string draft = stem + std::to_string(attempt);
        File file = openFile(draft, GENERIC_WRITE, CREATE_NEW,
                             permissions.empty() ? nullptr : permissions.data());
        if (!file && ::GetLastError() == ERROR_FILE_EXISTS)
            continue;
        Stream stream = toStream(std::move(file), "wb");
        if (!stream)
            return std::nullopt;
        return OutputFile(std::move(stream), std::move(draft), target);
    }
    return std::nullopt;
}

bool removeFile(std::string_view path) {
    return isRegularFile(path) && ::DeleteFileA(std::string(path).c_str());
}

bool renameFile(std::string_view from, std::string_view to) {
    return ::MoveFileExA(std::string(from).c_str(), std::string(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING);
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
