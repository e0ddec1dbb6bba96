// Files, paths and the environment.
//
// Drawings come from Windows, so the names in them use `\` and any letter case. Whatever looks for
// an existing file here accepts either separator and, when no exact match exists, any letter case.
// Whatever creates or removes a file takes its path literally.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexal::platform {

struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

/// A regular file, open for reading.
class InputFile {
public:
    /// Nothing for a folder, a pipe or a device, and never waits for one.
    static std::optional<InputFile> open(std::string_view path);

    /// The length in bytes when the file was opened.
    std::uint64_t size() const { return size_; }

    /// Fills `page` from `offset` on and answers how many bytes that took: fewer than asked only at
    /// the end of the file. Nothing after a read error.
    std::optional<std::size_t> read(std::uint64_t offset, std::span<std::byte> page);

private:
    InputFile(Stream stream, std::uint64_t size) : stream_(std::move(stream)), size_(size) {}

    Stream stream_;
    std::uint64_t size_;
};

/// All of a regular file; nothing when it cannot be read or is longer than `maxSize`.
std::optional<std::vector<std::uint8_t>> readFile(std::string_view path,
                                                  std::size_t maxSize = 1U << 30);

/// What a file is, whatever its names: every link to it and every spelling of its name has the
/// same identity, and a copy has another.
struct FileIdentity {
    std::uint64_t volume = 0, index = 0;
    /// Some network disks give all their files one index, so on Windows the time must agree too.
    std::int64_t written = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

/// Of the file that a reader finds under `path`.
std::optional<FileIdentity> identityOf(std::string_view path);

/// Of the file that writing to `path`, spelt as it is, would reach.
std::optional<FileIdentity> identityAt(std::string_view path);

/// While it lives, no `OutputFile::replace` goes over the file that its path names, under
/// whatever name the output reaches it: the name is resolved once, what it names is checked, and
/// that same place is looked at again just before the new file is moved there, so that a link
/// that somebody points at the kept file in between replaces nothing. Every file that is opened
/// for reading by that path while it lives is kept as well, since a file that is moved away and
/// back, or replaced, is read as it is then. One at a time, as the library's calls take turns.
class KeptFile {
public:
    explicit KeptFile(std::string_view path);
    ~KeptFile();
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    /// Whether writing to `output` now would reach a kept file.
    bool isAt(std::string_view output) const;

private:
    friend bool isKeptFile(const FileIdentity& identity);
    friend void noteFileRead(std::string_view path, const FileIdentity& identity);

    KeptFile* outer_;
    std::string path_;
    std::vector<FileIdentity> identities_;
};

/// Whether the living `KeptFile` keeps that file.
bool isKeptFile(const FileIdentity& identity);

/// Tells the living `KeptFile` of a file that has been opened for reading by `path`.
void noteFileRead(std::string_view path, const FileIdentity& identity);

/// A file being written, through a buffer of its own. A failure is remembered, so it is enough to
/// ask `close`. A write that a signal of the host's interrupts goes on where it stopped, whether
/// the host's handler asked for that or not.
class OutputFile {
public:
    /// Creates the file, or empties the one that is there.
    static std::optional<OutputFile> create(std::string_view path);

    /// Writes beside `path` and moves the result there when `close` succeeds. Until then, and for
    /// good if it fails or is never called, a file at `path` stays as it was. A symbolic link
    /// stays, and what it names is replaced. A device or a pipe cannot be replaced, so it is
    /// written directly. Nothing when `path` reaches the file that a `KeptFile` keeps.
    static std::optional<OutputFile> replace(std::string_view path);

    OutputFile(OutputFile&&) = default;
    ~OutputFile();

    /// Sets room aside for the `size` bytes that are to follow, where the file system can, so that
    /// a replacing file is laid out once and a full disk shows before anything is written. False
    /// when there is no room, or once any write has failed.
    bool reserve(std::uint64_t size);

    /// False once any write has failed.
    bool write(std::string_view text);
    bool write(std::span<const std::uint8_t> bytes);

    /// Whether every byte has reached the file.
    [[nodiscard]] bool close();

    /// As `close`, but a replacing file is moved to its path only where nothing stands there by
    /// then: what a failed call leaves where there was no file, and never over one.
    bool closeWhereNoFileIs();

    /// Where a replacing file is written, and where it is to go; each platform has its own.
    struct Draft;
    struct DraftDeleter {
        void operator()(Draft* draft) const;
    };
    using OwnedDraft = std::unique_ptr<Draft, DraftDeleter>;

private:
    enum class Placing { OverAnyFile, WhereNoFileIs };

    explicit OutputFile(Stream stream, OwnedDraft draft = nullptr);

    bool finish(Placing placing);
    /// Moves the whole draft to its path, after one more look at what stands there now.
    static bool place(Draft& draft, Placing placing);
    static void discard(Draft& draft);

    bool flush();
    /// Hands all the bytes to the system, in as many writes as that takes. The stream's own buffer
    /// stays empty, so closing the stream writes nothing more.
    bool send(std::string_view bytes);

    Stream stream_;
    OwnedDraft draft_;     // null unless a file is being replaced
    std::string pending_;  // what has not yet been sent
    bool failed_ = false;
};

/// Replaces a file, or creates it, as `OutputFile::replace` does; whether every byte has reached
/// it.
[[nodiscard]] bool writeFile(std::string_view path, std::span<const std::uint8_t> bytes);

/// The path as the system spells it, when anything exists under it.
std::optional<std::string> findFile(std::string_view path);

inline bool fileExists(std::string_view path) {
    return findFile(path).has_value();
}

/// Whether the path names a regular file that may be read.
bool isRegularFile(std::string_view path);

/// Whether writing to `output` would overwrite what is read from `input`, under whatever name.
bool isSameFile(std::string_view input, std::string_view output);

/// Removes a regular file; a device that stood in for one is left alone.
bool removeFile(std::string_view path);

std::optional<std::string> environmentVariable(std::string_view name);

/// The file that this code was loaded from: the shared library, or the program that links it in.
std::string modulePath();

/// The path from the root, for one that may start at the current folder. It need not exist.
std::string absolutePath(std::string_view path);

/// What this system puts between a folder and a name.
extern const char PATH_SEPARATOR;

constexpr bool isPathSeparator(char c) {
    return c == '/' || c == '\\';
}

/// What follows the last separator or the drive: "b.dwg" of "c:\a\b.dwg".
std::string_view fileNameOf(std::string_view path);

/// What precedes the file name, with its separator: "c:\a\" of "c:\a\b.dwg".
std::string_view folderOf(std::string_view path);

/// The name within the folder, with a separator between them unless the folder ends in one.
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace vexal::platform
