// Pictures as text, so that a test can show the pixels that it expects.
#pragma once

#include "platform/bitmap.h"

#include <string>
#include <vector>

namespace vexal::test {

inline constexpr platform::Color RED = 0x0000FF, GREEN = 0x00FF00, BLUE = 0xFF0000;

/// One string for each row from the top: `.` black, `#` white, `r`, `g`, `b`, and `?` for the rest.
using Sketch = std::vector<std::string>;

inline Sketch sketchOf(const platform::DibView& picture) {
    Sketch rows(static_cast<std::size_t>(picture.size.height));
    for (int y = 0; y < picture.size.height; ++y) {
        for (int x = 0; x < picture.size.width; ++x) {
            const platform::Color color = picture.pixel(x, y);
            rows[y] += color == platform::BLACK   ? '.'
                       : color == platform::WHITE ? '#'
                       : color == RED             ? 'r'
                       : color == GREEN           ? 'g'
                       : color == BLUE            ? 'b'
                                                  : '?';
        }
    }
    return rows;
}

/// Where the pixels of one colour are. The right and bottom edges lie outside.
struct Patch {
    int count = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};

inline Patch patchOf(const platform::DibView& picture, platform::Color color) {
    Patch patch{.left = picture.size.width, .top = picture.size.height};
    for (int y = 0; y < picture.size.height; ++y) {
        for (int x = 0; x < picture.size.width; ++x) {
            if (picture.pixel(x, y) == color)
                patch = {patch.count + 1, std::min(patch.left, x), std::min(patch.top, y),
                         std::max(patch.right, x + 1), y + 1};
        }
    }
    return patch;
}

}  // namespace vexal::test
