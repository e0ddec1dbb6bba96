// Writes a picture as PNG, TIFF, JPEG or TARGA through FreeImage, which is loaded on first use.
#pragma once

#include "platform/bitmap.h"

#include <string_view>

namespace vexal {

class CImageExporter {
public:
    /// False when FreeImage is not installed, or memory does not suffice.
    bool CreateFromBitmap(const platform::DibView& picture);
    void Free() { bitmap_.reset(); }

    bool SavePng(std::string_view path) const { return Save(Format::Png, path); }
    bool SaveJpeg(std::string_view path) const { return Save(Format::Jpeg, path); }
    bool SaveTga(std::string_view path) const { return Save(Format::Targa, path); }
    bool SaveTiff(std::string_view path) const { return Save(Format::Tiff, path); }
    /// 0: no compression, 1: LZW, 2: PackBits, any other: the default.
    bool SaveTiffCompressed(std::string_view path, int type) const;

private:
    /// As FreeImage numbers them.
    enum class Format { Jpeg = 2, Png = 13, Targa = 17, Tiff = 18 };

    struct Unloader {
        void operator()(void* bitmap) const;
    };

    bool Save(Format format, std::string_view path, int flags = 0) const;

    std::unique_ptr<void, Unloader> bitmap_;
};

}  // namespace vexal
