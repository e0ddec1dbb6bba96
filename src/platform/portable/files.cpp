// Files on a POSIX system, and the search that makes Windows names work there.
#include "platform/files.h"

#include "platform/ascii.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

FileIdentity identityOf(const struct stat& status) {
    return {.volume = status.st_dev, .index = status.st_ino};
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

/// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Descriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }

    int get() const { return descriptor_; }
    int release() { return std::exchange(descriptor_, -1); }
    explicit operator bool() const { return descriptor_ >= 0; }

private:
    int descriptor_;
};

/// Blocking again, for a descriptor that was opened without waiting.
Stream toStream(Descriptor descriptor, const char* mode) {
    if (!descriptor)
        return nullptr;
    ::fcntl(descriptor.get(), F_SETFL, 0);
    Stream stream(::fdopen(descriptor.get(), mode));
    if (stream)
        static_cast<void>(descriptor.release());  // the stream closes it now
    return stream;
}

/// Does not wait for the other end of a pipe, as a plain `open` would.
Stream openStream(const std::string& path, int flags, const char* mode) {
    return toStream(
        Descriptor(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, NEW_FILE_MODE)),
        mode);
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

#ifdef O_PATH
constexpr int FOLDER_FLAGS = O_PATH | O_DIRECTORY | O_CLOEXEC;  // needs no right to list it
#else
constexpr int FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

/// The place that an output goes to, with every link resolved: an open folder, which no later
/// change of names can move, and a name in it that was no link when it was resolved.
struct Place {
    Descriptor folder;
    std::string name;
};

std::optional<Place> placeOf(const std::string& path) {
    const auto linked = linkedFile(path);
    if (!linked || linked->empty())
        return std::nullopt;
    const std::size_t separator = linked->rfind('/');
    const bool hasFolder = separator != std::string::npos;
    const std::string folder = hasFolder ? linked->substr(0, separator + 1) : ".";
    std::string name = linked->substr(hasFolder ? separator + 1 : 0);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    Descriptor handle(::open(folder.c_str(), FOLDER_FLAGS));
    if (!handle)
        return std::nullopt;
    return Place{std::move(handle), std::move(name)};
}

/// What stands at the name now, a link taken as itself.
std::optional<struct stat> statusAt(int folder, const std::string& name) {
    struct stat status {};
    return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
               ? std::optional(status)
               : std::nullopt;
}

bool isKept(const std::optional<struct stat>& status) {
    return status && isKeptFile(identityOf(*status));
}

