/*
 * Converts a picture to a 24-bit FreeImage bitmap, then has FreeImage encode it into memory before
 * anything reaches the disk. The encoder sees only four callbacks working on a buffer with a
 * position, and the finished bytes are written out in one call once encoding has succeeded. The
 * library's functions are looked up once for the whole process. A bitmap exists only if that
 * lookup succeeded, so saving and unloading use the functions without testing for them again.
 */
#include "interface/writers/image_exporter.h"

#include "platform/files.h"
#include "platform/process.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

namespace vexal {

namespace {

/// What FreeImage writes into. It looks neither at every write nor at closing a file of its own,
/// so it would call a file on a full disk saved.
class MemoryFile {
public:
    static unsigned VEXAL_LIBRARY_CALL read(void* data, unsigned size, unsigned count, void* file) {
        MemoryFile& self = *static_cast<MemoryFile*>(file);
        const std::uint64_t length = std::uint64_t{size} * count;
        // All or nothing: a request reaching past the end copies nothing and leaves the position
        // where it was.
        if (self.position_ + length > self.bytes_.size())
            return 0;
        std::copy_n(self.advance(length), length, static_cast<std::uint8_t*>(data));
        return count;
    }

    static unsigned VEXAL_LIBRARY_CALL write(void* data, unsigned size, unsigned count,
                                             void* file) {
        MemoryFile& self = *static_cast<MemoryFile*>(file);
        const std::uint64_t length = std::uint64_t{size} * count;
        // A failure sticks, so a later write that would fit cannot hide the gap left by an earlier
        // one. Growing must come before `advance`, since a resize may move the buffer. A position
        // beyond the end is allowed; the resize fills the gap with zeros.
        self.failed_ = self.failed_ || !self.grow(self.position_ + length);
        if (self.failed_)
            return 0;
        std::copy_n(static_cast<const std::uint8_t*>(data), length, self.advance(length));
        return count;
    }

    static int VEXAL_LIBRARY_CALL seek(void* file, long offset, int origin) {
        MemoryFile& self = *static_cast<MemoryFile*>(file);
        const std::uint64_t base = origin == SEEK_SET   ? 0
                                   : origin == SEEK_CUR ? self.position_
                                                        : self.bytes_.size();
        // A negative offset wraps in unsigned arithmetic, so this one test catches both ends. From
        // base 10, -4 gives 6, while -12 gives a number near 2^64 and is refused with the position
        // unchanged.
        if (base + offset > LONGEST)
            return -1;
        self.position_ = base + offset;
        return 0;
    }

    static long VEXAL_LIBRARY_CALL tell(void* file) {
        // The cast loses nothing, because no callback moves the position beyond `LONGEST`.
        return static_cast<long>(static_cast<MemoryFile*>(file)->position_);
    }

    bool saveAs(std::string_view path) const {
        return !failed_ && platform::writeFile(path, bytes_);
    }

private:
    // `tell` reports positions as a `long`, which has only 32 bits on Windows.
    static constexpr std::uint64_t LONGEST = std::numeric_limits<long>::max();

    // Moves the position on but returns the address where it stood before. The caller has already
    // checked that `length` bytes are there.
    std::uint8_t* advance(std::uint64_t length) {
        position_ += length;
        return bytes_.data() + (position_ - length);
    }

