// Small fonts for the tests of text, and a folder in which the font manager finds them.
#pragma once

#include "entities/text/font_manager.h"
#include "entities/text/text_module.h"
#include "filelayer/initdata/init_file.h"
#include "support/canvas.h"
#include "support/files.h"
#include "traversal/draft.h"

#include <map>

namespace vexal::test {

using ShapeCodes = std::vector<int>;
using Shapes = std::map<int, ShapeCodes>;

inline std::string words(std::initializer_list<std::size_t> numbers) {
    std::string bytes;
    for (const std::size_t number : numbers)
        bytes += {static_cast<char>(number), static_cast<char>(number >> 8)};
    return bytes;
}

inline std::string definition(const ShapeCodes& codes) {
    std::string bytes("N\0", 2);
    for (const int code : codes)
        bytes += static_cast<char>(code);
    return bytes + '\0';
}

inline std::string shapeFont(const Shapes& shapes) {
    std::string index, definitions;
    for (const auto& [number, codes] : shapes) {
        index += words({static_cast<std::size_t>(number), definition(codes).size()});
        definitions += definition(codes);
    }
    return "Vexal test shapes 1.0\r\n\x1A" + words({0, 0, shapes.size()}) + index + definitions;
}

inline std::string unifont(const Shapes& shapes) {
    std::string file = "Vexal test unifont 1.0\r\n\x1A" + words({shapes.size()});
    for (const auto& [number, codes] : shapes)
        file +=
            words({static_cast<std::size_t>(number), definition(codes).size()}) + definition(codes);
    return file;
}

/// With the lead bytes of Shift-JIS, and one unused place in its index.
inline std::string bigFont(const Shapes& shapes) {
    std::string file = "Vexal test bigfont 1.0\r\n\x1A" +
                       words({8, shapes.size() + 1, 2, 0x81, 0x9F, 0xE0, 0xFC, 0, 0, 0, 0});
    const std::size_t indexEnd = file.size() + 8 * shapes.size();
    std::string definitions;
    for (const auto& [code, codes] : shapes) {
        file += words({static_cast<std::size_t>(code), definition(codes).size(),
                       indexEnd + definitions.size(), 0});
        definitions += definition(codes);
    }
    return file + definitions;
}

/// A diagonal from the pen to (width, height), then on to `advance` on the baseline.
inline ShapeCodes diagonal(int width, int height, int advance) {
    return {8, width, height, 2, 8, advance - width, -height};
}

/// Ten units high. Capitals are 8 wide and advance by 10, as does the blank; 'g' reaches down by 3.
inline Shapes plainShapes() {
    Shapes shapes{{0, {10, 3, 0}}, {' ', {2, 8, 10, 0}}, {'g', diagonal(8, -3, 10)}};
    for (int letter = 'A'; letter <= 'Z'; ++letter)
        shapes[letter] = diagonal(8, 10, 10);
    return shapes;
}

/// Twenty units high, with one character that fills its square.
inline Shapes bigShapes() {
    return {{0, {20, 0, 0, 20}}, {0x889F, diagonal(20, 20, 20)}};
}

/// A canvas whose drawing finds its fonts in a folder of its own. PLAIN.SHX is there, and is the
/// font of the style `style()`.
class TextTest : public testing::Test {
protected:
    TextTest() {
        current = this;
        kit().initFile = {openInitFile, readInitFileChar, readInitFileChars, seekInitFile,
                          closeInitFile};
        initKit();
        initTextModule();
        setFindFileCallback([](std::string_view name, void*) {
            ++current->searches;
            return current->folder.path(name);
        });
        folder.write("plain.shx", shapeFont(plainShapes()));
        style().fontFile = "plain";
    }

    ~TextTest() override {
        termTextModule();
        termKit();
    }

    DrawingRecord& drawing() { return canvas.drawing(); }
    TextStyleRecord& style() { return drawing().textStyles[0]; }

    /// Writes a font file and loads it.
    const FontRecord* load(const std::string& name, const std::string& file) {
        folder.write(name + ".shx", file);
        return loadFont(drawing(), name, MAIN_FONTS | FONT_BIGFONT, nullptr);
    }

    /// Every face is installed, and has for each character a square ring that advances by 1200.
    static void installRingFont() {
        setTrueTypeResolver([](TrueTypeFontRequest&, void*) {});
        setTrueTypeGlyphCallback([](std::uint16_t code, Point2d pen, const TrueTypeFontRequest&,
                                    GlyphOutline& glyph, void*) {
            current->tracedCodes.push_back(code);
            const auto square = [&](double low, double high) {
                return Contour{pen + Point2d{low, low}, pen + Point2d{high, low},
                               pen + Point2d{high, high}, pen + Point2d{low, high},
                               pen + Point2d{low, low}};
            };
            glyph = {1200, {square(0, 1000), square(250, 750)}, current->glyphFlags};
            return code == '!' ? 1 : 0;
        });
    }

    static inline TextTest* current = nullptr;
    TempFolder folder;
    Canvas canvas;
    int searches = 0;
    std::vector<int> tracedCodes;
    Flags<GlyphFlag> glyphFlags = GLYPH_DRAW_FILLED;
};

}  // namespace vexal::test
