// Installed fonts: their files from the registry, their faces and outlines from GDI.
#include "platform/fonts.h"

#include "platform/files.h"
#include "platform/windows/gdi_context.h"

#include <algorithm>
#include <cstring>

namespace vexal::platform {

namespace {

// Three separate paths lead to the fonts here. listInstalledFontFiles walks the registry key and
// pairs each title with a file name. enumerateFaces has GDI call collectFace once per match, which
// fills a vector that is then sorted. Font::create builds a GdiFont, whose native outlines
// OutlineReader turns into contours. The queries of a GdiFont speak for its font only once select
// has succeeded, so create calls that before handing the object out.
Owned<HKEY, ::RegCloseKey> openFontsKey() {
    OSVERSIONINFOA version{.dwOSVersionInfoSize = sizeof version};
    // The platform ids count 0, 1, 2 and are no flags, but only the NT one, 2, has this bit. A
    // failed call counts as not NT.
    const bool isNt = ::GetVersionExA(&version) && (version.dwPlatformId & VER_PLATFORM_WIN32_NT);
    const char* name = isNt ? R"(Software\Microsoft\Windows nt\CurrentVersion\Fonts)"
                            : R"(Software\Microsoft\Windows\CurrentVersion\Fonts)";
    HKEY key = nullptr;
    const bool opened = ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, name, 0, KEY_READ, &key) == NO_ERROR;
    return Owned<HKEY, ::RegCloseKey>(opened ? key : nullptr);
}

/// A name in one of GDI's arrays, which it may fill to the end.
template <typename Character, std::size_t SIZE>
std::string toString(const Character (&name)[SIZE]) {
    // Without a terminator the search ends at the array's own end, so nothing past it is read.
    return {name, std::ranges::find(name, 0)};
}

LOGFONTA toLogFont(const FontDescription& description) {
    LOGFONTA font{.lfHeight = description.height,
                  .lfWeight = description.weight,
                  .lfItalic = description.italic,
                  .lfCharSet = description.charset,
                  .lfOutPrecision = OUT_OUTLINE_PRECIS};
    // At most 31 characters are copied, and copy adds no terminator. The initializer has zeroed
    // the array, so its last byte still ends the name.
    description.faceName.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

int CALLBACK collectFace(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type,
                         LPARAM faces) try {
    // Only outline fonts come with the longer record, which tells the size they were designed at.
    const LONG height = type & (TRUETYPE_FONTTYPE | DEVICE_FONTTYPE)
                            ? reinterpret_cast<const NEWTEXTMETRICA*>(metrics)->ntmCellHeight
                            : font->lfHeight;
    // EnumFontFamiliesExA passes a LOGFONTA that is the first member of an ENUMLOGFONTEXA, which
    // is why the cast reaches the full name. The LPARAM is the address of the vector in
    // enumerateFaces.
    reinterpret_cast<std::vector<InstalledFace>*>(faces)->push_back(
        {toString(reinterpret_cast<const ENUMLOGFONTEXA*>(font)->elfFullName),
         {.faceName = toString(font->lfFaceName),
          .height = height,
          .weight = font->lfWeight,
          .italic = font->lfItalic != 0,
          .charset = font->lfCharSet}});
    return TRUE;
} catch (const std::bad_alloc&) {
    // Zero stops the enumeration, and enumerateFaces goes on with the faces gathered so far.
    return FALSE;  // no exception may pass through the system
}

/// Takes the records of a native glyph outline off the front of its bytes.
class OutlineReader {
public:
    explicit OutlineReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::vector<GlyphContour> readContours() {
        std::vector<GlyphContour> contours;
        while (const auto header = read<TTPOLYGONHEADER>()) {
            // A cb smaller than the header would make the subtraction below wrap around to a huge
            // count.
            if (header->dwType != TT_POLYGON_TYPE || header->cb < sizeof *header)
                break;
            contours.push_back({.start = toPoint(header->pfxStart)});
            // cb counts the header too: of 56 bytes, 16 are header and 40 go to a nested reader,
            // enough for a line of one point (4 + 8) and a spline of three (4 + 24). The nested
            // reader cannot run into the next contour.
            OutlineReader(take(header->cb - sizeof *header)).readCurves(contours.back().segments);
        }
        return contours;
    }

private:
    // The front of a TTPOLYCURVE, whose own declaration already includes a first point.
    struct CurveHeader {
        WORD kind, pointCount;
    };

    static PointF toPoint(const POINTFX& point) {
        constexpr double ONE = 65536;
        // The whole part is signed and the fraction is not, so -1.5 comes as -2 and 32768.
        return {point.x.value + point.x.fract / ONE, point.y.value + point.y.fract / ONE};
    }

    /// All points but the last are control points, and the curve passes midway between them.
    static void addSpline(std::span<const PointF> points, std::vector<GlyphSegment>& segments) {
        // Points (0,4), (4,4), (4,0) give a curve with control (0,4) ending at (2,4), then one
        // with control (4,4) ending at (4,0). Adding to i instead of subtracting from the size
        // keeps an empty list from wrapping.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const bool isLast = i + 2 == points.size();
            const PointF end = isLast ? points[i + 1] : (points[i] + points[i + 1]) * 0.5;
            segments.push_back({points[i], end});
        }
    }

    void readCurves(std::vector<GlyphSegment>& segments) {
        while (const auto curve = read<CurveHeader>()) {
            // The points are taken before the kind is looked at, so a curve of another kind is
            // skipped whole.
            const std::vector<PointF> points =
                OutlineReader(take(curve->pointCount * sizeof(POINTFX))).readPoints();
            if (curve->kind == TT_PRIM_QSPLINE) {
                addSpline(points, segments);
            } else if (curve->kind == TT_PRIM_LINE) {
                for (const PointF& point : points)
                    segments.push_back({.end = point});
            }
        }
    }

    std::vector<PointF> readPoints() {
        std::vector<PointF> points;
        while (const auto point = read<POINTFX>())
            points.push_back(toPoint(*point));
        return points;
    }

    template <typename Record>
    std::optional<Record> read() {
        const auto bytes = take(sizeof(Record));
        // A remainder too short for a record is used up as well, which ends the loops that call
        // this.
        if (bytes.size() < sizeof(Record))
            return std::nullopt;
        Record record;
        // Copied because the bytes need not be aligned for the record.
        std::memcpy(&record, bytes.data(), sizeof record);
        return record;
    }

    // Gives fewer bytes when fewer are left: asked for 40 with 12 remaining, it returns 12 and
    // leaves the reader empty.
    std::span<const std::byte> take(std::size_t count) {
        const auto taken = bytes_.first(std::min(count, bytes_.size()));
        bytes_ = bytes_.subspan(taken.size());
        return taken;
    }

    // What is still unread. The buffer belongs to the caller and must outlive the reader.
    std::span<const std::byte> bytes_;
};

/// GDI answers for a font only through a device context, so each has one of its own.
class GdiFont final : public Font {
public:
    explicit GdiFont(const LOGFONTA& description)
        : font_(::CreateFontIndirectA(&description)), dc_(::CreateCompatibleDC(nullptr)) {}

