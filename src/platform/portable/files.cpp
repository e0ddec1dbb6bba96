// Files on a POSIX system, and the search that makes Windows names work there.
#include "platform/files.h"

#include "platform/ascii.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace vexal::platform {

const char PATH_SEPARATOR = '/';

namespace {

constexpr mode_t NEW_FILE_MODE = 0666;
constexpr mode_t PERMISSION_BITS = 0777;

/// As many links as the system follows in one path before it calls them a loop.
constexpr int MOST_LINKS = 40;

/// How many names a draft tries. Those that are taken were left by an earlier process of the
/// same number, which ended before it could clear up.
constexpr int MOST_DRAFTS = 1000;

std::optional<struct stat> statusOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? std::optional(status) : std::nullopt;
}

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

/// Of several spellings the first in byte order, so that the answer does not depend on the disk.
std::optional<std::string> findInAnyCase(const std::string& folder, std::string_view name) {
    const std::unique_ptr<DIR, FolderCloser> entries(
        ::opendir(folder.empty() ? "." : folder.c_str()));
    if (!entries)
        return std::nullopt;
    std::optional<std::string> match;
    while (const dirent* entry = ::readdir(entries.get())) {
        if (equalsNoCase(entry->d_name, name) && (!match || entry->d_name < *match))
            match = entry->d_name;
    }
    return match;
}

std::optional<std::string> findNameByName(std::string_view path) {
    std::string found;
    while (!path.empty()) {
        if (isPathSeparator(path.front())) {
            found += PATH_SEPARATOR;
            path.remove_prefix(1);
            continue;
        }
        std::optional<std::string> name(path.substr(0, path.find_first_of("/\\")));
        if (!statusOf(found + *name))
            name = findInAnyCase(found, *name);
        if (!name)
            return std::nullopt;
        found += *name;
        path.remove_prefix(name->size());
    }
    return statusOf(found) ? std::optional(found) : std::nullopt;
}

/// Does not wait for the other end of a pipe, as a plain `open` would.
Stream openStream(const std::string& path, int flags, const char* mode) {
    const int descriptor =
        ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, NEW_FILE_MODE);
    if (descriptor < 0)
        return nullptr;
    ::fcntl(descriptor, F_SETFL, 0);
    Stream stream(::fdopen(descriptor, mode));
    if (!stream)
        ::close(descriptor);
    return stream;
}

std::string withoutLinks(const std::string& path) {
    std::error_code error;
    const auto resolved = std::filesystem::canonical(path, error);
    return error ? path : resolved.string();
}

/// The file that a chain of symbolic links ends at, also where that file does not exist yet;
/// nothing for a loop.
std::optional<std::string> linkedFile(std::string path) {
    namespace fs = std::filesystem;
    for (int link = 0; link < MOST_LINKS; ++link) {
        std::error_code error;
        if (!fs::is_symlink(path, error))
            return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = (fs::path(path).parent_path() / next).string();  // `/` keeps an absolute `next`
    }
    return std::nullopt;
}

struct Draft {
    std::string path;
    Stream stream;
};

