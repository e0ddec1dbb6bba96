// Reading a file through one page of memory, so that a large drawing is never held twice.
#pragma once

#include "filelayer/database/blob.h"
#include "platform/files.h"

#include <optional>
#include <string_view>

namespace vexal {

/// A read error goes to the fatal-error hook; if that returns, the file seems to end there.
class BufferedFile {
public:
    BufferedFile(platform::InputFile file, VmBlob page)
        : file_(std::move(file)), page_(std::move(page)) {}

    std::uint64_t getBufferedFileLength() const { return file_.size(); }
    std::uint64_t tellBufferedFile() const { return pageOffset_ + next_; }
    bool seekBufferedFile(std::uint64_t position);

    /// False when the file ends before `buffer` is full.
    bool readBufferedFile(std::span<std::uint8_t> buffer);
    std::optional<std::uint8_t> readBufferedFileByte();

    /// Everything from the current position on.
    VmBlob readRest();

    /// The bytes at hand from the current position on: at least `count`, unless the file ends
    /// first. They stay where they are until the next call that has to read.
    ByteSpan peek(std::size_t count) {
        if (filled_ - next_ < count)
            refill(count);
        return {page_.data() + next_, filled_ - next_};
    }

    /// Passes over bytes that `peek` has shown.
    void skip(std::size_t count) { next_ += count; }

    bool failed() const { return failed_; }

private:
    void refill(std::size_t count);

    platform::InputFile file_;
    VmBlob page_;
    std::uint64_t pageOffset_ = 0;
    std::size_t next_ = 0, filled_ = 0;
    bool failed_ = false;
};

/// Nothing, with the error number set, unless `path` names a regular file that can be read.
std::optional<BufferedFile> openBufferedFile(std::string_view path);

}  // namespace vexal
