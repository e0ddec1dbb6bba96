// Installed fonts through Fontconfig, their outlines through FreeType. Neither is started before
// somebody asks for a font.
#include "platform/fonts.h"

#include "platform/files.h"
#include "platform/portable/canvas.h"
#include "platform/portable/font_catalog.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>

namespace vexal::platform {

namespace {

/// Symbol faces keep their characters at this offset, in the private use area.
constexpr char16_t SYMBOL_OFFSET = 0xF000;

/// An open font file, in its own design units.
class Typeface {
public:
    static std::optional<Typeface> open(const CatalogFace& entry) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            return std::nullopt;
        Typeface typeface(library);
        // The tests run in this order because the later ones read the face that FT_New_Face has to
        // open first. The cell height must be positive since FreeTypeFont divides by it. On
        // failure the Typeface already owns the library and closes it, along with any face opened
        // in it.
        if (FT_New_Face(library, entry.path.c_str(), entry.index, &typeface.face_) != 0 ||
            !FT_IS_SCALABLE(typeface.face_) || typeface.cellHeight() <= 0)
            return std::nullopt;
        // FreeType picks a Unicode character map by itself when it opens a face. One that has just
        // a symbol map is left without a current map, and glyphIndex would find nothing in it.
        if (!typeface.face_->charmap)
            FT_Select_Charmap(typeface.face_, FT_ENCODING_MS_SYMBOL);
        return typeface;
    }

    FT_Face face() const { return face_; }
    int ascent() const {
        return windowsMetrics() ? windowsMetrics()->usWinAscent : face_->ascender;
    }
    int descent() const {
        // The Windows descent is positive below the baseline and FreeType's descender negative,
        // hence the sign: a descender of -400 gives 400.
        return windowsMetrics() ? windowsMetrics()->usWinDescent : -face_->descender;
    }
    int cellHeight() const { return ascent() + descent(); }

    FT_UInt glyphIndex(char16_t character) const {
        const FT_UInt index = FT_Get_Char_Index(face_, character);
        const bool isSymbol = face_->charmap && face_->charmap->encoding == FT_ENCODING_MS_SYMBOL;
        // Index 0 means that the face lacks the character. In a symbol face, 0x41 is then looked
        // up again as 0xF041.
        return index == 0 && isSymbol ? FT_Get_Char_Index(face_, SYMBOL_OFFSET | character) : index;
    }

private:
    explicit Typeface(FT_Library library) : library_(library, FT_Done_FreeType) {}

    const TT_OS2* windowsMetrics() const {
        const auto* table = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
        // A table with a zero ascent counts as absent, so that ascent and descent both come from
        // the face's general metrics and not one from each source.
        return table && table->usWinAscent != 0 ? table : nullptr;
    }

    // Closing the library also closes the face. A move hands over the library but merely copies
    // face_, so a moved-from Typeface must not be used.
    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> library_;
    FT_Face face_ = nullptr;  // goes with its library
};

/// Collects what FreeType finds in an outline as scaled contours of lines and quadratic curves.
class OutlineReader {
public:
    static std::optional<std::vector<GlyphContour>> read(FT_Outline& outline, double scale) {
        // In half units, or the points that lie midway between two control points would be rounded.
        constexpr FT_Outline_Funcs steps{moveTo, lineTo, conicTo, cubicTo, 1, 0};
        // The steps receive doubled coordinates, which the halved scale undoes. Control points at
        // 10 and 13 arrive as 20 and 26, and their middle, 23, stands for 11.5 without rounding.
        OutlineReader reader(scale / 2);
        // Room for all there can be, so that no exception has to cross FreeType.
        reader.segments_.reserve(PIECES_PER_CUBIC * static_cast<std::size_t>(outline.n_points));
        reader.starts_.reserve(static_cast<std::size_t>(outline.n_contours));
        if (FT_Outline_Decompose(&outline, &steps, &reader) != 0)
            return std::nullopt;
        return reader.contours();
    }

private:
    // Doubling the points also leaves room for what each contour adds: one of n points, all on the
    // curve, takes n + 1 segments, counting its start and the closing line.
    static constexpr int PIECES_PER_CUBIC = 2;

    explicit OutlineReader(double scale) : scale_(scale) {}

    static OutlineReader& self(void* reader) { return *static_cast<OutlineReader*>(reader); }

    PointF scaled(const FT_Vector* point) const {
        return PointF{static_cast<double>(point->x), static_cast<double>(point->y)} * scale_;
    }

    static int moveTo(const FT_Vector* start, void* reader) {
        // The start is stored as a segment like the others, and its index is noted so that
        // contours() can tell it apart. This also gives cubicTo a previous end to read.
        self(reader).starts_.push_back(self(reader).segments_.size());
        return lineTo(start, reader);
    }

    static int lineTo(const FT_Vector* end, void* reader) {
        self(reader).segments_.push_back({.end = self(reader).scaled(end)});
        return 0;
    }

    static int conicTo(const FT_Vector* control, const FT_Vector* end, void* reader) {
        self(reader).segments_.push_back({self(reader).scaled(control), self(reader).scaled(end)});
        return 0;
    }

