/*
 * Guards input files against being overwritten, reads whole files, buffers output and splits
 * paths. The current `KeptFile` is reached through one pointer: `noteFileRead` adds identities to
 * it and `isKeptFile` searches them. An `OutputFile` collects small writes in `pending_` and
 * remembers failure in `failed_`; finishing it flushes, closes the stream and then places or
 * discards the draft, in that order.
 */
#include "platform/files.h"

#include <algorithm>
#include <utility>

namespace vexal::platform {

namespace {
constinit KeptFile* keptFile = nullptr;
}  // namespace

KeptFile::KeptFile(std::string_view path) : outer_(keptFile), path_(path) {
    if (const auto identity = identityOf(path))
        identities_.push_back(*identity);
    // Registered last, so an exception from the lines above leaves the pointer as it was.
    keptFile = this;
}

KeptFile::~KeptFile() {
    // Nested objects must end in the reverse order of their creation, or this could bring back a
    // pointer to one already gone.
    keptFile = outer_;
}

bool KeptFile::isAt(std::string_view output) const {
    const auto identity = identityAt(output);
    return identity && isKeptFile(*identity);
}

bool isKeptFile(const FileIdentity& identity) {
    return keptFile &&
           std::ranges::find(keptFile->identities_, identity) != keptFile->identities_.end();
}

void noteFileRead(std::string_view path, const FileIdentity& identity) {
    // The path must match to the letter. Repeated opens of one file add its identity once.
    if (keptFile && path == keptFile->path_ && !isKeptFile(identity))
        keptFile->identities_.push_back(identity);
}

bool isSameFile(std::string_view input, std::string_view output) {
    const auto source = identityOf(input);
    // Two empty optionals compare equal, so without testing `source` two files that do not exist
    // would count as the same.
    return source && identityAt(output) == source;
}

std::optional<std::vector<std::uint8_t>> readFile(std::string_view path, std::size_t maxSize) {
    auto file = InputFile::open(path);
    // Checked before the cast below, which therefore cannot truncate where `std::size_t` has 32
    // bits.
    if (!file || file->size() > maxSize)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->size()));
    const auto count = file->read(0, std::as_writable_bytes(std::span(bytes)));
    if (!count)
        return std::nullopt;
    // The file may have shrunk since it was opened; the unfilled tail is cut off.
    bytes.resize(*count);
    return bytes;
}

OutputFile::OutputFile(Stream stream, OwnedDraft draft)
    : stream_(std::move(stream)), draft_(std::move(draft)) {}

OutputFile::~OutputFile() {
    failed_ = true;  // so that a draft nobody closed is thrown away
    static_cast<void>(close());
}

bool OutputFile::write(std::string_view text) {
    // Plotter text comes a line at a time, which would otherwise cost a system call each.
    constexpr std::size_t BUFFER_SIZE = 1 << 16;
    if (!stream_ || failed_)
        return false;
    // What is pending goes out before the new text, which keeps the order: with 65,000 bytes
    // waiting, 1,000 more exceed 65,536 and cause a flush.
    if (pending_.size() + text.size() > BUFFER_SIZE)
        failed_ = !flush();
    if (!failed_ && text.size() > BUFFER_SIZE)
        failed_ = !send(text);  // a picture's pixels go straight through
    else if (!failed_)
        pending_ += text;
    return !failed_;
}

bool OutputFile::write(std::span<const std::uint8_t> bytes) {
    return write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool OutputFile::flush() {
    // The buffer is emptied even when sending fails; callers record the result in `failed_`, which
    // stops later writes.
    const bool sent = send(pending_);
    pending_.clear();
    return sent;
}

bool OutputFile::close() {
    return finish(Placing::OverAnyFile);
}

bool OutputFile::closeWhereNoFileIs() {
    return finish(Placing::WhereNoFileIs);
}

bool OutputFile::finish(Placing placing) {
    // The stream is null after the first close or a move, so a further call, the destructor's
    // included, touches no file and only reports.
    if (!stream_)
        return !failed_;
    if (!failed_)
        failed_ = !flush();
    pending_ = {};
    // `release` keeps the deleter from closing the stream a second time, and the explicit call
    // makes the result of closing available.
    if (std::fclose(stream_.release()) != 0)
        failed_ = true;
    // Comes after closing, so that only a complete file is moved. Output without a draft was
    // written directly, and what reached it stays.
    if (draft_ && (failed_ || !place(*draft_, placing))) {
        discard(*draft_);
        failed_ = true;
    }
    draft_.reset();
    return !failed_;
}

bool writeFile(std::string_view path, std::span<const std::uint8_t> bytes) {
    auto file = OutputFile::replace(path);
    // When a step fails, `close` is skipped and the destructor discards the draft.
    return file && file->reserve(bytes.size()) && file->write(bytes) && file->close();
}

std::string_view fileNameOf(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    if (separator != std::string_view::npos)
        return path.substr(separator + 1);
    // Matters only without a separator: "c:b.dwg" gives "b.dwg", and `folderOf` then gives "c:".
    const bool hasDrive = path.size() >= 2 && path[1] == ':';
    return path.substr(hasDrive ? 2 : 0);
}

std::string_view folderOf(std::string_view path) {
    return path.substr(0, path.size() - fileNameOf(path).size());
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // `back` needs a non-empty string, hence the order of the tests. An empty folder gets a
    // separator too, so the result is not the bare name.
    if (path.empty() || !isPathSeparator(path.back()))
        path += PATH_SEPARATOR;
    return path.append(name);
}

}  // namespace vexal::platform