/// A new file beside `target`, so that moving it there stays within one file system. It takes
/// the owner and the permissions of the file that it replaces, or those of any new file.
std::optional<Draft> createDraft(const std::string& target, const std::optional<struct stat>& old) {
    const std::string stem =
        target.substr(0, target.rfind('/') + 1) + ".vexal-" + std::to_string(::getpid()) + '-';
    for (int attempt = 0; attempt < MOST_DRAFTS; ++attempt) {
        std::string path = stem + std::to_string(attempt);
        if (Stream stream = openStream(path, O_WRONLY | O_CREAT | O_EXCL, "wb")) {
            if (old) {
                // Only some processes may give a file away; for the others it stays theirs.
                static_cast<void>(::fchown(::fileno(stream.get()), old->st_uid, old->st_gid));
                ::fchmod(::fileno(stream.get()), old->st_mode & PERMISSION_BITS);
            }
            return Draft{std::move(path), std::move(stream)};
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> findFile(std::string_view path) {
    if (path.size() >= PATH_MAX || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string exact(path);
    return statusOf(exact) ? std::optional(std::move(exact)) : findNameByName(path);
}

bool isRegularFile(std::string_view path) {
    const auto found = findFile(path);
    const auto status = found ? statusOf(*found) : std::nullopt;
    return status && S_ISREG(status->st_mode) && ::access(found->c_str(), R_OK) == 0;
}

bool isSameFile(std::string_view input, std::string_view output) {
    const auto source = statusOf(findFile(input).value_or(""));
    const auto target = statusOf(std::string(output));
    return source && target && source->st_dev == target->st_dev && source->st_ino == target->st_ino;
}

std::optional<InputFile> InputFile::open(std::string_view path) {
    // Asked before opening too, because merely opening some devices sets them going.
    const auto found = findFile(path);
    if (!found || !isRegularFile(*found))
        return std::nullopt;
    Stream stream = openStream(*found, O_RDONLY, "rb");
    struct stat status {};
    if (!stream || ::fstat(::fileno(stream.get()), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return InputFile(std::move(stream), static_cast<std::uint64_t>(status.st_size));
}

std::optional<std::size_t> InputFile::read(std::uint64_t offset, std::span<std::byte> page) {
    std::size_t filled = 0;
    while (filled < page.size() && offset + filled < size_) {
        const ssize_t count = ::pread(::fileno(stream_.get()), &page[filled], page.size() - filled,
                                      static_cast<off_t>(offset + filled));
        if (count == 0)
            break;
        if (count > 0)
            filled += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            return std::nullopt;
    }
    return filled;
}

std::optional<OutputFile> OutputFile::create(std::string_view path) {
    Stream stream = openStream(std::string(path), O_WRONLY | O_CREAT | O_TRUNC, "wb");
    return stream ? std::optional(OutputFile(std::move(stream))) : std::nullopt;
}

bool OutputFile::send(std::string_view bytes) {
    const int descriptor = ::fileno(stream_.get());
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;  // nothing was written before the signal came
        if (count <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));  // a signal may end a write early
    }
    return true;
}

bool OutputFile::reserve(std::uint64_t size) {
    // Only a draft is known to be a new, regular file. The room is taken beyond its end, so that
    // fewer bytes than announced leave no zeros behind.
    if (failed_ || draft_.empty() || size == 0 || size > std::numeric_limits<off_t>::max())
        return !failed_;
    const int descriptor = ::fileno(stream_.get());
    if (::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0)
        failed_ =
            errno == ENOSPC || errno == EDQUOT || errno == EFBIG;  // else it cannot, and need not
    return !failed_;
}

std::optional<OutputFile> OutputFile::replace(std::string_view path) {
    const auto target = linkedFile(std::string(path));
    if (!target || target->empty())
        return std::nullopt;
    const auto old = statusOf(*target);
    if (old && !S_ISREG(old->st_mode))
        return create(*target);
    if (old && ::access(target->c_str(), W_OK) != 0)
        return std::nullopt;
    auto draft = createDraft(*target, old);
    if (!draft)
        return std::nullopt;
    return OutputFile(std::move(draft->stream), std::move(draft->path), *target);
}

bool removeFile(std::string_view path) {
    const std::string name(path);
    const auto status = statusOf(name);
    return status && S_ISREG(status->st_mode) && ::unlink(name.c_str()) == 0;
}

bool renameFile(std::string_view from, std::string_view to) {
    return ::rename(std::string(from).c_str(), std::string(to).c_str()) == 0;
}

std::optional<std::string> environmentVariable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string modulePath() {
    Dl_info module{};
    // A program is known to the loader only by the name that it was started with.
    const bool hasFolder = ::dladdr(&PATH_SEPARATOR, &module) != 0 && module.dli_fname &&
                           !folderOf(module.dli_fname).empty();
    return hasFolder ? module.dli_fname : withoutLinks("/proc/self/exe");
}

std::string absolutePath(std::string_view path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path.empty() ? "." : path, error);
    return error ? std::string(path) : absolute.lexically_normal().string();
}

}  // namespace vexal::platform
