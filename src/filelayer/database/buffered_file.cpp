/*
 * Serves a file through a window of memory. The window holds `filled_` bytes of the file from
 * `pageOffset_` on, and `next_`, which must not pass `filled_`, is the place in it to read from
 * next. Readers look with `peek`, use the bytes and then `skip` them; `peek` calls `refill` when
 * the window has too few. After a failed read `refill` does nothing more, so readers simply run
 * out of bytes.
 */
#include "filelayer/database/buffered_file.h"

#include "filelayer/database/kit.h"

#include <algorithm>

namespace vexal {
namespace {

constexpr std::size_t PAGE_BYTES = 64 * 1024;

void reportFatalError(Error error, FailureCode code) {
    setErrorNumber(error);
    if (kit().fatalErrorHook)
        kit().fatalErrorHook(code);
}

}  // namespace

std::optional<BufferedFile> openBufferedFile(std::string_view path) {
    auto file = platform::InputFile::open(path);
    if (!file) {
        setErrorNumber(Error::CannotOpenFile);
        return std::nullopt;
    }
    try {
        return BufferedFile(std::move(*file), VmBlob(PAGE_BYTES));
    } catch (const std::bad_alloc&) {
        reportFatalError(Error::OutOfMemory, FailureCode::Memory);
        return std::nullopt;
    }
}

bool BufferedFile::seekBufferedFile(std::uint64_t position) {
    if (position > getBufferedFileLength())
        return false;
    // A target inside the window, its end included, costs no reading. With 100 bytes held from
    // offset 1000, 1100 just sets `next_` to 100, while 1101 empties the window and the next
    // `peek` reads there.
    if (position < pageOffset_ || position > pageOffset_ + filled_) {
        pageOffset_ = position;
        filled_ = 0;
    }
    next_ = static_cast<std::size_t>(position - pageOffset_);
    return true;
}

bool BufferedFile::readBufferedFile(std::span<std::uint8_t> buffer) {
    while (!buffer.empty()) {
        const ByteSpan bytes = peek(1);
        if (bytes.empty())
            return false;
        const std::size_t count = std::min(bytes.size(), buffer.size());
        std::ranges::copy(bytes.first(count), buffer.begin());
        skip(count);
        buffer = buffer.subspan(count);
    }
    return true;
}

std::optional<std::uint8_t> BufferedFile::readBufferedFileByte() {
    std::uint8_t byte = 0;
    return readBufferedFile({&byte, 1}) ? std::optional(byte) : std::nullopt;
}

VmBlob BufferedFile::readRest() {
    VmBlob rest;
    const std::uint64_t length = getBufferedFileLength();
    const std::uint64_t left = length - std::min(tellBufferedFile(), length);
    if (left > rest.max_size())
        throw std::bad_alloc();
    rest.reserve(static_cast<std::size_t>(left));
    for (ByteSpan bytes = peek(1); !bytes.empty(); bytes = peek(1)) {
        writeBlobBytes(rest, bytes);
        skip(bytes.size());
    }
    return rest;
}

void BufferedFile::refill(std::size_t count) {
    if (failed_ || pageOffset_ + filled_ >= getBufferedFileLength())
        return;
    // Unread bytes move to the front first, so that all the rest of the page can be read into.
    // This is what ends the life of earlier spans from `peek`.
    std::memmove(page_.data(), page_.data() + next_, filled_ - next_);
    pageOffset_ += next_;
    filled_ -= next_;
    next_ = 0;
    // At least doubled: when 70,000 bytes are wanted, a page of 65,536 grows to 131,072.
    if (count > page_.size())
        page_.resize(std::max(count, 2 * page_.size()));

    const auto room = std::as_writable_bytes(std::span(page_).subspan(filled_));
    if (const auto bytesRead = file_.read(pageOffset_ + filled_, room)) {
        filled_ += *bytesRead;
    } else {
        failed_ = true;
        reportFatalError(Error::ReadFailed, FailureCode::Read);
    }
}

}  // namespace vexal
