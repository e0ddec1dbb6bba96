// The file layer's one process-wide state: the last error, and the slots through which it calls the
// layers above it and the file formats beside it.
#pragma once

#include "filelayer/database/entity.h"
#include "filelayer/database/errors.h"
#include "filelayer/database/text.h"

#include <new>

namespace vexal {

class BufferedFile;
struct DrawingRecord;
struct SaveOptions;
struct TextStyleRecord;
struct TrueTypeFontRequest;

/// The path of a support file, or the name itself when it is not found.
using FindFileCallback = std::string (*)(std::string_view name, void* user);
using TrueTypeFontResolver = void (*)(TrueTypeFontRequest& request, void* user);
using FontNotFoundHook = void (*)(std::string_view name, void* user);
/// Gets back the handle that the host gave for an image, when the drawing is closed.
using ImageReleaseHook = void (*)(void* hostImage);

enum class FailureCode : int { Read = 1, Memory = 2 };
using FailureHook = void (*)(FailureCode code);

struct ShapeName {
    std::int16_t number = 0;
    std::string name;
};

/// The shapes in the shape file of a style.
using ShapeLister = std::vector<ShapeName> (*)(DrawingRecord& drawing,
                                               const TextStyleRecord& style);

/// The five routines that deliver the initialisation data, one named section at a time.
struct InitFileOps {
    bool (*open)(std::string_view section) = nullptr;
    int (*readChar)() = nullptr;  ///< -1 at the end
    std::size_t (*readChars)(std::span<std::uint8_t> buffer) = nullptr;
    bool (*seek)(std::size_t position) = nullptr;
    void (*close)() = nullptr;
};

struct ReaderOps {
    /// Whether a file that begins with `head`, which is not empty, is of this format.
    bool (*recognises)(ByteSpan head) = nullptr;
    /// Fills an empty drawing, its format and version included; `finishDrawing` follows.
    Error (*read)(BufferedFile& file, DrawingRecord& drawing) = nullptr;
};

/// Appends the whole file to `out`. The drawing has been through `prepareForVersion`.
using DrawingWriter = Error (*)(const DrawingRecord& drawing, const SaveOptions& options,
                                VmBlob& out);

struct KitState {
    Error errorNumber = Error::None;
    FailureHook errorHook = nullptr;       ///< told when memory has run out
    FailureHook fatalErrorHook = nullptr;  ///< told when a file cannot be read on; need not return

    InitFileOps initFile;
    ReaderOps dwgReader, dxfReader;
    DrawingWriter dwgWriter = nullptr, dxfWriter = nullptr;
    bool polylineConversion = false;  ///< simple polylines become light ones as a drawing opens
    CodePage codePage = CodePage::Ansi1252;

    FindFileCallback findFileHook = nullptr;
    TrueTypeFontResolver trueTypeResolverHook = nullptr;
    FontNotFoundHook fontNotFoundHook = nullptr;
    ImageReleaseHook imageReleaseHook = nullptr;
    ShapeLister shapeListHook = nullptr;
};

inline KitState& kit() {
    static KitState state;
    return state;
}

/// Starts the file layer; it fails unless the five init-file routines have been handed over.
bool initKit();
/// Forgets every slot and setting.
void termKit();

// clang-format off
inline void setInitFileOpenCallback(decltype(InitFileOps::open) open) { kit().initFile.open = open; }
inline void setInitFileReadCharCallback(decltype(InitFileOps::readChar) read) { kit().initFile.readChar = read; }
inline void setInitFileReadCharsCallback(decltype(InitFileOps::readChars) read) { kit().initFile.readChars = read; }
inline void setInitFileSeekCallback(decltype(InitFileOps::seek) seek) { kit().initFile.seek = seek; }
inline void setInitFileCloseCallback(decltype(InitFileOps::close) close) { kit().initFile.close = close; }

inline void setFindFileCallback(FindFileCallback callback) { kit().findFileHook = callback; }
inline void setTrueTypeResolver(TrueTypeFontResolver resolver) { kit().trueTypeResolverHook = resolver; }
inline void setImageReleaseHook(ImageReleaseHook hook) { kit().imageReleaseHook = hook; }
inline void setFatalErrorHook(FailureHook hook) { kit().fatalErrorHook = hook; }
inline void setPolylineConversion(bool on) { kit().polylineConversion = on; }

inline Error getErrorNumber() { return kit().errorNumber; }
inline void setErrorNumber(Error error) { kit().errorNumber = error; }
// clang-format on

/// A whole section of the initialisation data; nothing when there is none of that name.
std::optional<VmBlob> readInitSection(std::string_view name);

/// Sets the error number, unless it is `None`, and tells the error hook.
void reportAllocationFailure(Error error);

/// Runs `work` and gives its result, true when it has none. If memory runs out meanwhile, that is
/// reported as `error` and the result is false, null or empty.
template <typename Work>
auto catchAllocationFailure(Error error, Work&& work) {
    using Result = decltype(work());
    try {
        if constexpr (std::is_void_v<Result>) {
            work();
            return true;
        } else {
            return work();
        }
    } catch (const std::bad_alloc&) {
        reportAllocationFailure(error);
        return std::conditional_t<std::is_void_v<Result>, bool, Result>{};
    }
}

}  // namespace vexal