    bool select() const { return font_ && dc_ && ::SelectObject(dc_.get(), font_.get()); }

    FontMetrics metrics() const override {
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc_.get(), &metrics);
        return {.ascent = metrics.tmAscent,
                .descent = metrics.tmDescent,
                .firstCharacter = metrics.tmFirstChar,
                .lastCharacter = metrics.tmLastChar,
                .defaultCharacter = metrics.tmDefaultChar};
    }

    std::optional<Glyph> glyph(char16_t character) const override {
        GLYPHMETRICS metrics{};
        const auto getOutline = [&](DWORD size, void* buffer) {
            constexpr MAT2 IDENTITY{.eM11 = {.value = 1}, .eM22 = {.value = 1}};
            return ::GetGlyphOutlineW(dc_.get(), character, GGO_NATIVE, &metrics, size, buffer,
                                      &IDENTITY);
        };
        // Without a buffer GDI answers the size needed and already fills in the metrics.
        const DWORD size = getOutline(0, nullptr);
        if (size == GDI_ERROR)
            return std::nullopt;
        Glyph glyph{.advance = metrics.gmCellIncX, .top = metrics.gmptGlyphOrigin.y};
        std::vector<std::byte> outline(size);
        // A blank such as a space has an outline of size 0: it keeps its advance and has no
        // contours.
        if (size > 0 && getOutline(size, outline.data()) != GDI_ERROR)
            glyph.contours = OutlineReader(outline).readContours();
        return glyph;
    }

private:
    // Declared before the context so that it is destroyed after it, since a font must not be
    // deleted while selected.
    Owned<HFONT, ::DeleteObject> font_;
    MemoryDc dc_;
};

}  // namespace

std::vector<InstalledFontFile> listInstalledFontFiles() {
    // The title of a collection names all its faces, and can be far longer than a path.
    constexpr DWORD LONGEST_TEXT = 16383;
    std::string title(LONGEST_TEXT + 1, '\0'), data = title;
    std::vector<InstalledFontFile> files;
    const auto key = openFontsKey();
    for (DWORD index = 0; key; ++index) {
        // Each call overwrites both lengths with what it found, so they are set to the full room
        // again. The buffers have one byte more, which leaves a place for the terminator.
        DWORD titleLength = LONGEST_TEXT, dataLength = LONGEST_TEXT;
        if (::RegEnumValueA(key.get(), index, title.data(), &titleLength, nullptr, nullptr,
                            reinterpret_cast<BYTE*>(data.data()), &dataLength) != NO_ERROR)
            break;
        // A font outside the system's folder is listed with its whole path.
        data[dataLength] = '\0';
        files.push_back({title.substr(0, titleLength), std::string(fileNameOf(data.c_str()))});
    }
    return files;
}

std::vector<InstalledFace> enumerateFaces(std::string_view name, std::uint8_t charset) {
    LOGFONTA wanted = toLogFont({.faceName = std::string(name), .charset = charset});
    const auto screen = screenDc();
    std::vector<InstalledFace> faces;
    // For an empty name GDI would list every family.
    if (screen && wanted.lfFaceName[0] != '\0')
        ::EnumFontFamiliesExA(screen.get(), &wanted, collectFace, reinterpret_cast<LPARAM>(&faces),
                              0);
    // Upright faces come first, then those nearest to normal weight. Faces equally far above and
    // below it tie and stay in GDI's order.
    std::ranges::stable_sort(faces, {}, [](const InstalledFace& face) {
        return std::pair(face.description.italic,
                         std::abs(face.description.weight - WEIGHT_NORMAL));
    });
    return faces;
}

std::unique_ptr<Font> Font::create(const FontDescription& description) {
    auto font = std::make_unique<GdiFont>(toLogFont(description));
    // GDI substitutes the closest font for one it lacks, so a result does not prove that the named
    // face is installed.
    return font->select() ? std::move(font) : nullptr;
}

}  // namespace vexal::platform