/// A device or a pipe, written as it is. Opened without following a link, so that whatever has
/// taken its name since cannot lead elsewhere, and refused if it has become a regular file.
Stream openDevice(const Place& place) {
    Descriptor device(::openat(place.folder.get(), place.name.c_str(),
                               O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (!device || ::fstat(device.get(), &status) != 0 || S_ISREG(status.st_mode) ||
        S_ISDIR(status.st_mode))
        return nullptr;
    return toStream(std::move(device), "wb");
}

}  // namespace

struct OutputFile::Draft {
    Descriptor folder;
    std::string target, name;
};

namespace {

/// A new file in the folder of `place`, so that moving it there stays within one file system. It
/// takes the owner and the permissions of the file that it replaces, or those of any new file.
std::optional<std::pair<std::string, Stream>> createDraft(const Place& place,
                                                          const std::optional<struct stat>& old) {
    const std::string stem = ".vexal-" + std::to_string(::getpid()) + '-';
    for (int attempt = 0; attempt < MOST_DRAFTS; ++attempt) {
        std::string name = stem + std::to_string(attempt);
        Descriptor created(::openat(place.folder.get(), name.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                                    NEW_FILE_MODE));
        if (!created && errno == EEXIST)
            continue;
        if (!created)
            return std::nullopt;
        if (old) {
            // Only some processes may give a file away; for the others it stays theirs.
            static_cast<void>(::fchown(created.get(), old->st_uid, old->st_gid));
            ::fchmod(created.get(), old->st_mode & PERMISSION_BITS);
        }
        Stream stream = toStream(std::move(created), "wb");
        if (!stream) {
            ::unlinkat(place.folder.get(), name.c_str(), 0);
            return std::nullopt;
        }
        return std::pair(std::move(name), std::move(stream));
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

std::optional<FileIdentity> identityOf(std::string_view path) {
    const auto status = statusOf(findFile(path).value_or(""));
    return status ? std::optional(identityOf(*status)) : std::nullopt;
}

std::optional<FileIdentity> identityAt(std::string_view path) {
    const auto status = statusOf(std::string(path));
    return status ? std::optional(identityOf(*status)) : std::nullopt;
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
    noteFileRead(path, identityOf(status));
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
    if (failed_ || !draft_ || size == 0 || size > std::numeric_limits<off_t>::max())
        return !failed_;
    const int descriptor = ::fileno(stream_.get());
    if (::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0)
        failed_ =
            errno == ENOSPC || errno == EDQUOT || errno == EFBIG;  // else it cannot, and need not
    return !failed_;
}

std::optional<OutputFile> OutputFile::replace(std::string_view path) {
    auto place = placeOf(std::string(path));
    if (!place)
        return std::nullopt;
    const auto old = statusAt(place->folder.get(), place->name);
    if (isKept(old))
        return std::nullopt;
    if (old && !S_ISREG(old->st_mode)) {
        Stream device = openDevice(*place);
        return device ? std::optional(OutputFile(std::move(device))) : std::nullopt;
    }
    if (old && ::faccessat(place->folder.get(), place->name.c_str(), W_OK, 0) != 0)
        return std::nullopt;
    auto draft = createDraft(*place, old);
    if (!draft)
        return std::nullopt;
    OwnedDraft replacing(
        new Draft{std::move(place->folder), std::move(place->name), std::move(draft->first)});
    return OutputFile(std::move(draft->second), std::move(replacing));
}

void OutputFile::DraftDeleter::operator()(Draft* draft) const {
    delete draft;
}

namespace {

/// How often a draft goes for a name that is taken or freed again while it moves.
constexpr int MOST_MOVES = 3;

enum class Move { Done, Refused, Again, Unsupported };

Move failedMove(int error) {
    return error == EINVAL || error == ENOSYS ? Move::Unsupported : Move::Refused;
}

Move moveWhereNothingIs(const OutputFile::Draft& draft) {
    const int folder = draft.folder.get();
    if (::renameat2(folder, draft.name.c_str(), folder, draft.target.c_str(), RENAME_NOREPLACE) ==
        0)
        return Move::Done;
    return errno == EEXIST ? Move::Again : failedMove(errno);
}

/// Swaps the draft with what stands at the target, so that what stood there is still at hand: it
/// goes, unless it is the kept file, which somebody may have moved there after the last look, or
/// a folder, which a file never replaces. Either is swapped back, and keeps its name.
Move swapOver(OutputFile::Draft& draft) {
    const int folder = draft.folder.get();
    const char *from = draft.name.c_str(), *to = draft.target.c_str();
    if (::renameat2(folder, from, folder, to, RENAME_EXCHANGE) != 0)
        return errno == ENOENT ? Move::Again : failedMove(errno);
    const auto replaced = statusAt(folder, draft.name);
    if (!isKept(replaced) && !(replaced && S_ISDIR(replaced->st_mode))) {
        ::unlinkat(folder, from, 0);
        return Move::Done;
    }
    // Back where it was found; where that name has gone meanwhile, it takes the name again.
    if (::renameat2(folder, from, folder, to, RENAME_EXCHANGE) != 0 &&
        ::renameat2(folder, from, folder, to, RENAME_NOREPLACE) != 0)
        draft.name.clear();  // what has the draft's name now is no draft, and is not removed
    return Move::Refused;
}

}  // namespace

bool OutputFile::place(Draft& draft, Placing placing) {
    const int folder = draft.folder.get();
    for (int attempt = 0; attempt < MOST_MOVES; ++attempt) {
        // The last look. What stands there may have changed since the output began, so the kept
        // file is looked for once more, in the same folder and by the same name that the move
        // uses.
        const auto now = statusAt(folder, draft.target);
        if (isKept(now))
            return false;
        const char *from = draft.name.c_str(), *to = draft.target.c_str();
        if (placing == Placing::WhereNoFileIs) {
            // A second link fails wherever anything has the name, however late it came.
            if (now || ::linkat(folder, from, folder, to, 0) != 0)
                return false;
            ::unlinkat(folder, from, 0);
            return true;
        }
        const Move move = now ? swapOver(draft) : moveWhereNothingIs(draft);
        if (move == Move::Unsupported)
            return ::renameat(folder, from, folder, to) == 0;  // with only the last look as guard
        if (move != Move::Again)
            return move == Move::Done;
    }
    return false;
}

void OutputFile::discard(Draft& draft) {
    ::unlinkat(draft.folder.get(), draft.name.c_str(), 0);
}

bool removeFile(std::string_view path) {
    const std::string name(path);
    const auto status = statusOf(name);
    return status && S_ISREG(status->st_mode) && ::unlink(name.c_str()) == 0;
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
