// BMP files, the one format in which a host may hand over the pixels of an image.
#pragma once

#include "filelayer/database/blob.h"
#include "math/palette.h"
#include "platform/graphics.h"

namespace vexal {

enum class BmpError { None, NotUsable, Os2Resource };
enum class BmpCompression : std::uint32_t { None = 0, Rle8 = 1, Rle4 = 2 };

struct BmpHeader {
    BmpError error = BmpError::None;
    std::uint32_t dataOffset = 0;
    std::int32_t width = 0, height = 0;  ///< At least 1.
    bool topDown = false;
    std::uint16_t bitCount = 0;
    BmpCompression compression = BmpCompression::None;
    std::vector<platform::Color> palette;
};

BmpHeader readBmpHeader(ByteSpan file);

class BmpPicture {
public:
    /// Nothing unless the file holds every pixel that its header promises.
    static std::optional<BmpPicture> read(ByteSpan file);

    std::int32_t width() const { return header_.width; }
    std::int32_t height() const { return header_.height; }

    /// Such a picture is black and white, whatever its palette says.
    bool isBilevel() const { return header_.bitCount == 1 && header_.palette.size() == 2; }

    /// Rows count from the bottom.
    Rgb readBmpPixel(std::int32_t column, std::int32_t row) const;

private:
    BmpHeader header_;
    VmBlob rows_;  ///< Not compressed.
};

}  // namespace vexal