    // Never shrinks the buffer, so rewriting an earlier part keeps what follows. Running out of
    // memory becomes a false result, as an exception must not travel through FreeImage's own
    // frames.
    bool grow(std::uint64_t length) noexcept {
        try {
            if (length > bytes_.size() && length <= LONGEST)
                bytes_.resize(static_cast<std::size_t>(length));
            return length <= LONGEST;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    std::vector<std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
    bool failed_ = false;
};

// FreeImage reads this structure through a pointer, so the order read, write, seek, tell and the
// calling conventions are fixed by its interface.
struct FileRoutines {
    decltype(&MemoryFile::read) read = MemoryFile::read, write = MemoryFile::write;
    decltype(&MemoryFile::seek) seek = MemoryFile::seek;
    decltype(&MemoryFile::tell) tell = MemoryFile::tell;
};

// The function pointers are good only while the library stays loaded, hence the handle beside
// them.
struct FreeImage {
    platform::SharedLibrary library;
    void*(VEXAL_LIBRARY_CALL* allocate)(int width, int height, int bitsPerPixel, unsigned redMask,
                                        unsigned greenMask, unsigned blueMask);
    std::uint8_t*(VEXAL_LIBRARY_CALL* getBits)(void* bitmap);
    int(VEXAL_LIBRARY_CALL* save)(int format, void* bitmap, FileRoutines*, void* file, int flags);
    void(VEXAL_LIBRARY_CALL* unload)(void* bitmap);
};

std::optional<FreeImage> loadFreeImage() {
    const auto library = platform::SharedLibrary::load(platform::OptionalLibrary::FreeImage);
    if (!library)
        return std::nullopt;
    FreeImage api{*library};
    // One missing function rejects the whole library, so callers never meet a half-filled table.
    const bool isComplete = library->bind(api.allocate, "FreeImage_Allocate") &&
                            library->bind(api.getBits, "FreeImage_GetBits") &&
                            library->bind(api.save, "FreeImage_SaveToHandle") &&
                            library->bind(api.unload, "FreeImage_Unload");
    return isComplete ? std::optional(api) : std::nullopt;
}

const std::optional<FreeImage>& freeImage() {
    // Initialized on the first call only. A failed load is remembered too, so a library installed
    // later is not noticed until the program restarts.
    static const std::optional<FreeImage> api = loadFreeImage();
    return api;
}

/// FreeImage lays its 24-bit pixels out as a device-independent bitmap does.
void copyAs24Bits(const platform::DibView& picture, std::uint8_t* bits) {
    if (picture.bitsPerPixel == 24) {
        std::ranges::copy(picture.bytes(), bits);
        return;
    }
    // Rows are padded to four bytes: five pixels fill 15 bytes of a 16-byte row. Hence `bits`
    // advances by the stride and `channel` by the pixels. The bottom row comes first.
    const std::uint64_t stride = platform::DibView{.size = picture.size}.stride();
    for (std::int32_t y = picture.size.height - 1; y >= 0; --y, bits += stride) {
        std::uint8_t* channel = bits;
        for (std::int32_t x = 0; x < picture.size.width; ++x) {
            const platform::Color color = picture.pixel(x, y);
            *channel++ = platform::blueOf(color);
            *channel++ = platform::greenOf(color);
            *channel++ = platform::redOf(color);
        }
    }
}

}  // namespace

void CImageExporter::Unloader::operator()(void* bitmap) const {
    // `unique_ptr` calls this only for a bitmap that is not null, which FreeImage itself must have
    // allocated.
    freeImage()->unload(bitmap);
}

bool CImageExporter::CreateFromBitmap(const platform::DibView& picture) {
    // The old bitmap goes first, so after a failure nothing is held and saving returns false.
    Free();
    if (!picture.bits || !picture.hasKnownDepth() || !freeImage())
        return false;
    bitmap_.reset(freeImage()->allocate(picture.size.width, picture.size.height, 24, 0, 0, 0));
    if (bitmap_)
        copyAs24Bits(picture, freeImage()->getBits(bitmap_.get()));
    return bitmap_ != nullptr;
}

bool CImageExporter::SaveTiffCompressed(std::string_view path, int type) const {
    constexpr int TIFF_NONE = 0x0800, TIFF_LZW = 0x4000, TIFF_PACKBITS = 0x0100;
    constexpr std::array FLAGS{TIFF_NONE, TIFF_LZW, TIFF_PACKBITS};
    // Type 1 picks 0x4000; -1 or 3 falls outside the table and passes 0.
    return Save(Format::Tiff, path, type >= 0 && type < std::ssize(FLAGS) ? FLAGS[type] : 0);
}

bool CImageExporter::Save(Format format, std::string_view path, int flags) const {
    FileRoutines routines;
    MemoryFile file;
    return bitmap_ &&
           freeImage()->save(static_cast<int>(format), bitmap_.get(), &routines, &file, flags) &&
           file.saveAs(path);
}

}  // namespace vexal
