// The fonts that are installed on this machine, and the outlines of their characters.
#pragma once

#include "platform/graphics.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexal::platform {

inline constexpr std::uint8_t CHARSET_ANSI = 0;
inline constexpr std::uint8_t CHARSET_ANY = 1;
inline constexpr int WEIGHT_NORMAL = 400;

/// An entry of the system's list of font files: "Arial Bold (TrueType)" in "arialbd.ttf".
struct InstalledFontFile {
    std::string title, fileName;
};

std::vector<InstalledFontFile> listInstalledFontFiles();

struct FontDescription {
    std::string faceName;
    /// Of the character cell; when negative, of the em square.
    std::int32_t height = 0;
    int weight = WEIGHT_NORMAL;
    bool italic = false;
    std::uint8_t charset = CHARSET_ANSI;

    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

struct InstalledFace {
    std::string fullName;
    /// With the cell height that the face was designed at.
    FontDescription description;
};

/// The faces that have this family name or full name, the plainest first.
std::vector<InstalledFace> enumerateFaces(std::string_view name, std::uint8_t charset);

/// A quadratic curve when it has a control point, else a straight line.
struct GlyphSegment {
    std::optional<PointF> control;
    PointF end;
};

/// Closed: a straight line leads from the last segment back to the start.
struct GlyphContour {
    PointF start;
    std::vector<GlyphSegment> segments;
};

/// Measured from the pen on the baseline, y upwards, in the units of the font's height.
struct Glyph {
    std::int32_t advance = 0, top = 0;
    std::vector<GlyphContour> contours;
};

struct FontMetrics {
    std::int32_t ascent = 0, descent = 0;
    char16_t firstCharacter = 0, lastCharacter = 0, defaultCharacter = 0;
};

class Font {
public:
    /// The installed face that comes nearest; null when there is none at all.
    static std::unique_ptr<Font> create(const FontDescription& description);

    virtual ~Font() = default;

    virtual FontMetrics metrics() const = 0;

    /// A character that the face lacks gives its sign for a missing one.
    virtual std::optional<Glyph> glyph(char16_t character) const = 0;
};

}  // namespace vexal::platform
