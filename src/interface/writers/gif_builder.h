// Reduces a picture to 256 colours and writes it as a GIF through libgd, loaded on first use.
//
// Colours take palette entries as the scan meets them, from the bottom row up. Just before the
// palette is full, twenty fixed colours are added, so that whatever comes too late for an entry of
// its own finds something near.
#pragma once

#include "platform/bitmap.h"

#include <string_view>

namespace vexal {

class CGifBuilder {
public:
    /// False, and without an image, when libgd is not installed or the picture cannot be read.
    bool CreateFromBitmap(const platform::DibView& picture);
    bool Save(std::string_view path) const;
    void DestroyImage() { image_.reset(); }

private:
    struct Destroyer {
        void operator()(void* image) const;
    };

    void SetPixelRgb(std::int32_t y, std::int32_t x, platform::Color color);
    int ResolveColor(platform::Color color);
    std::optional<int> FindOrAllocateColor(platform::Color color);
    void AddStaticColors();

    std::unique_ptr<void, Destroyer> image_;
    // A drawing is mostly runs of one colour, and libgd searches its palette entry by entry.
    std::optional<platform::Color> lastColor_;
    int lastIndex_ = 0;
};

}  // namespace vexal