    /// Two quadratic curves that keep the cubic's end tangents and meet in its middle.
    static int cubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* last,
                       void* context) {
        OutlineReader& reader = self(context);
        const PointF start = reader.segments_.back().end, end = reader.scaled(last);
        // Each new control point lies three quarters of the way from an end to its cubic control
        // point. On one axis, a cubic 0, 4, 8, 12 gives controls 3 and 9 that meet at 6, which is
        // the cubic's own middle.
        const PointF leaving = start + (reader.scaled(first) - start) * 0.75;
        const PointF arriving = end + (reader.scaled(second) - end) * 0.75;
        reader.segments_.push_back({leaving, (leaving + arriving) * 0.5});
        reader.segments_.push_back({arriving, end});
        return 0;
    }

    std::vector<GlyphContour> contours() const {
        std::vector<GlyphContour> result;
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            // The number of contours so far is also the index of the next start. With starts 0 and
            // 4 among seven segments, 1 to 3 go to the first contour and 5 and 6 to the second.
            // Segment 0 is a start, so back() has a contour to return.
            if (result.size() < starts_.size() && i == starts_[result.size()])
                result.push_back({.start = segments_[i].end});
            else
                result.back().segments.push_back(segments_[i]);
        }
        return result;
    }

    double scale_;
    std::vector<GlyphSegment> segments_;
    std::vector<std::size_t> starts_;
};

class FreeTypeFont final : public Font {
public:
    FreeTypeFont(Typeface typeface, double height) : typeface_(std::move(typeface)) {
        const double unitsPerEm = typeface_.face()->units_per_EM;
        // A negative height gives the em size, a positive one the whole cell. With 1000 units per
        // em and a cell of 1200, height 24 makes an em of 20 pixels and height -24 one of 24. The
        // em is then rounded to whole pixels. Read typeface_ here, since the parameter has been
        // moved from.
        const double em = height < 0 ? -height : height * unitsPerEm / typeface_.cellHeight();
        scale_ = std::round(em) / unitsPerEm;
    }

    FontMetrics metrics() const override {
        FontMetrics metrics{.ascent = roundToPixel(typeface_.ascent() * scale_),
                            .descent = roundToPixel(typeface_.descent() * scale_)};
        // Characters above 0xFF are not looked at. Those of a symbol face count through the second
        // lookup in glyphIndex.
        for (char16_t character = u' '; character <= 0xFF; ++character) {
            if (typeface_.glyphIndex(character) == 0)
                continue;
            if (metrics.firstCharacter == 0)
                metrics.firstCharacter = character;
            metrics.lastCharacter = character;
        }
        return metrics;  // no face has a character 0, so that is its sign for a missing one
    }

    std::optional<Glyph> glyph(char16_t character) const override {
        // A missing character has index 0, under which the face keeps its shape for missing
        // glyphs, so it is drawn and not refused. Loading without scaling gives design units,
        // which scale_ turns into pixels.
        if (FT_Load_Glyph(typeface_.face(), typeface_.glyphIndex(character), FT_LOAD_NO_SCALE) != 0)
            return std::nullopt;
        // The slot belongs to the face and is overwritten by the next load, so everything is
        // copied out of it before returning.
        const FT_GlyphSlot slot = typeface_.face()->glyph;
        auto contours = OutlineReader::read(slot->outline, scale_);
        if (!contours)
            return std::nullopt;
        return Glyph{.advance = scaled(slot->metrics.horiAdvance),
                     .top = scaled(slot->metrics.horiBearingY),
                     .contours = std::move(*contours)};
    }

private:
    std::int32_t scaled(FT_Pos length) const {
        return roundToPixel(static_cast<double>(length) * scale_);
    }

    Typeface typeface_;
    double scale_;
};

}  // namespace

std::vector<InstalledFontFile> listInstalledFontFiles() {
    std::vector<InstalledFontFile> files;
    for (const CatalogFace& face : installedFaces())
        files.push_back({face.fullName + " (TrueType)", std::string(fileNameOf(face.path))});
    return files;
}

// Characters are asked for in Unicode, so every face serves every character set.
std::vector<InstalledFace> enumerateFaces(std::string_view name, std::uint8_t) {
    std::vector<InstalledFace> faces;
    for (const CatalogFace* face : findFaces(name)) {
        // The file is opened to measure its cell, so the height is in design units and not in
        // pixels. A face that does not open is left out.
        if (const auto typeface = Typeface::open(*face))
            faces.push_back({face->fullName,
                             {.faceName = face->familyKnownAs(name),
                              .height = typeface->cellHeight(),
                              .weight = face->weight,
                              .italic = face->italic}});
    }
    return faces;
}

std::unique_ptr<Font> Font::create(const FontDescription& description) {
    const CatalogFace* face = findNearestFace(description);
    // If the nearest face does not open, the result is null; the next nearest is not tried.
    auto typeface = face ? Typeface::open(*face) : std::nullopt;
    if (!typeface)
        return nullptr;
    return std::make_unique<FreeTypeFont>(std::move(*typeface), description.height);
}

}  // namespace vexal::platform
